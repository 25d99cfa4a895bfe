/*
 * Plays the language service with a loopback server and checks how vqLangMng picks a language,
 * downloads, caches and parses its files, and how screen labels and the refresh button follow it.
 * The fixture's constructor starts the server and writes settings and locale; a test then stores
 * its preference, if it needs one, and calls start(), which creates the component and waits for
 * its downloads. After a later change of language or a refresh, settle() runs frames until no
 * request is pending. The last test uses no server and reads the bundled texts through Resources.
 */
#include "services/uiLang.h"
#include "services/vqLangMng.h"

#include "ServiceFixture.h"
#include "engine/core/Cipher.h"
#include "engine/host/Application.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/text/Typesetter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <set>

namespace tw {
namespace {

// The settings and the encrypted sample in ReadsPlainAndEncryptedFiles both take the key from
// here, so that the component can open what the test has encrypted.
constexpr std::string_view kLanguageKey = "language-files-key-of-32-bytes!!";
// The server compares this as an exact string, so a client gets 304 only if it sends back the
// Last-Modified text unchanged.
constexpr std::string_view kModified = "Thu, 30 Mar 2023 10:00:00 GMT";

class LanguageTest : public testing::ServiceTest {
protected:
    LanguageTest() {
        // The leading /+ accepts more than one slash, as the configured url itself ends in one.
        // The captured word is the language name.
        server.server.Get(R"(/+__game/7c1e/language/(\w+)\.txt)", [this](const httplib::Request& request,
                                                                         httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            // An entry is the language, a space and the time sent, so a request without a time
            // leaves a trailing space, as in "Korean ".
            asked.push_back(request.matches[1].str() + " " + request.get_header_value("If-Modified-Since"));
            if (request.get_header_value("If-Modified-Since") == kModified) {
                response.status = 304;
                return;
            }
            response.set_header("Last-Modified", std::string(kModified));
            const std::string language = request.matches[1].str();
            // The blank first line and the final newline are there to be trimmed: the cached
            // Korean file is expected as "#\nHELLO=Korean hello".
            std::string file = "  \nHELLO=" + language + " hello\n";
            // Two million characters of padding make this one reply too long to be accepted as a
            // language file.
            if (language == "Vietnam")
                file += "PAD=" + std::string(2'000'000, 'x') + "\n";
            // GAME_NAME stands in the English reply alone, so finding it under another language
            // proves the fallback.
            if (language == "English")
                file += "GAME_NAME=Tarrowick\n";
            response.set_content(file, "text/plain");
        });
        server.start();
        Json settings = Json::object();
        settings["service"]["url"] = server.url("/");
        settings["service"]["appId"] = "7c1e";
        settings["lang"]["key"] = std::string(kLanguageKey);
        settings["lang"]["download"] = true;
        Settings::set(settings);
        Application::setLocale(Locale::parse("en_GB.UTF-8"));
    }
    // The base fixture clears settings and preferences but not the locale, which would otherwise
    // carry over into later tests.
    ~LanguageTest() override { Application::setLocale(Locale::fromEnvironment()); }

    // The stored preference and the locale decide the language here, so a test sets them before
    // this call. The new object owns the component; the reference is good until that object is
    // destroyed.
    vqLangMng& start() {
        vqLangMng& texts = Object::create("Language").add<vqLangMng>();
        settle();
        return texts;
    }
    // Returns a copy made under the lock, because the server's handler appends to the list on a
    // thread of its own.
    std::vector<std::string> requests() {
        std::lock_guard lock(m_mutex);
        return asked;
    }

