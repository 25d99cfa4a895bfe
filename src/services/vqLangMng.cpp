#include "services/vqLangMng.h"

#include "engine/core/Cipher.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/net/WebClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/text/Typesetter.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkSettings.h"
#include "framework/vqStorage.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <map>

namespace tw {
namespace {

constexpr int kNotModified = 304;
/// A language download that hangs gives up after this many seconds, so that nothing waits on it for ever.
constexpr double kDownloadTimeoutSeconds = 30;
/// A reply longer than this is no language file; the texts of every language together are far shorter.
constexpr std::size_t kMaxLanguageBytes = std::size_t{1} << 20;
constexpr std::string_view kEnglish = "English";
constexpr const char* kHttpDate = "%a, %d %b %Y %H:%M:%S GMT";

std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::time_t> parseHttpDate(const std::string& text) {
    std::tm parts{};
    const char* end = strptime(text.c_str(), kHttpDate, &parts);
    if (!end)
        return std::nullopt;
    return timegm(&parts);
}

std::string formatHttpDate(std::time_t time) {
    std::tm parts{};
    gmtime_r(&time, &parts);
    char buffer[64];
    const std::size_t length = std::strftime(buffer, sizeof buffer, kHttpDate, &parts);
    return std::string(buffer, length);
}

} // namespace

const std::vector<std::string>& vqLangMng::Languages() {
    static const std::vector<std::string> names = {"English",    "Korean",  "Japanese",   "French",    "Russian",
                                                   "Portuguese", "German",  "Chinese_s",  "Chinese_t", "Spanish",
                                                   "Thai",       "Italian", "Indonesian", "Vietnam",   "Arabic"};
    return names;
}

bool vqLangMng::IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

std::string_view vqLangMng::TextTag(std::string_view name) {
    static const std::map<std::string_view, std::string_view> tags{
        {"Korean", "ko"},  {"Japanese", "ja"},       {"French", "fr"},         {"Russian", "ru"}, {"Portuguese", "pt"},
        {"German", "de"},  {"Chinese_s", "zh-Hans"}, {"Chinese_t", "zh-Hant"}, {"Spanish", "es"}, {"Thai", "th"},
        {"Italian", "it"}, {"Indonesian", "id"},     {"Vietnam", "vi"},        {"Arabic", "ar"}};
    const auto found = tags.find(name);
    return found == tags.end() ? std::string_view("en") : found->second;
}

std::string vqLangMng::SystemLanguage() {
    const std::string& language = Application::locale().language;
    if (language == "Chinese" || language == "ChineseSimplified")
        return "Chinese_s";
    if (language == "ChineseTraditional")
        return "Chinese_t";
    static const char* const ownNames[] = {"Arabic",     "Dutch",    "French", "German",    "Hungarian",
                                           "Italian",    "Japanese", "Korean", "Norwegian", "Polish",
                                           "Portuguese", "Russian",  "Spanish"};
    for (const char* name : ownNames)
        if (language == name)
            return name;
    return std::string(kEnglish);
}

vqLangMng::vqLangMng() {
    const Json& settings = Settings::document();
    ServerUrl = settingText(settings, "service.url");
    AppID = settingText(settings, "service.appId");
    m_sAES = settingText(settings, "lang.key");
    TestMode = Settings::at("lang.download").asBool(true);
    if (const std::string version = settingText(settings, "lang.cacheVersion"); !version.empty())
        TestVer = version;
}

void vqLangMng::awake() {
    if (inst && inst != this) {
        inst->OnChangeLanguage.clear();
        object().destroy();
        return;
    }
    inst = this;
    object().keepAcrossScenes();
    std::string stored = Preferences::getString(PrefsValue);
    if (stored == "Chinese")
        stored = "Chinese_t";
    else if (stored == "Chinesetw")
        stored = "Chinese_s";
    if (!stored.empty() && !IsPlainName(stored)) {
        log::warning("the stored language \"{}\" is not a language name; the system's language is used", stored);
        stored.clear();
    }
    m_sLanguage = stored.empty() ? SystemLanguage() : stored;
    Typesetter::setLanguage(TextTag(m_sLanguage));
    m_dicEnglish.clear();
    m_dicLanguage.clear();
    Load(kEnglish, false);
    if (m_sLanguage != kEnglish)
        Load(m_sLanguage, false);
    LogBox = "Current Language: " + m_sLanguage + "\n";
}

void vqLangMng::destroyed() {
    if (inst == this)
        inst = nullptr;
}

std::string vqLangMng::GetText(std::string_view key, std::string_view defaultValue) const {
    const std::string k(key);
    if (m_sLanguage != kEnglish)
        if (auto found = m_dicLanguage.find(k); found != m_dicLanguage.end())
            return found->second;
    if (auto found = m_dicEnglish.find(k); found != m_dicEnglish.end())
        return found->second;
    return std::string(defaultValue);
}

std::unordered_map<std::string, std::string> vqLangMng::Parse(std::string_view source) const {
    std::string text(source);
    if (!text.empty() && text.front() != '#') {
        const auto encrypted = cipher::base64Decode(trimmed(text));
        const auto plain = encrypted && m_sAES.size() == 32
                               ? cipher::aesDecrypt(cipher::AesMode::Ecb, asBytes(m_sAES), {}, *encrypted)
                               : std::nullopt;
        text = plain ? cipher::utf8Lossy(*plain) : std::string();
    }
    std::unordered_map<std::string, std::string> table;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string key(line.substr(0, eq));
        std::string value(line.substr(eq + 1));
        if (!key.empty() && key.front() == '+') {
            key.erase(0, key.find_first_not_of('+'));
            for (std::size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
                value.replace(at, 2, "\n");
        }
        // Each key is read once: the first line that gives it.
        table.emplace(std::move(key), std::move(value));
    }
    return table;
}

bool vqLangMng::ParseInto(std::string_view language, const std::optional<std::string>& text) {
    if (!text || text->empty())
        return false;
    auto table = Parse(*text);
    if (table.empty())
        return false;
    (language == kEnglish ? m_dicEnglish : m_dicLanguage) = std::move(table);
    return true;
}

std::optional<std::filesystem::path> vqLangMng::CachePath(std::string_view language) const {
    if (!IsPlainName(language) || !IsPlainName(TestVer))
        return std::nullopt;
    return DataFolder::file("Language" + TestVer + std::string(language));
}

std::optional<std::string> vqLangMng::CachedModifiedTime(std::string_view language) const {
    const auto path = CachePath(language);
    std::error_code error;
    if (!path || !std::filesystem::exists(*path, error))
        return std::nullopt;
    const auto written = std::filesystem::last_write_time(*path, error);
    if (error)
        return std::nullopt;
    const auto system = std::chrono::file_clock::to_sys(written);
    return formatHttpDate(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

void vqLangMng::Load(std::string_view language, bool force) {
    if (!IsPlainName(language))
        return;
    const std::string name(language);
    if (!TestMode) {
        ParseInto(name, Resources::readIfPresent(SaveFolder + name));
        OnChangeLanguage();
        return;
    }
    auto done = [this](const std::optional<std::string>& data, const std::string& lang,
                       std::optional<std::string> modified) { OnDownloaded(data, lang, std::move(modified)); };
    if (force) {
        Download(name, CachedModifiedTime(name), done);
        return;
    }
    const auto cache = CachePath(name);
    std::optional<std::string> cached = cache ? files::read(*cache) : std::nullopt;
    if (cached) {
        ParseInto(name, cached);
        OnChangeLanguage();
        Download(name, CachedModifiedTime(name), done);
    } else {
        ParseInto(name, Resources::readIfPresent(SaveFolder + name));
        OnChangeLanguage();
        Download(name, std::nullopt, done);
    }
}

void vqLangMng::Download(
    std::string_view language, std::optional<std::string> ifModifiedSince,
    std::function<void(std::optional<std::string>, std::string, std::optional<std::string>)> done) {
    const std::string name(language);
    if (ServerUrl.empty()) {
        // Without a service nothing is fetched; the answer is the one of a failed request, after this frame.
        invoke("LanguageDownload", 0, [done, name] { done(std::nullopt, name, std::nullopt); });
        return;
    }
    WebRequest request =
        WebRequest::get(fmt::format("{}/__game/{}/language/{}.txt", ServerUrl, AppID, name), kDownloadTimeoutSeconds);
    request.maxBodyBytes = kMaxLanguageBytes;
    if (ifModifiedSince)
        request.headers.emplace_back("If-Modified-Since", *ifModifiedSince);
    World::current().system<WebClient>().send(std::move(request), *this, [done, name](const WebResponse& response) {
        if (!response.ok() || response.status == kNotModified) {
            done(std::nullopt, name, std::nullopt);
            return;
        }
        const std::string modified = response.header("Last-Modified");
        done(trimmed(response.body), name, modified.empty() ? std::nullopt : std::optional(modified));
    });
}

void vqLangMng::OnDownloaded(const std::optional<std::string>& data, std::string_view language,
                             std::optional<std::string> lastModified) {
    if (!data) {
        if (m_callbackRefreshFunc)
            m_callbackRefreshFunc("fail");
        return;
    }
    const std::string cached = "#\n" + *data;
    if (const auto path = CachePath(language)) {
        std::string error;
        if (!files::write(*path, cached, &error)) {
            log::warning("{}", error);
        } else if (lastModified) {
            if (const auto time = parseHttpDate(*lastModified)) {
                std::error_code ignored;
                std::filesystem::last_write_time(
                    *path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(*time)), ignored);
            }
        }
    }
    // A file of a language the player has left since it was asked for is only cached: its texts would otherwise
    // stand in for those of the current language.
    if (language != kEnglish && language != m_sLanguage)
        return;
    ParseInto(language, cached);
    OnChangeLanguage();
    if (auto callback = std::exchange(m_callbackRefreshFunc, nullptr))
        callback("ok");
}

void vqLangMng::SetLanguage(std::string_view name, bool force) {
    if (!IsPlainName(name)) {
        log::warning("\"{}\" is not a language name", name);
        return;
    }
    if (!force && name == m_sLanguage)
        return;
    m_sLanguage = name;
    Typesetter::setLanguage(TextTag(m_sLanguage));
    Preferences::setString(PrefsValue, m_sLanguage);
    Load(m_sLanguage, force);
}

void vqLangMng::RefreshLanguage(std::function<void(const std::string&)> callback) {
    if (!TestMode) {
        if (callback)
            callback("fail");
        return;
    }
    m_callbackRefreshFunc = std::move(callback);
    SetLanguage(m_sLanguage, true);
}

void vqLangMng::DownloadLanguages(std::function<void(const std::string&)> progress) {
    LogBox.clear();
    const LocalDateTime now = Time::now();
    // The hour of a day's clock, 0 to 23, and the half of the day after it.
    LogBox += fmt::format("-- 시작 [{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}] --\n", now.year, now.month, now.day,
                          now.hour, now.minute, now.second, now.hour < 12 ? "AM" : "PM");
    m_onRecvDownloadLangues = std::move(progress);
    for (const std::string& language : Languages())
        Download(language, std::nullopt,
                 [this](const std::optional<std::string>& data, const std::string& lang, const auto&) {
                     if (!data)
                         return;
                     std::string written;
                     if (Encrypt && m_sAES.size() == 32) {
                         const auto bytes =
                             cipher::aesEncrypt(cipher::AesMode::Ecb, asBytes(m_sAES), {}, asBytes(*data));
                         written = bytes ? cipher::base64Encode(*bytes) : std::string();
                     } else {
                         written = "#\n" + *data;
                     }
                     if (!vqStorage::ResSaveFile(SaveFolder + lang + ".txt", written))
                         LogBox += "[" + lang + "] could not be written\n";
                     const std::string line = "[" + lang + "] 다운로드 완료!!!";
                     LogBox += line + "\n";
                     if (m_onRecvDownloadLangues)
                         m_onRecvDownloadLangues(line);
                 });
}

void vqLangMng::Relabel(Object& root, bool includeInactive, bool renderers) {
    std::vector<Object*> marked;
    auto walk = [&](auto& self, Object& at) -> void {
        if (!includeInactive && !at.activeInHierarchy())
            return;
        if (at.name().starts_with(HeadText))
            marked.push_back(&at);
        for (Object* child : at.children())
            self(self, *child);
    };
    walk(walk, root);
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        const std::string& name = (*it)->name();
        const std::string key = HeadStrip ? name.substr(HeadText.size()) : name;
        // Interface texts and texts in the world are the same component here.
        (void)renderers;
        if (auto* text = (*it)->get<Text>())
            text->text = GetText(key, "");
    }
}

void vqLangMng::UpdateText(Object& root, bool includeInactive) {
    Relabel(root, includeInactive, false);
}
void vqLangMng::UpdateRendererText(Object& root, bool includeInactive) {
    Relabel(root, includeInactive, true);
}

void vqLanguage::enabled() {
    vqLangMng* manager = vqLangMng::inst;
    if (!Enable || !manager)
        return;
    if (!m_bCreate) {
        m_bCreate = true;
        manager->OnChangeLanguage += onNotiVoid(*this, &vqLanguage::LanguageChanged);
    }
    if (m_sLanguage != manager->GetCurrentLanguage())
        Relabel();
    m_bEnable = true;
}

void vqLanguage::disabled() {
    m_bEnable = false;
}

void vqLanguage::destroyed() {
    if (m_bCreate && vqLangMng::inst)
        vqLangMng::inst->OnChangeLanguage -= onNotiVoid(*this, &vqLanguage::LanguageChanged);
}

void vqLanguage::LanguageChanged() {
    if (m_bEnable)
        Relabel();
    else
        m_sLanguage.clear();
}

void vqLanguage::Relabel() {
    vqLangMng* manager = vqLangMng::inst;
    if (!manager)
        return;
    if (m_callbackOnChangeLanguage)
        m_callbackOnChangeLanguage();
    if (IsText)
        manager->UpdateText(object(), HiddenText);
    if (IsRendererText)
        manager->UpdateRendererText(object(), HiddenText);
    m_sLanguage = manager->GetCurrentLanguage();
}

} // namespace tw
