/*
 * Drives the test panel: refills, resets, unlocks and downloads for testers, and the TestMode
 * component that shows or hides scene objects by mode. Most buttons act through Home or the
 * player, report with a trace or an alert and send a line to the log service. Unlocking characters
 * and clearing likes go through a yes/no question first, and their work runs in its callback.
 * Steps whose service or object is absent are skipped one by one, so a report can appear without
 * the action it names.
 */
#include "shell/testpanel/uiTestMode.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkSettings.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "framework/vqStorage.h"
#include "meta/places/uiPlaceList.h"
#include "services/vqAdsBase.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"

namespace tw {
namespace {

constexpr std::string_view kStageListPath = "/quenmarsh/admin/__morrowtide/games/mw_tarrowick2/stage/server.php";
constexpr std::string_view kStageListQuery = "cp=&game=tarrowick&map=default&:=LV_LIST&stage=";
/// What the stage service puts before the list in its reply.
constexpr std::string_view kStageListMarker = ":=LV_LIST`json=";
constexpr std::string_view kStageListFile = "Stages/stage_list.json";
/// The confirmation's yes answer.
constexpr std::string_view kYes = "Yes";

void trace(std::string_view text) {
    if (Main::inst)
        Main::inst->Trace(text);
}

void alert(std::string_view text) {
    if (Main::inst)
        Main::inst->Alert(text);
}

// Runs onYes for the yes answer alone; without the controller no question is asked and nothing
// runs. An empty onYes is tested for because calling an empty std::function throws.
void confirm(std::string_view text, std::function<void()> onYes) {
    if (Main::inst)
        Main::inst->Confirm(text, [yes = std::move(onYes)](const std::string& answer) {
            if (answer == kYes && yes)
                yes();
        });
}

Vec2 from(Object* where) {
    return where ? where->transform().position() : Vec2{};
}

} // namespace

void uiTestMode::start() {
    // Only the engine's editor has a use for these; a build has no editor.
    if (mDevelGroup)
        mDevelGroup->setActive(false);
    // Without a host in the settings there is nothing to download from, so the button is hidden.
    if (StageListButton)
        StageListButton->setActive(!settingText(Settings::document(), "links.stageHost").empty());
    refillPlaces();
}

// Rebuilds the choices from the rows of the place list. Option 0 is the prompt, which shifts the
// places by one: place 0 is option 1.
void uiTestMode::refillPlaces() {
    if (!PlaceSelectBox)
        return;
    PlaceSelectBox->options = {"장소 선택"};
    if (Object* rows = PlaceListUI ? PlaceListUI->GetContentList() : nullptr)
        for (Object* row : rows->children()) {
            const Place* place = row->get<Place>();
            // A row without a place or a name still adds an empty option; skipping it would make
            // every later option select the wrong place.
            PlaceSelectBox->options.push_back(place && place->PlaceNameText ? place->PlaceNameText->text
                                                                            : std::string{});
        }
    // Set without notifying, so that showing the current place does not select it again. Without a
    // player the prompt is shown.
    PlaceSelectBox->setValueWithoutNotify(Player::inst ? Player::inst->GetPlace() + 1 : 0);
}

void uiTestMode::OnSelectPlace(int option) {
    // Undoes the shift made by the prompt: option 3 selects place 2.
    if (Home)
        Home->SelectPlace(option - 1);
}

void uiTestMode::log(std::string_view detail) {
    if (vqQuenmarshMng::inst)
        vqQuenmarshMng::inst->SendLog(kLogCode, detail);
}

void uiTestMode::OnClickFreeRefill() {
    GameSnd::Play("click");
    // The amount is written out in the message and in the log line, so a change of kRefillAmount
    // has to be made in both as well.
    trace("<color=#ffff00>100,000골드가 리필되었습니다.</color>");
    if (Home)
        Home->AddGold(from(RefillGold), kRefillAmount);
    log("100,000골드 리필");
}

void uiTestMode::OnClickMoneyRefill() {
    GameSnd::Play("click");
    trace("<color=#00ff00>100,000머니가 리필되었습니다.</color>");
    if (Home)
        Home->AddMoney(from(RefillMoney), kRefillAmount);
    log("100,000머니 리필");
}

void uiTestMode::OnClickDataInit() {
    // The likes outlive the reset: they are read before everything is deleted and written back
    // after it.
    const std::string likes = Preferences::getString("NormalLike", "");
    const bool hadLikes = Preferences::hasKey("NormalLike");
    Preferences::deleteAll();
    // The profile in memory would write itself back at its next save and undo the reset: it is emptied too.
    if (Player::DB)
        for (const std::string& key : Player::DB->keys())
            Player::DB->Remove(key);
    // Tested by key and not by text, so that a key that was absent stays absent instead of coming
    // back empty.
    if (hadLikes)
        Preferences::setString("NormalLike", likes);
    Preferences::save();
    GameSnd::Play("click");
    alert("데이타가 초기화 되었습니다.\n종료 후 다시 재접속 해주세요.");
    trace("<color=#ff0000>데이타가 초기화 되었습니다.</color>");
    log("데이타 초기화");
}

// Cuts out the marker wherever it stands and keeps the rest, so a marker followed by [1,2] becomes
// [1,2]. A reply without it comes back unchanged. Each pass shortens the text, so the loop ends.
std::string uiTestMode::stageListOf(std::string reply) {
    for (auto at = reply.find(kStageListMarker); at != std::string::npos; at = reply.find(kStageListMarker, at))
        reply.erase(at, kStageListMarker.size());
    return reply;
}

// An empty host gives an empty address, which OnClickStageList() takes as nothing to do. Slashes
// at the end of the host are dropped because the path brings its own.
std::string uiTestMode::stageListUrl(std::string_view host) {
    if (host.empty())
        return {};
    std::string url(host);
    while (url.ends_with('/'))
        url.pop_back();
    return url + std::string(kStageListPath) + "?" + std::string(kStageListQuery);
}

void uiTestMode::OnClickStageList() {
    const std::string url = stageListUrl(settingText(Settings::document(), "links.stageHost"));
    if (url.empty())
        return;
    G::GetHTTP(*this, url, [](std::optional<std::string> reply) {
        // A failed download keeps the list there is.
        if (reply)
            vqStorage::ResSaveFile(kStageListFile, stageListOf(std::move(*reply)));
    });
}

void uiTestMode::OnClickTestModeOff() {
    GameSnd::Play("click");
    if (Home)
        Home->SetTestModeOff();
    object().setActive(false);
}

void uiTestMode::OnClickOpening() {
    World::current().loadScene("Opening");
}

void uiTestMode::OnClickCharacterAllOpen() {
    GameSnd::Play("click");
    // The callback captures nothing, so it does not need this panel to exist when the answer
    // comes.
    confirm("모든 캐릭터를\n오픈하시겠습니까?", [] {
        if (Player::inst)
            Player::inst->AllOpenCharcater();
        alert("모든 캐릭터가 오픈 되었습니다.");
        log("스파이 오픈");
    });
}

void uiTestMode::OnClickLikeInit() {
    GameSnd::Play("click");
    confirm("좋아요를 \n초기화 하시겠습니까?", [] {
        if (Player::inst)
            Player::inst->AllClearLike();
        trace("<color=#ffff00>좋아요가 모두 초기화 되었습니다.</color>");
        log("좋아요 초기화");
    });
}

void uiTestMode::OnClickDownloadLanguages() {
    if (vqLangMng::inst)
        vqLangMng::inst->DownloadLanguages(
            [](const std::string& result) { trace("<color=#ffff00>" + result + "</color>"); });
}

void uiTestMode::OnClickNoAds() {
    // Stored as text, while uiQuit::open() reads the same key as a number and compares it with 1.
    if (Player::DB)
        Player::DB->SetString("NoAds", "1");
    alert("광고가 제거 되었습니다.");
    trace("<color=#ffff00>광고가 제거 되었습니다.</color>");
    // The running ad service is told as well, since the stored key by itself does not reach it
    // here.
    if (vqAdsBase::inst)
        vqAdsBase::inst->SetNoAds();
    log("광고제거");
}

void uiTestMode::OnClickQuenmarsh() {
    GameSnd::Play("click");
    confirm("기본 설정으로 사용할\nQuenmarsh 설정을\n가져오시겠습니까?", {});
}

// The switch of scene objects.

void TestMode::enabled() {
    startRoutine(apply());
}

// Decides once per enabling what the parent shows, after waiting at least one frame and then until
// the controller exists. A normal switch hides its parent when test mode is off, an inverse one
// when it is on.
Routine TestMode::apply() {
    // From the next frame on: the scene sets the fields after adding the component.
    do
        co_await nextFrame();
    while (!Main::inst);
    // Test mode counts as on if either the controller or the start screen says so.
    const bool on = Main::inst->IsTestMode() || (Main::inst->StartUI && Main::inst->StartUI->IsTestMode());
    Object* parent = object().parent();
    if (!parent)
        co_return;
    if (on == IsInverse)
        parent->setActive(false);
    else if (!on && IsInverse) {
        // Inverse with test mode off: the parent is shown and just this switch's own object is
        // hidden. The remaining case, a normal switch with test mode on, changes nothing.
        parent->setActive(true);
        object().setActive(false);
    }
}

} // namespace tw
