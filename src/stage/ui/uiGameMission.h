#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace tw {

class Text;
enum class Mission;

/// One mission counter of the playing overlay and the start banner: the mission's icon, the number still to reach
/// (shown above 1) and a tick once it is reached.
class uiGameMission : public Component {
public:
    /// The grey of a reached mission's icon.
    static constexpr Color kReachedTint{0.5f, 0.5f, 0.5f, 1};
    /// The side of a counter's square slot, which holds its icon, number and tick; design pixels at scale 1.
    static constexpr float kSide = 92;

    // Set with the scene.
    Text* mNumText = nullptr;
    Object* mCheckImage = nullptr;
    /// Holds one icon object a mission, named after it.
    Object* mMissionImageGroup = nullptr;

    void SetMission(std::string_view iconName, int count);
    /// Counts one down; the number left, 0 once reached (and for every later call).
    int SubMission();
    int count() const { return m_nNum; }

    /// The icon of a mission: its name, but the Safe is a "Treasure" in the theme "thema_02".
    static std::string iconName(Mission mission, std::string_view theme);
    /// The icon that stands for a stage with nothing to count, whose mission is only to reach the goal.
    static constexpr std::string_view kGoalIcon = "Goal";

    /// The template of a counter, registered by `registerTemplate`.
    static constexpr std::string_view kTemplate = "Prefabs/UI/uiGameMission";
    static void registerTemplate();
    /// A new counter from the template under `parent`, placed at its origin at scale 1; null for a template that
    /// builds no counter.
    static uiGameMission* instantiate(std::string_view path, Object& parent);
    /// Removes every counter of a list at once: hidden now, destroyed at the end of the frame.
    static void clear(Object& list);
    /// Shows the goal's icon alone under `list`, with no number and no tick.
    static void showGoal(std::string_view path, Object& list);

private:
    int m_nNum = 0;
    Object* m_tfMission = nullptr;
};

} // namespace tw
