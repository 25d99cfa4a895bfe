#pragma once

#include "framework/zScreenBase.h"
#include "stage/tutorial/HelpData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tw {

class Stage;
class Text;
class uiHelp;

/// One step of a tutorial: a highlight of one of the playing overlay's buttons (action 91 to 94), or the markers
/// shown together (any other action of 0 or more); -1 is no step.
class HelpAction {
public:
    int m_nAction = -1;
    bool m_bClear = false;
    HelpState m_eState = HelpState::None;
    std::vector<HelpData> m_listHelp;
    uiHelp* m_cHelp = nullptr;

    /// Appends a marker; a step without an action becomes a marker step.
    void Add(HelpData data);
    void Apply();
    /// Destroys the markers' objects and empties the step.
    void Clear();
    /// Finishes every marker's entrance at once; true when all of them had finished already.
    bool IsComplete();
    /// Whether the world point lies inside one of the step's circles.
    bool CheckTouch(Vec2 pointer) const;
};

/// The tutorial overlay: up to ten ordered steps of a tutorial stage, shown one at a time from the start of play.
/// Each move (a pin pulled or a rope cut) replaces the shown step by the next; so does a tap on the overlay, except
/// on a step that lets only touches inside its circles through.
class uiHelp : public zScreenBase {
public:
    static constexpr int kSteps = 10;
    /// The search for the next step stops at this order: a step at the last order never shows.
    static constexpr int kLastShownOrder = 8;
    /// The radius of a circle marker's touch area at scale 1, world units.
    static constexpr float kCircleRadius = 221 * 0.5f * 0.01f;

    // Set with the scene.
    Text* mMenuHelpText = nullptr;
    Object* mMenuHelpGroup = nullptr;
    /// The ring around a highlighted button, and the darkening around it.
    Object* mCircleImage = nullptr;
    Object* mCircleBackgroundImage = nullptr;
    /// Where the markers are made.
    Object* mMarkerLayer = nullptr;
    Stage* m_cStage = nullptr;

    void Init();
    void Clear();
    /// The step's action code. False, with the step untouched, for an order outside 0 to 9.
    bool SetAction(int order, int action, bool clear);
    bool AddHelp(int order, HelpData data);
    /// Replaces the shown step by the next one; the overlay closes when there is none.
    void Apply();
    /// A move was made: the next step, unless a tap already moved on with the same touch.
    void OnMove();
    /// May the touch now under the finger reach the stage.
    bool CheckTouch() const;
    void OnClickApply();
    void Open();
    void Close();
    void OnClose();
    bool IsAbsolute() const;
    bool IsComplete();
    void onBackKeyClicked() override { OnClickApply(); }

    /// The caption over a highlighted button of the playing overlay, and its ring.
    void ShowButtonHighlight(std::string_view key, std::string_view button);

    const HelpAction& step(int order) const { return m_listAction[static_cast<std::size_t>(order)]; }
    int currentOrder() const { return m_nCurrOrder; }
    int nextOrder() const { return m_nNextOrder; }

    static uiHelp& build(Object& canvas);

protected:
    void onCreate() override {}

private:
    std::array<HelpAction, kSteps> m_listAction;
    int m_nNextOrder = 0;
    int m_nCurrOrder = -1;
    int m_nPullCnt = -1;
    /// The frame of the last tap that moved on, so that the pull by the same touch does not move on again.
    std::uint64_t m_nTapFrame = 0;
    bool m_bTapped = false;
};

} // namespace tw
