/*
 * Shows the stages of one theme as a scrolling map and starts the stage that is tapped. buildRows
 * copies the stage list into rows; the recycling list then asks for cells, and SetCell fills a
 * cell from its row. A tap goes back through goStage, which closes the map and hands the stage to
 * the controller. Stage numbers start at 1 and row indexes at 0, so row 4 is stage 5. Player
 * progress is read again whenever a cell is filled.
 */
#include "shell/lobby/uiLobby.h"

#include "engine/anim/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/StageMng.h"

#include <string>

namespace tw {
namespace {

constexpr std::string_view kDefaultTheme = "default";
/// A stage list's hard level above which a stage is hard.
constexpr int kHardLevel = 2;
constexpr Color kGreyText{0.5f, 0.5f, 0.5f, 1};

bool testMode() {
    return StageMng::inst && StageMng::inst->mTestMode;
}

void setActive(Object* object, bool on) {
    if (object)
        object->setActive(on);
}

} // namespace

// The cell.

void btnMapStage::start() {
    // Added once per cell, while ConfigureCell may run many times. The handler reads _cellIndex at
    // the tap, so a reused cell starts the stage it shows now.
    if (mButton)
        mButton->onClick.add([this] {
            if (m_uiLobby)
                m_uiLobby->goStage(_cellIndex + 1);
        });
}

void btnMapStage::ConfigureCell(const ContactInfo& row, int index) {
    _contactInfo = row;
    _cellIndex = index;
    if (mStageTxt)
        mStageTxt->text = std::to_string(row.nStage);
    setActive(mLikeImage, Player::inst && Player::inst->IsLike(row.nIdx));
    // Level 3 is hard, level 2 is not.
    const bool hard = row.nHard > kHardLevel;
    if (mBoxImage && m_uiLobby)
        mBoxImage->sprite = Sprite::find(m_uiLobby->mArrBoxImage[hard ? 1 : 0]);
    setActive(mHardImage, hard);
    if (mSelectImage) {
        // The reused object may still carry a tween from the row it showed before.
        Tweens::kill(*mSelectImage);
        mSelectImage->setActive(m_uiLobby && row.nStage == m_uiLobby->GetCurrStage());
    }
    setActive(GiftImage, row.nMission == static_cast<int>(MissionType::Female) && m_uiLobby &&
                             m_uiLobby->IsFemaleReward(row.nStage));

    const bool playable = row.nMission > 0;
    if (mButton)
        mButton->interactable = playable;
    if (mStageTxt)
        mStageTxt->color = playable ? Color::white() : kGreyText;
    bool open = playable;
    // Stages open up to one past the player's default stage: with 4, stage 5 can be played and 6
    // is locked. Test mode lifts this limit but not the mission check above.
    if (playable && !testMode() && Player::inst && Player::inst->GetDefaultStage() + 1 < row.nStage) {
        if (mStageTxt)
            mStageTxt->color = kGreyText;
        if (mButton)
            mButton->interactable = false;
        open = false;
    }
    setActive(mLockImage, !open);
}

// The lobby.

void uiLobby::awake() {
    m_cMain = Main::inst;
    buildRows();
    if (_recyclableScrollRect)
        _recyclableScrollRect->setDataSource(this);
}

void uiLobby::destroyed() {
    // The list was given a plain pointer to this screen, which must not be used once the screen is
    // gone.
    if (_recyclableScrollRect)
        _recyclableScrollRect->setDataSource(nullptr);
}

void uiLobby::buildRows() {
    _contactList.clear();
    const StageList* list = StageMng::inst ? StageMng::inst->GetThemeStageList(kDefaultTheme) : nullptr;
    // Without a stage list the rows stay empty; open() and IsHardStage() try again when they find
    // them so.
    if (!list)
        return;
    for (int r = 0; r < list->m_nNum; ++r) {
        const StageInfo info = list->GetStageInfo(r + 1);
        _contactList.push_back({r + 1, info.nIdx, info.nMission, info.nHard});
    }
    if (_recyclableScrollRect && _recyclableScrollRect->content)
        _recyclableScrollRect->reloadData();
}

void uiLobby::onCreate() {
    if (Camera* camera = Camera::main())
        camera->orthographicSize = G::_RH * 0.5f;
    if (i_lyrContent)
        G::AllDestroyChilds(*i_lyrContent);
    Noti::add("OnChangeGold", onNotiVoid(*this, &uiLobby::OnChangeGold));
    OnChangeGold();
}

void uiLobby::OnChangeGold() {
    if (i_txtGold && Player::inst)
        i_txtGold->text = Player::inst->getGold();
}

void uiLobby::open() {
    show();
    popups::breadcrumb("uiLobby::open");
    m_sFemaleReward = Player::DB ? Player::DB->GetString("FemaleRescue", ",") : std::string(",");
    GameSnd::PlayMusic("Music.mp3", true);
    if (_contactList.empty())
        buildRows();
    // A default stage of -1 counts as none, and the player's progress is used instead.
    const int last = Stage::inst ? Stage::inst->m_nDefaultStage : -1;
    m_nStage = last != -1 ? last : (Player::inst ? Player::inst->GetDefaultStage() : 0);
    if (_recyclableScrollRect) {
        _recyclableScrollRect->reloadData();
        _recyclableScrollRect->SetScroll(m_nStage + 1);
    }
}

void uiLobby::close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiLobby::close");
    hide();
}

void uiLobby::goStage(int stage) {
    close();
    if (Stage* controller = m_cMain ? m_cMain->StageInst : Stage::inst) {
        controller->SetTheme(kDefaultTheme);
        controller->startStage(stage, true);
    }
}

void uiLobby::onBackKeyClicked() {
    GameSnd::Play("click");
    close();
    if (m_cMain)
        m_cMain->onAction("start");
}

bool uiLobby::IsHardStage(int stage) {
    // The home screen asks before the map has ever been opened, when its rows may not be built yet.
    if (_contactList.empty())
        buildRows();
    const int count = GetItemCount();
    if (count == 0 || stage >= count - 1 || stage < 1)
        return false;
    return _contactList[static_cast<std::size_t>(stage - 1)].nHard > kHardLevel;
}

int uiLobby::GetCurrStage() const {
    return (Player::inst ? Player::inst->GetDefaultStage() : 0) + 1;
}

bool uiLobby::IsFemaleReward(int stage) const {
    // The list is text such as ",3,12,"; the commas on both sides keep stage 2 from matching
    // inside 12. True means the stage is not in the list yet.
    return m_sFemaleReward.find("," + std::to_string(stage) + ",") == std::string::npos;
}

void uiLobby::onClickButton(std::string_view action) {
    if (m_cMain)
        m_cMain->onAction(action);
}

void uiLobby::SetCell(Object& cell, int index) {
    if (index >= GetItemCount())
        return;
    if (arrangeCell)
        arrangeCell(cell, index);
    if (auto* button = cell.get<btnMapStage>()) {
        // Set before ConfigureCell, which needs the lobby for the box sprite, the current-stage
        // mark and the gift.
        button->m_uiLobby = this;
        button->ConfigureCell(_contactList[static_cast<std::size_t>(index)], index);
    }
}

} // namespace tw
