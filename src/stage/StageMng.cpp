/*
 * Serves stage lists and single stages, from packed JSON files or, in test mode, from a web
 * service. The list is loaded first and decides which themes ReadStage accepts from the packed
 * files, which are parsed on demand and cached by theme and file index. Both sources put the
 * payload, a JSON object in Base64, through the same decoding before the stage root and library
 * root reach the callback. Packed reads answer at once; service reads answer later and are matched
 * by a serial number. The download tools write files under the names and split that the reading
 * side expects.
 */
#include "stage/StageMng.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "framework/G.h"
#include "framework/vqBase64.h"
#include "framework/vqStorage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace tw {

namespace {

/// The packed files are JSON resources named without their extension in the content's own terms.
constexpr std::string_view kListResource = "Stages/StageList.json";
constexpr std::string_view kLibraryTheme = "lib";
/// A library name shorter than this names no library stage.
constexpr std::size_t kMinLibraryName = 2;

// Reading and saving both build their names here, so the two sides agree: theme "lib" with file 0
// gives "Stages/lib_0.json".
std::string packedResource(std::string_view theme, int file) {
    return fmt::format("Stages/{}_{}.json", theme, file);
}

} // namespace

StageInfo StageList::GetStageInfo(int stage) const {
    if (stage <= 1)
        stage = 1;
    auto found = m_dicStageList.find(stage);
    return found == m_dicStageList.end() ? StageInfo{} : found->second;
}

std::vector<StageInfo> StageList::rows() const {
    std::vector<StageInfo> list;
    list.reserve(m_dicStageList.size());
    for (const auto& [number, info] : m_dicStageList)
        list.push_back(info);
    return list;
}

// Stages count from 1, so with 30 to a file stage 30 gives floor(29 / 30) = 0 and stage 31 gives
// 1. The floor on a double sends stage 0 to file -1, where integer division would have given file
// 0.
int StageData::fileIndex(int stage) const {
    if (m_sTheme == kLibraryTheme)
        return 0;
    return static_cast<int>(std::floor((static_cast<double>(stage) - 1) / m_nSplitNum));
}

// A file is parsed on the first request for one of its stages and then kept. The reference points
// into that cache, so it must not be held once init() has cleared it.
const Json& StageData::entry(int stage) {
    const int file = fileIndex(stage);
    auto found = m_dicStageData.find(file);
    if (found == m_dicStageData.end())
        found = m_dicStageData.emplace(file, vqStorage::ResLoadJSON(packedResource(m_sTheme, file))).first;
    return found->second[std::to_string(stage)];
}

Json StageData::GetLibData(std::string_view name) {
    // Called for its side effect: stage 1 lies in file 0, so this makes sure the file is loaded.
    // Without it the lookup below would insert an empty document under key 0, and later reads
    // would take that for the loaded file.
    entry(1);
    const Json& file = m_dicStageData[0];
    if (const Json* library = file.find(name))
        return (*library)["data"];
    // The fallback is "e30=", which decodeRoot turns into an empty object, so an unknown name
    // passes through the same path as a real payload.
    return Json(vqBase64::Encode("{}"));
}

void StageMng::awake() {
    // The first instance stays. A later one destroys its own object and returns before init(), so
    // it neither reads files nor sends a request.
    if (inst && inst != this) {
        object().destroy();
        return;
    }
    inst = this;
    object().keepAcrossScenes();
    const Json& testMode = Settings::at("stages.testMode");
    mTestMode = testMode.asBool(false);
    mStageUrl = Settings::at("links.stageService").asString();
    // Must follow the two settings above, because init() looks at the test mode and the address to
    // decide whether to ask the service.
    init();
}

void StageMng::destroyed() {
    // A duplicate that awake() turned away also ends up here, and it must not clear the pointer to
    // the instance that stays.
    if (inst == this)
        inst = nullptr;
}

void StageMng::init() {
    mLogBox.clear();
    m_dicStageData.clear();
    // The packed list is read even in test mode, so there is a list to use until the service's
    // reply replaces it. A missing file counts as "{}", a valid list without themes.
    readList(vqStorage::ResLoadFile(kListResource).value_or("{}"));
    if (mTestMode && !mStageUrl.empty()) {
        G::GetHTTP(*this, mStageUrl + "&:=STAGE_LIST&test=1", [this](std::optional<std::string> reply) {
            if (reply)
                readList(*reply);
            else
                log::warning("The stage service sent no stage list; the build's list stays");
        });
    }
    // The library file is read once, at the start, so that the first stage does not wait for it.
    LoadStage(kLibraryTheme, 1);
}