    std::mutex m_mutex;
    std::vector<std::string> asked;
};

TEST_F(LanguageTest, ReadsPlainAndEncryptedFiles) {
    vqLangMng& texts = start();
    // A leading "+" turns the written \n of TWO into a line break, while KEEP holds its backslash.
    // URL splits at its first "=", the line without one is skipped, and the second TWO loses to
    // the first, which leaves three entries.
    const auto plain = texts.Parse("#\n+TWO=one\\ntwo\nKEEP=one\\ntwo\nURL=a=b\nno equals\nTWO=again\n");
    EXPECT_EQ(plain.at("TWO"), "one\ntwo");
    EXPECT_EQ(plain.at("KEEP"), "one\\ntwo");
    EXPECT_EQ(plain.at("URL"), "a=b");
    EXPECT_EQ(plain.size(), 3u);

    // ECB takes no initialisation vector, hence the empty argument.
    const auto bytes =
        cipher::aesEncrypt(cipher::AesMode::Ecb, asBytes(kLanguageKey), {}, asBytes("#\nTITLE=Tarrowick"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(texts.Parse(cipher::base64Encode(*bytes)).at("TITLE"), "Tarrowick");
    // Input that gives no readable language file yields an empty map, not an error or a stray
    // entry.
    EXPECT_TRUE(texts.Parse("bm90IGVuY3J5cHRlZA==").empty());
}

TEST_F(LanguageTest, FallsBackToEnglishThenToTheDefault) {
    Preferences::setString("_Language", "Korean");
    vqLangMng& texts = start();
    EXPECT_EQ(texts.GetCurrentLanguage(), "Korean");
    EXPECT_EQ(texts.GetText("HELLO", "-"), "Korean hello");
    // Only the English file has the game's name.
    EXPECT_EQ(texts.GetText("GAME_NAME", "-"), "Tarrowick");
    // A key in neither the Korean nor the English file gives back the caller's default.
    EXPECT_EQ(texts.GetText("NOWHERE", "-"), "-");
}

TEST_F(LanguageTest, ChoosesTheLanguageFromThePreferenceOrTheSystem) {
    struct Case {
        const char* stored;
        const char* locale;
        const char* language;
        const char* textTag; // the text layer's faces and line breaks follow the language
    };
    // With nothing stored the locale decides, but a Thai system still gets English, although a
    // stored "Thai" is honoured. "Chinesetw" and "Chinese" are stored names that map to Chinese_s
    // and Chinese_t. A stored name that is no language, such as the path, is passed over and the
    // French locale decides.
    const Case cases[] = {
        {"", "th_TH.UTF-8", "English", "en"},
        {"", "ko_KR.UTF-8", "Korean", "ko"},
        {"", "zh_TW.UTF-8", "Chinese_t", "zh-Hant"},
        {"Chinesetw", "en_GB", "Chinese_s", "zh-Hans"},
        {"Chinese", "en_GB", "Chinese_t", "zh-Hant"},
        {"../../secret", "fr_FR", "French", "fr"},
        {"Thai", "ko_KR", "Thai", "th"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::setString("_Language", c.stored);
        // An empty name in the table stands for no preference at all, so the key is removed, not
        // left holding an empty string.
        if (!*c.stored)
            Preferences::deleteKey("_Language");
        Application::setLocale(Locale::parse(c.locale));
        vqLangMng& texts = start();
        EXPECT_EQ(texts.GetCurrentLanguage(), c.language);
        EXPECT_EQ(Typesetter::language(), c.textTag);
        // The text layer must follow at once, before any download is answered, so there is no
        // settle() before the check.
        texts.SetLanguage("Arabic", false);
        EXPECT_EQ(Typesetter::language(), "ar");
        // Each case needs a component that chooses its language afresh, so the old one goes, and a
        // frame passes, before the next is created.
        texts.object().destroy();
        frame();
    }
}

TEST_F(LanguageTest, CachesDownloadsAndAsksOnlyForNewerFiles) {
    Preferences::setString("_Language", "Korean");
    vqLangMng& texts = start();
    const auto cache = texts.CachePath("Korean");
    ASSERT_TRUE(cache);
    EXPECT_EQ(files::read(*cache), "#\nHELLO=Korean hello");
    // Both files are asked for at once, without a time, as nothing was cached yet.
    auto first = requests();
    // The two requests may arrive in either order, so they are sorted before the comparison.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"English ", "Korean "}));

    // A refresh asks with the cached file's time; the service has nothing newer.
    std::string result;
    // A 304 counts as "fail" for the caller, although nothing went wrong: the result tells whether
    // a newer file came.
    texts.RefreshLanguage([&](const std::string& r) { result = r; });
    settle();
    EXPECT_EQ(result, "fail");
    EXPECT_EQ(requests().back(), "Korean " + std::string(kModified));

    // The same name without force does nothing; a stored name that is not plain is refused.
    const std::size_t before = requests().size();
    // Neither call may send a request or alter the preference. The second passes true for force,
    // so it is the name that gets it refused.
    texts.SetLanguage("Korean", false);
    texts.SetLanguage("../Korean", true);
    settle();
    EXPECT_EQ(requests().size(), before);
    EXPECT_EQ(Preferences::getString("_Language"), "Korean");
}

TEST_F(LanguageTest, AFileOfALanguageLeftMeanwhileIsOnlyCached) {
    Preferences::setString("_Language", "Korean");
    vqLangMng& texts = start();
    texts.SetLanguage("Japanese", false);
    settle();
    EXPECT_EQ(texts.GetText("HELLO", "-"), "Japanese hello");
    // Called directly to stand in for a Korean reply that arrives after the switch to Japanese:
    // the text shown stays, the cache file is rewritten.
    texts.OnDownloaded("HELLO=Korean again", "Korean", std::nullopt);
    EXPECT_EQ(texts.GetText("HELLO", "-"), "Japanese hello");
    EXPECT_EQ(files::read(*texts.CachePath("Korean")), "#\nHELLO=Korean again");
    // English stands behind every language, so its files are always read.
    texts.OnDownloaded("GAME_NAME=Tarrowick 2", "English", std::nullopt);
    EXPECT_EQ(texts.GetText("GAME_NAME", "-"), "Tarrowick 2");
}

TEST_F(LanguageTest, AReplyTooLongForALanguageFileChangesNothing) {
    vqLangMng& texts = start();
    texts.SetLanguage("Vietnam", false);
    settle();
    // The default shows that no part of the long reply was taken in, and the missing cache file
    // that it would not come back at the next start.
    EXPECT_EQ(texts.GetText("PAD", "-"), "-");
    EXPECT_FALSE(files::exists(*texts.CachePath("Vietnam")));
}

TEST_F(LanguageTest, ARelabellingScreenFollowsTheLanguage) {
    vqLangMng& texts = start();
    Object& panel = Object::create("Panel");
    Text& hello = Object::create("#HELLO", &panel).add<Text>("?");
    Text& plain = Object::create("plain", &panel).add<Text>("as it was");
    Object& hidden = Object::create("#GAME_NAME", &panel);
    Text& name = hidden.add<Text>("?");
    Text& missing = Object::create("#NOWHERE", &panel).add<Text>("?");
    // The label is switched off before the component is added, to prove that inactive children are
    // relabelled too.
    hidden.setActive(false);
    // Adding the component labels the children at once; no frame runs before the checks. A name
    // starting with "#" gives the key, other texts are left alone, and a key without a text
    // empties its label, so "?" becomes "".
    panel.add<vqLanguage>();
    EXPECT_EQ(hello.text, "English hello");
    EXPECT_EQ(name.text, "Tarrowick");
    EXPECT_EQ(plain.text, "as it was");
    EXPECT_EQ(missing.text, "");

    texts.SetLanguage("Korean", false);
    settle();
    EXPECT_EQ(hello.text, "Korean hello");

    // A hidden panel catches up when it is shown again.
    panel.setActive(false);
    // With the panel inactive the change passes its labels by, so the Korean text stays until
    // setActive(true) brings them up to date.
    texts.SetLanguage("English", false);
    settle();
    EXPECT_EQ(hello.text, "Korean hello");
    panel.setActive(true);
    EXPECT_EQ(hello.text, "English hello");
}

TEST_F(LanguageTest, TheRefreshButtonWaitsForTheAnswerAndIsThereOnlyInDownloadMode) {
    start();
    Object& panel = Object::create("Panel");
    Object& holder = Object::create("Refresh", &panel);
    Button& button = holder.add<Button>();
    Object& loading = Object::create("Loading", &holder);
    auto& refresh = holder.add<uiLang>();
    // The references are filled in after add() but before the first frame, in which the component
    // sets the button and the loading image to their idle state.
    refresh.RefreshButton = &button;
    refresh.LoadingImage = &loading;
    frame();
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(loading.activeSelf());
    refresh.OnClick();
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(loading.activeSelf());
    // The service has nothing newer: the refresh fails and the button comes back.
    settle();
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(loading.activeSelf());

    vqLangMng::inst->TestMode = false;
    Object& other = Object::create("Other");
    // A handle, unlike a reference, can still be tested after its object is destroyed, when it
    // turns false.
    const Handle<Object> otherHandle(&other);
    // The component sits on a child, yet the parent is expected to go: outside this mode the whole
    // holder of the button is removed.
    Object::create("Refresh", &other).add<uiLang>();
    frame();
    frame();
    EXPECT_FALSE(otherHandle);
}

TEST_F(LanguageTest, ARefreshAcrossAChangeOfLanguageGivesTheButtonBack) {
    // The refreshed file comes for a language the player has left, and is only cached; the file of the language
    // chosen meanwhile answers the refresh instead, whether it is new, unchanged on the service, or does not come.
    const struct {
        const char* to;
        bool cachedBefore;
        bool offline;
    } cases[] = {
        {"Japanese", false, false}, {"Japanese", true, false}, {"English", false, false}, {"Japanese", false, true}};
    for (const auto& one : cases) {
        SCOPED_TRACE(fmt::format("{}{}{}", one.to, one.cachedBefore ? ", cached" : "", one.offline ? ", offline" : ""));
        // Every case starts in Korean, whatever language the one before it ended with.
        Preferences::setString("_Language", "Korean");
        vqLangMng& texts = start();
        // Visiting the target language first puts its file in the cache, so the later request
        // carries a time and is answered with 304.
        if (one.cachedBefore) {
            texts.SetLanguage(one.to, false);
            settle();
            texts.SetLanguage("Korean", false);
            settle();
        }
        Object& holder = Object::create("Refresh");
        Button& button = holder.add<Button>();
        auto& refresh = holder.add<uiLang>();
        refresh.RefreshButton = &button;
        frame();
        WebClient::setOffline(one.offline);
        refresh.OnClick();
        EXPECT_FALSE(button.interactable);
        // No settle() stands between the click and this change, so the language is left while its
        // refresh is still waiting.
        texts.SetLanguage(one.to, false);
        settle();
        EXPECT_TRUE(button.interactable);
        EXPECT_EQ(texts.GetCurrentLanguage(), one.to);
        // The offline switch is static and would otherwise reach into the next case.
        WebClient::setOffline(false);
        holder.destroy();
        texts.object().destroy();
        frame();
    }
}

TEST_F(LanguageTest, TheDeveloperDownloadLogsItsStartOnADayClock) {
    vqLangMng& texts = start();
    // The hour runs to 24 and still carries AM or PM: 15:07:09 shows as "15:07:09 PM", half past
    // midnight as "00:30:00 AM". The times ascend, so the clock moves forward from case to case.
    const struct {
        LocalDateTime at;
        const char* shown;
    } cases[] = {{{2027, 1, 4, 15, 7, 9}, "2027-01-04 15:07:09 PM"},
                 {{2027, 1, 5, 0, 30, 0}, "2027-01-05 00:30:00 AM"},
                 {{2027, 1, 5, 12, 0, 5}, "2027-01-05 12:00:05 PM"}};
    for (const auto& one : cases) {
        clock->advance(static_cast<double>(one.at.secondsSinceEpoch() - Time::now().secondsSinceEpoch()));
        texts.DownloadLanguages({});
        // The whole box is compared, so each start must replace the log of the one before it.
        EXPECT_EQ(texts.LogBox, fmt::format("-- 시작 [{}] --\n", one.shown));
    }
    settle();
}

// English has to come first in Languages(), because the other languages are checked against the
// keys collected from it.
TEST(ShippedLanguages, GiveEachKeyOnceAndNoKeyThatEnglishLacks) {
    std::set<std::string> english;
    for (const std::string& language : vqLangMng::Languages()) {
        const auto text = Resources::readIfPresent("Language/" + language);
        if (!text)
            continue;
        SCOPED_TRACE(language);
        EXPECT_TRUE(text->starts_with("#\n"));
        std::set<std::string> keys;
        std::size_t start = 0;
        while (start < text->size()) {
            // Without a final newline find() gives npos, which min() cuts to the size. For
            // "#\nA=1" the lines end at 1 and 5, and start then becomes 6, which ends the loop.
            const std::size_t end = std::min(text->find('\n', start), text->size());
            const std::string line = text->substr(start, end - start);
            start = end + 1;
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            std::string key = line.substr(0, eq);
            // Drops the "+" marks, so "+TWO" and "TWO" count as the same key.
            key.erase(0, key.find_first_not_of('+'));
            EXPECT_TRUE(keys.insert(key).second) << key << " stands twice";
            if (language != "English")
                EXPECT_TRUE(english.contains(key)) << key << " is not in English";
        }
        if (language == "English")
            english = keys;
    }
    // Languages without a bundled text are skipped above, so this keeps the test from passing when
    // none was found.
    EXPECT_FALSE(english.empty());
}

} // namespace
} // namespace tw
