#pragma once

#include "framework/RecyclableScrollRect.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Button;
class Image;
class Main;
class Text;
class uiLobby;

/// One row of the lobby: a stage of the theme "default".
struct ContactInfo {
    int nStage = 0;
    int nIdx = 0;
    int nMission = 0;
    int nHard = 0;
};

/// A cell of the lobby's map: the stage's box with its number and its marks. Tapping it starts that stage.
class btnMapStage : public Component {
public:
    // Set with the scene.
    Image* mBoxImage = nullptr;
    Text* mStageTxt = nullptr;
    Object* mHardImage = nullptr;
    Object* mLikeImage = nullptr;
    Object* mSelectImage = nullptr;
    Object* GiftImage = nullptr;
    /// A padlock on a stage that cannot be started yet, so that its grey number is not the only sign.
    Object* mLockImage = nullptr;
    Button* mButton = nullptr;

    void ConfigureCell(const ContactInfo& row, int index);
    int cellIndex() const { return _cellIndex; }

    uiLobby* m_uiLobby = nullptr;

protected:
    void start() override;

private:
    ContactInfo _contactInfo;
    int _cellIndex = 0;
};

/// The lobby: a scrolling map of every stage of the theme "default", open up to the next stage to play. Only the
/// visible cells exist; the recycling list asks this screen for their content.
class uiLobby : public zScreenBase, public ListDataSource {
public:
    // Set with the scene.
    RecyclableScrollRect* _recyclableScrollRect = nullptr;
    Object* i_lyrContent = nullptr;
    Text* i_txtGold = nullptr;
    /// The box sprites: [0] normal, [1] hard.
    std::string mArrBoxImage[2] = {"lobby_stage_normal", "lobby_stage_hard"};
    /// Places a cell's parts for its row (the map zigzags); set by the layout.
    std::function<void(Object& cell, int row)> arrangeCell;

    void open();
    void close();
    void goStage(int stage);
    bool IsHardStage(int stage);
    int GetCurrStage() const;
    bool IsFemaleReward(int stage) const;
    void onClickButton(std::string_view action);
    void onBackKeyClicked() override;

    // The recycling list's data source.
    int GetItemCount() const { return static_cast<int>(_contactList.size()); }
    void SetCell(Object& cell, int index);
    int itemCount() override { return GetItemCount(); }
    void configureCell(Object& cell, int index) override { SetCell(cell, index); }

    /// Builds the rows again from the stage list of "default".
    void buildRows();
    const std::vector<ContactInfo>& rows() const { return _contactList; }
    int centredStage() const { return m_nStage; }

    /// Builds the screen under a canvas, hidden, and registers its opening ("lobby") with the controller.
    static uiLobby& build(Object& canvas, Main& main);

protected:
    void awake() override;
    void onCreate() override;
    void destroyed() override;

private:
    void OnChangeGold();

    std::vector<ContactInfo> _contactList;
    Main* m_cMain = nullptr;
    int m_nStage = 0;
    std::string m_sFemaleReward = ",";
};

} // namespace tw
