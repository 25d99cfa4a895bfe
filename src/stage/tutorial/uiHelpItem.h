#pragma once

#include "engine/scene/Component.h"
#include "stage/tutorial/HelpData.h"

#include <vector>

namespace tw {

class SkeletonGraphic;
class Text;

/// One tutorial marker on the overlay: it comes in as its record says, then blinks until its step ends.
class uiHelpItem : public Component {
public:
    /// How long the entrance takes by the record's code, seconds.
    static float showSeconds(int code);
    /// The factor of its size that the entrance starts from, by the record's show style.
    static float startFactor(int style);
    /// The radius a circle's picture is drawn at; it is scaled to the circle's touch area on the stage.
    static constexpr float kCircleDesignRadius = 80;

    // Set with the template.
    Text* mHelpText = nullptr;
    /// What grows in and blinks.
    Object* m_tfObject = nullptr;
    SkeletonGraphic* m_animHand = nullptr;
    /// The colours a colour blink steps through.
    std::vector<Color> mColorList;

    void Set(const HelpData& data);
    /// Finishes the entrance at once: true when it had finished already.
    bool CheckComplete();
    void OnShow();
    bool complete() const { return m_bComplete; }
    const HelpData& data() const { return m_helpData; }

protected:
    void update() override;
    void destroyed() override;

private:
    void startBlink();
    void stopMotion();

    HelpData m_helpData;
    Vec2 m_vec3Scale{1, 1};
    float m_fATime = 0;
    bool m_bComplete = false;
    bool m_bBlinking = false;
    float m_fBlinkTime = 0;
};

} // namespace tw
