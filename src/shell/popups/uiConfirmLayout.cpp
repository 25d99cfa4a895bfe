/*
 * Builds the question window with its text and two answer buttons, and leaves it hidden. The
 * buttons come from one small table, and their handlers all lead to OnClickButton.
 */
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiConfirm.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 470};
constexpr Vec2 kAnswerSize{230, 110};
constexpr float kAnswersAboveBottom = 95;
// Measured from centre to centre: buttons 230 wide at -125 and 125 leave 20 between them.
constexpr float kAnswerGap = 250;

} // namespace

uiConfirm& uiConfirm::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiConfirm", "CONFIRM_TITLE", kBoxSize, kit::Tone::Blue);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiConfirm& confirm = root.add<uiConfirm>();
    confirm.mContentText =
        &kit::label(frame.body(), "Content", "", kit::kTextBody, {kBoxSize.x - 100, 200}, {0, 60}, true);

    // Each button answers with its own text.
    const struct {
        const char* name;
        const char* key;
        // The text the callback receives. It is apart from the language key, so callers can
        // compare it whatever language is shown.
        const char* answer;
        kit::Tone tone;
        float x;
    } answers[] = {{"BtnNo", "NO", "No", kit::Tone::Red, -kAnswerGap / 2},
                   {"BtnYes", "YES", "Yes", kit::Tone::Green, kAnswerGap / 2}};
    for (const auto& one : answers) {
        Button& button = popups::keyButton(frame.panel(), one.name, one.key, {.tone = one.tone, .size = kAnswerSize});
        popups::standAtBottom(button.object(), one.x, kAnswersAboveBottom);
        button.onClick.add([&confirm, answer = std::string(one.answer)] { confirm.OnClickButton(answer); });
    }
    // Unlike the alert's cross, this one closes without running the callback.
    frame.closeButton().onClick.add([&confirm] { confirm.OnClose(); });
    root.setActive(false);
    return confirm;
}

} // namespace tw