void StageMng::readList(const std::string& text) {
    std::string error;
    auto document = Json::parse(text, &error);
    if (!document || !document->isObject()) {
        log::error("The stage list is not a JSON object: {}", error.empty() ? "wrong kind" : error);
        return;
    }
    // The old list is dropped only after the new text has proved to be an object, so a bad reply
    // leaves the current themes in place.
    m_dicStageTheme.clear();
    m_themeOrder.clear();
    for (const auto& [theme, rows] : document->members()) {
        StageList list;
        for (const Json& row : rows.items()) {
            // A row is an array read by position: stage number, index, mission, hardness.
            StageInfo info{.nStage = static_cast<int>(row[0].asInt()),
                           .nIdx = static_cast<int>(row[1].asInt()),
                           .nMission = static_cast<int>(row[2].asInt()),
                           .nHard = static_cast<int>(row[3].asInt())};
            info.bHard = info.nHard > 2;
            list.m_dicStageList[info.nStage] = info;
            // Counts rows, not the highest number: rows for stages 1, 2 and 5 give 3.
            ++list.m_nNum;
        }
        // The map sorts themes by name, so the order of the document is kept separately for
        // themes().
        m_themeOrder.push_back(theme);
        m_dicStageTheme[theme] = std::move(list);
    }
}

int StageMng::GetThemeMaxStage(std::string_view theme) const {
    const StageList* list = GetThemeStageList(theme);
    return list ? list->m_nNum : 0;
}

// The pointer leads into the theme map, which the next accepted list clears, so callers should not
// keep it across a reload.
const StageList* StageMng::GetThemeStageList(std::string_view theme) const {
    auto found = m_dicStageTheme.find(theme);
    return found == m_dicStageTheme.end() ? nullptr : &found->second;
}

bool StageMng::HasTheme(std::string_view theme) const {
    return m_dicStageTheme.contains(theme);
}

std::vector<std::string> StageMng::themes() const {
    return m_themeOrder;
}

// Does not check the theme against the stage list, which lets the library load through here as a
// theme of its own. The entry is returned by value, so the caller's copy outlives the cache.
Json StageMng::LoadStage(std::string_view theme, int stage) {
    auto found = m_dicStageData.find(theme);
    if (found == m_dicStageData.end())
        found = m_dicStageData.emplace(std::string(theme), StageData(std::string(theme))).first;
    return found->second.entry(stage);
}

Json StageMng::LoadLib(std::string_view name) {
    // Creates the library's StageData if it is not there yet; otherwise at() below would throw.
    LoadStage(kLibraryTheme, 1);
    return m_dicStageData.at(std::string(kLibraryTheme)).GetLibData(name);
}

std::string StageMng::decode(const std::optional<std::string>& base64) {
    if (!base64)
        return "{}";
    if (base64->empty())
        return "{}";
    std::string text = vqBase64::Decode(*base64);
    // Empty input has already returned above, so an empty result here means that the decoding
    // failed.
    if (text.empty()) {
        log::error("A stage payload is not Base64");
        return "{}";
    }
    return text;
}

Json StageMng::decodeRoot(const Json& payload, std::string_view what) {
    // Null is let through on purpose: it becomes an absent text, then "{}", and ends as an empty
    // object with no log line. A number, array or object is logged instead.
    if (!payload.isNull() && !payload.isString()) {
        log::error("The {} payload is not a Base64 text", what);
        return Json::object();
    }
    const std::optional<std::string> text =
        payload.isString() ? std::optional<std::string>(payload.asString()) : std::nullopt;
    const std::string json = decode(text);
    std::string error;
    auto root = Json::parse(json, &error);
    if (!root || !root->isObject()) {
        log::error("The {} is not a JSON object: {}", what, error.empty() ? "wrong kind" : error);
        return Json::object();
    }
    return std::move(*root);
}

// The service path returns at once and answers later. The packed path calls the callback exactly
// once, whether it succeeds or fails, and the callback must not be empty there, since calling an
// empty std::function throws.
void StageMng::ReadStage(std::string_view theme, int stage, StageCallback callback) {
    if (mTestMode && !mStageUrl.empty()) {
        requestStage(std::string(theme), stage, std::move(callback));
        return;
    }
    if (!HasTheme(theme)) {
        log::error("No stage list for the theme \"{}\"", theme);
        callback(Json::object(), Json::object());
        return;
    }
    const Json entry = LoadStage(theme, stage);
    if (entry.isNull()) {
        log::error("Stage {} of the theme \"{}\" is not in its packed file", stage, theme);
        callback(Json::object(), Json::object());
        return;
    }
    const Json root = decodeRoot(entry["data"], fmt::format("stage {} of {}", stage, theme));
    Json lib = Json::object();
    const std::string libName = entry["lib"].asString();
    if (libName.size() >= kMinLibraryName)
        lib = decodeRoot(LoadLib(libName), fmt::format("library stage \"{}\"", libName));
    callback(root, lib);
}

void StageMng::Log(std::string_view line) {
    mLogBox.append(line).append("\n");
}

// A handler passed in replaces the default completely, so the reply is then neither logged nor
// saved here.
void StageMng::DownloadStageList(std::function<void(std::optional<std::string>)> handler) {
    if (!handler)
        handler = [this](std::optional<std::string> reply) {
            if (!reply || !SaveStageList(*reply))
                log::error("The stage service sent no stage list");
        };
    G::GetHTTP(*this, mStageUrl + "&:=STAGE_LIST&test=1", std::move(handler));
}

