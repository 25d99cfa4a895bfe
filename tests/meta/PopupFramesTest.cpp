/*
 * Builds the popups and meta screens on one canvas, shows them one at a time and compares screen
 * rectangles to see that no title ribbon overlaps an active currency counter.
 */
#include "MetaFixture.h"

#include "engine/ui/RectTransform.h"
#include "meta/MetaScreens.h"
#include "meta/places/PlaceCatalog.h"
#include "meta/places/uiDecoPlace.h"
#include "services/vqLangMng.h"
#include "shell/popups/Popups.h"
#include "widgets/CurrencyPill.h"
#include "widgets/PopupFrame.h"

namespace tw::testing {
namespace {

class PopupFramesTest : public MetaTest {
protected:
    PopupFramesTest() {
        Object::create("vqLangMng").add<vqLangMng>();
        buildPopups(canvas(), *main);
        buildMetaScreens(canvas(), *main);
        uiDecoPlace::build(canvas(), PlaceCatalog::get());
        frames(1);
    }

    static Rect rectOf(Object& object) { return RectTransform::of(object).screenRect(*Camera::main()); }
};

// A popup that shows the wallets at the screen's top, where the home screen has them, keeps its title clear of them.
TEST_F(PopupFramesTest, NoRibbonCoversTheCountersAtTheTop) {
    int checked = 0;
    // Walks a copy of the children, as activating screens and running frames may change the
    // canvas's own list.
    for (Object* screen : std::vector<Object*>(canvas().children())) {
        auto* frame = screen->get<kit::PopupFrame>();
        if (!frame)
            continue;
        // Activated directly rather than opened, so the counters checked are those active without
        // any opening logic.
        screen->setActive(true);
        frames(1);
        Object& ribbon = *frame->title().object().parent();
        for (Object* counter : screen->children())
            if (counter->get<kit::CurrencyPill>() && counter->activeSelf()) {
                ++checked;
                EXPECT_FALSE(rectOf(ribbon).overlaps(rectOf(*counter)))
                    << screen->name() << "'s title lies over its " << counter->name();
            }
        screen->setActive(false);
    }
    // Without this floor the test would pass even if the search found no counters at all.
    EXPECT_GE(checked, 10) << "the popups with counters were all looked at";
}

} // namespace
} // namespace tw::testing
