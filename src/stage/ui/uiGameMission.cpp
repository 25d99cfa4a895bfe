/*
 * Keeps one mission counter's number, icon and tick in step: SetMission sets the starting state,
 * and SubMission counts down and marks the mission as reached.
 */
#include "stage/ui/uiGameMission.h"

#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "stage/Stage.h"

#include <array>

namespace tw {

std::string uiGameMission::iconName(Mission mission, std::string_view theme) {
    // Indexed by the Mission value, so the order must follow the enum; a value past the end makes
    // `at` throw.
    static constexpr std::array<std::string_view, 11> names = {
        "Jewel", "Key", "Door", "Female", "Safe", "Enemy", "Villain", "Mummy", "Zombie", "Turret", "EnemyRobot"};
    if (mission == Mission::Safe && theme == "thema_02")
        return "Treasure";
    return std::string(names.at(static_cast<std::size_t>(mission)));
}

void uiGameMission::SetMission(std::string_view iconName, int count) {
    if (mNumText) {
        mNumText->object().setActive(count > 1);
        mNumText->text = std::to_string(count);
    }
    if (mCheckImage)
        mCheckImage->setActive(count <= 0);
    m_nNum = count;
    // Forgotten first, so a name that matches no icon leaves nothing for SubMission to tint.
    m_tfMission = nullptr;
    if (!mMissionImageGroup)
        return;
    for (Object* icon : mMissionImageGroup->children()) {
        const bool shown = icon->name() == iconName;
        icon->setActive(shown);
        if (shown) {
            // Clears the grey that an earlier reached mission may have left on the icon.
            if (auto* graphic = icon->get<Graphic>())
                graphic->color = Color::white();
            m_tfMission = icon;
        }
    }
}

int uiGameMission::SubMission() {
    // Repeated calls stop here, so the number never drops below 0.
    if (m_nNum <= 0)
        return 0;
    --m_nNum;
    if (mNumText)
        mNumText->text = std::to_string(m_nNum);
    if (m_nNum > 0)
        return m_nNum;
    if (mCheckImage)
        mCheckImage->setActive(true);
    if (mNumText)
        mNumText->object().setActive(false);
    if (m_tfMission)
        if (auto* graphic = m_tfMission->get<Graphic>())
            graphic->color = kReachedTint;
    return 0;
}

} // namespace tw