bool StageMng::SaveStageList(const std::string& reply) {
    const auto document = Json::parse(reply);
    if (!document || !document->isObject())
        return false;
    Log("스테이지 리스트 다운로드 시작 !!!");
    Log(std::string(26, '='));
    for (const auto& [theme, rows] : document->members())
        Log(fmt::format("[{}] --- {}개", theme, rows.size()));
    Log(std::string(27, '-'));
    Log("스테이지 리스트 다운로드 완료 !!!");
    // The reply is written as received; the parsed document serves only for the check and the
    // counts. The list in memory does not change.
    return vqStorage::ResSaveFile(kListResource, reply);
}

void StageMng::DownloadStageData(int test) {
    G::GetHTTP(*this, fmt::format("{}&:=STAGE_DATA&test={}", mStageUrl, test),
               [this](std::optional<std::string> reply) {
                   if (!reply)
                       log::error("The stage service sent no stage data");
                   else if (!SaveStageData(*reply))
                       log::error("The stage service's stage data was not saved");
               });
}

bool StageMng::SaveStageData(const std::string& reply) {
    const auto document = Json::parse(reply);
    if (!document || !document->isObject())
        return false;
    Log(fmt::format("스테이지 데이타 다운로드 시작 !!! (병합갯수: {}개)", m_nSplitNum));
    // A file that cannot be written leaves the download incomplete, and that is not reported as done.
    bool saved = true;
    for (const auto& [theme, stages] : document->members()) {
        if (theme == "lib") {
            // The save stands before "&& saved" so that it still runs after an earlier failure;
            // the other way round, one failed file would skip all the later ones.
            saved = vqStorage::ResSaveJSON("Stages/lib_0.json", stages.dump()) && saved;
            continue;
        }
        if (!stages.isObject())
            continue;
        const int count = static_cast<int>(stages.size());
        // The files run up to the largest stage number, so that a list with gaps in its numbers loses none.
        int last = 0;
        for (const auto& [number, entry] : stages.members()) {
            int n = 0;
            // A key that does not start with a number fails to parse and leaves the maximum alone.
            if (std::from_chars(number.data(), number.data() + number.size(), n).ec == std::errc())
                last = std::max(last, n);
        }
        // Rounds up: a last stage of 60 gives 89 / 30 = 2 files, 61 gives 3, and no numbered stage
        // gives none.
        const int files = (last + m_nSplitNum - 1) / m_nSplitNum;
        for (int file = 0; file < files; ++file) {
            Json packed = Json::object();
            // File 1 takes stages 31 to 60, the reverse of StageData::fileIndex. The split here
            // and the one in StageData must stay equal, or stages are looked up in the wrong file.
            for (int n = file * m_nSplitNum + 1; n <= (file + 1) * m_nSplitNum; ++n)
                if (const Json* entry = stages.find(std::to_string(n)))
                    packed[std::to_string(n)] = *entry;
            saved = vqStorage::ResSaveJSON(packedResource(theme, file), packed.dump()) && saved;
        }
        Log(fmt::format("[{}] --- {}개", theme, count));
    }
    if (!saved)
        return false;
    Log("스테이지 데이타 다운로드 완료 !!!");
    return true;
}

void StageMng::requestStage(std::string theme, int stage, StageCallback callback) {
    // Overwrites the callback of a read still waiting, which is then never called.
    m_onRecvData = std::move(callback);
    const int serial = ++m_nReadSerial;
    const std::string url = fmt::format("{}&:=STAGE_LOAD&map={}&stage={}", mStageUrl, theme, stage);
    G::GetHTTP(*this, url, [this, theme, stage, serial](std::optional<std::string> reply) {
        // The reply of a read that a later one replaced is not that read's stage: it would be built under the
        // later number.
        if (serial != m_nReadSerial)
            return;
        // The callback is moved out and the member cleared before the call, so that a callback
        // which starts another read does not have its new callback wiped.
        StageCallback deliver = std::move(m_onRecvData);
        m_onRecvData = nullptr;
        if (!deliver)
            return;
        std::optional<Json> document;
        if (reply)
            document = Json::parse(*reply);
        if (!document || !document->isObject()) {
            log::error("The stage service sent no stage {} of \"{}\"", stage, theme);
            deliver(Json::object(), Json::object());
            return;
        }
        const Json root = decodeRoot((*document)["data"], fmt::format("stage {} of {}", stage, theme));
        const Json& libPayload = (*document)["lib"];
        // A missing or empty library is normal for a stage and gives an empty object without a log
        // line.
        const Json lib = libPayload.isString() && !libPayload.stringRef().empty()
                             ? decodeRoot(libPayload, "library stage")
                             : Json::object();
        deliver(root, lib);
    });
}

} // namespace tw
