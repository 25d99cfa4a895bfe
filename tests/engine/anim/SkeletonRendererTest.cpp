#include "../scene/SceneFixture.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw::testing {
namespace {

constexpr std::string_view kFigure = R"(bone root
bone arm parent=root
slot arm bone=arm attachment=arm
skin default
region arm arm sprite=missing_arm
animation swing 1
rotate arm 0:0 1:90
event 0.5 half
)";

TEST_F(SceneTest, AFigureAnimatesOnGameTimeWhileItsObjectIsActive) {
    Object& figure = Object::create("Figure");
    auto& view = figure.add<SkeletonRenderer>(SkeletonData::parse(kFigure, "swing.figure"));
    ASSERT_TRUE(view.isValid()) << "made at its first activation";
    int halves = 0;
    view.setAnimation(0, "swing", false)->onEvent = [&](TrackEntry&, const EventData&) { ++halves; };
    frames(5, 0.1f);
    EXPECT_NEAR(view.skeleton()->bones()[1].rotation, 45, 1e-3f);
    EXPECT_EQ(halves, 1);

    Time::setScale(0);
    frames(3, 0.1f);
    EXPECT_NEAR(view.skeleton()->bones()[1].rotation, 45, 1e-3f) << "a time scale of 0 holds it";
    Time::setScale(1);
    figure.setActive(false);
    frames(3, 0.1f);
    EXPECT_NEAR(view.skeleton()->bones()[1].rotation, 45, 1e-3f) << "an inactive figure stands still";
    figure.setActive(true);
    frames(1, 0.1f);
    EXPECT_NEAR(view.skeleton()->bones()[1].rotation, 54, 1e-3f);

    // A callback may dress the view anew, as a costume change does, while its state is being advanced.
    view.setAnimation(0, "swing", false)->onEvent = [&](TrackEntry&, const EventData&) { view.initialise(); };
    frames(6, 0.1f);
    EXPECT_EQ(view.state()->current(0), nullptr) << "initialised: nothing plays";

    // A callback that hears once clears itself, and goes on with what it holds (under the address sanitizer, a
    // use after free if the delivery ran the cleared function itself).
    const std::string heard = "half of the swing";
    std::vector<std::string> said;
    view.setAnimation(0, "swing", true)->onEvent = [&said, heard](TrackEntry& entry, const EventData&) {
        entry.onEvent = nullptr;
        said.push_back(heard);
    };
    frames(25, 0.1f);
    EXPECT_EQ(said, std::vector<std::string>{heard});

    // A view given its figure after its activation builds it at its first use.
    auto& late = Object::create("Late").add<SkeletonRenderer>();
    EXPECT_FALSE(late.isValid());
    late.data = view.data;
    EXPECT_TRUE(late.setAnimation(0, "swing", true));

    view.initialSkin = "nobody";
    view.initialise();
    EXPECT_EQ(view.skeleton()->skinName(), "default") << "an unknown skin leaves the default one on";
    figure.destroy();
    frames(2, 0.1f);
}

/// The upright box of four vertices of a drawing, from `first` on.
Rect boxOf(const DrawList& list, std::size_t first) {
    Vec2 low = list.vertices[first].position, high = low;
    for (std::size_t i = first; i < first + 4; ++i) {
        const Vec2 p = list.vertices[i].position;
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect::fromCorners(low, high);
}

void expectBox(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Two pictures of the built atlas, "bomb" and "bullet", whatever their sizes.
constexpr std::string_view kDrawn = R"(bone root
bone arm parent=root x=100 rotate=90
slot back bone=root attachment=body
slot front bone=arm attachment=item
slot hidden bone=root attachment=ghost color=ffffff00
skin default
region back body sprite=bomb
region front item sprite=bullet x=50
region hidden ghost sprite=bomb
skin bare
region front item sprite=no_such_picture
animation swap
draworder 0 back=+1
)";

TEST_F(SceneTest, AFigureDrawsItsSlotsInDrawOrderInDesignPixels) {
    Object& figure = Object::create("Figure");
    auto& view = figure.add<SkeletonRenderer>(SkeletonData::parse(kDrawn, "drawn.figure"));
    ASSERT_TRUE(view.isValid());
    // One local unit is 100 design pixels, and the view puts the figure's origin at pixel (500, 500).
    auto draw = [&] {
        DrawList list(1000, 1000);
        Painter painter(list);
        painter.setView(Affine::translation({500, 500}) * Affine::scaling({100, 100}));
        view.draw(painter);
        return list;
    };
    // The pictures at their own sizes and pivots: the body about the origin, the item turned a quarter by the arm
    // and 50 along it.
    const Rect bomb = Sprite::find("bomb").bounds();
    const Rect bullet = Sprite::find("bullet").bounds();
    const Rect body{500 + bomb.x, 500 + bomb.y, bomb.width, bomb.height};
    const Rect item{600 - (bullet.y + bullet.height), 550 + bullet.x, bullet.height, bullet.width};

    DrawList list = draw();
    ASSERT_EQ(list.vertices.size(), 8u) << "the transparent slot draws nothing";
    expectBox(boxOf(list, 0), body, "the back slot first");
    EXPECT_EQ(list.vertices[0].position, (Vec2{body.x, body.y}));
    EXPECT_EQ(list.vertices[0].uv, Sprite::find("bomb").uv({0, 0})) << "the picture stands upright";
    EXPECT_EQ(list.vertices[2].uv, Sprite::find("bomb").uv({1, 1}));
    expectBox(boxOf(list, 4), item, "the front slot over it");

    view.setAnimation(0, "swap", false);
    frames(1);
    list = draw();
    ASSERT_EQ(list.vertices.size(), 8u);
    expectBox(boxOf(list, 0), item, "the animation's draw order puts the body in front");
    expectBox(boxOf(list, 4), body, "");

    ASSERT_TRUE(view.setSkin("bare"));
    EXPECT_EQ(draw().vertices.size(), 4u) << "a picture the atlas lacks is left out";
}

TEST_F(SceneTest, AFigureInTheInterfaceFadesWithItsGroupAndIsCutByItsMask) {
    Object& panel = Object::create("Panel");
    auto& group = panel.add<CanvasGroup>();
    group.alpha = 0.5f;
    panel.add<RectMask>();
    panel.add<RectTransform>().setSize({100, 100}); // about its centre: -50 to 50 design pixels
    Object& figure = Object::create("Figure", &panel);
    auto& view = figure.add<SkeletonGraphic>(SkeletonData::parse(kDrawn, "drawn.figure"));
    EXPECT_EQ(view.sortingLayer, SortingLayer::UI);

    DrawList list(1000, 1000);
    Painter painter(list);
    painter.setView(Affine::translation({500, 500}));
    view.draw(painter);
    ASSERT_FALSE(list.vertices.empty());
    float lowest = 1000, highest = 0, rightmost = 0;
    for (const DrawVertex& vertex : list.vertices) {
        EXPECT_EQ(vertex.color[3], 128) << "half of the group's alpha";
        lowest = std::min(lowest, vertex.position.y);
        highest = std::max(highest, vertex.position.y);
        rightmost = std::max(rightmost, vertex.position.x);
    }
    EXPECT_NEAR(lowest, 452, 0.01f) << "the body fits inside the mask";
    EXPECT_NEAR(highest, 548, 0.01f);
    EXPECT_LE(rightmost, 550.01f) << "the item, 100 pixels out, is cut away";

    group.alpha = 0;
    DrawList hidden(1000, 1000);
    Painter again(hidden);
    view.draw(again);
    EXPECT_TRUE(hidden.vertices.empty());
}

} // namespace
} // namespace tw::testing
