/*
 * Drives a GameArea through real pointer events in a small scene and compares two results: the
 * cells kept in the save data and the positions of the block views. The fixture builds the camera,
 * canvas and board container, then hands the area a level and a save record that the tests go on
 * reading, since the area writes its moves there. Time comes from a manual clock, so a slide
 * finishes only when a test runs frames. A last test without the fixture counts the lines of the
 * grid mesh.
 */
#include "minigames/blocks/GameArea.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::Vel::Brambleslide {
namespace {

/// Six by six, cells of 95 with gaps of 10: the key block at (0, 3); an upright block at (2, 3) in its way; a
/// lying block at (2, 0) under that. The solution: the upright block down to (2, 1), the key block out.
constexpr const char* kLevel = "t;6;3;0;3;2;false;2;3;2;true;2;0;2;false;2;1;2;1;0;4;3";
// From one cell's edge to the next: 95 of cell and 10 of gap. With the leading gap of 10, six
// steps end at 10 + 6 * 105 = 640, the container's size.
constexpr float kStep = 105;

class BlocksBoardTest : public ::testing::Test {
protected:
    BlocksBoardTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        // A function-local static, so the two templates are registered once for the whole process
        // although the fixture is built anew for each test.
        static const bool templates = [] {
            for (const char* path : {"Test/Block", "Test/Ghost"})
                Templates::add(path, [](Object& root) {
                    RectTransform::of(root).setSize({95, 95});
                    auto& block = root.add<Block>();
                    RectTransform& background = RectTransform::create("Bkg", &root);
                    block.bkgImage = &background.object().add<Image>();
                    RectTransform& arrow = RectTransform::create("Arrow", &root);
                    block.hintDirArrow = &arrow;
                    RectTransform::create("Key", &root).object().setActive(false);
                });
            return true;
        }();
        (void)templates;
        Object& framework = Object::create("Framework");
        framework.add<SoundManager>();
        Object& eye = Object::create("Camera");
        eye.setTag("MainCamera");
        camera = &eye.add<Camera>();
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        RectTransform& container = RectTransform::create("Board", &canvas);
        container.setSize({640, 640});
        area = &container.object().add<GameArea>();
        // The template names and the container are set before Initialize, and a level is given
        // only after it.
        area->blockTemplate = "Test/Block";
        area->hintBlockTemplate = "Test/Ghost";
        area->boardContainer = &container;
        area->OnLevelCompleted.push_back([this] { ++completions; });
        area->Initialize();
        level = LevelData::FromText(kLevel, "pack", 0);
        // SetupLevel takes this very object, and the tests see each move through it, so it has to
        // live as long as the area uses it.
        save = LevelSaveData(*level);
        frame();
        Canvas::refreshAll();
        area->SetupLevel(*level, save);
    }
    // Members are destroyed in reverse order, which would take the save and the level before the
    // world. Resetting the world here ends the area while both still exist.
    ~BlocksBoardTest() override {
        world.reset();
        Input::reset();
    }
    // The clock and the world advance by the same 0.02 seconds, so code that reads the time and
    // code that takes the frame's length agree.
    void frame() {
        clock->advance(0.02);
        world->frame(0.02f);
    }
    // Thirty frames are 0.6 seconds, time for a released or undone block to reach its cell.
    void settle() {
        for (int i = 0; i < 30; ++i)
            frame();
    }
    /// The screen point of a point of the board, from its lower-left corner.
    Vec2 screen(Vec2 board) const { return area->boardContainer->localToScreen(board - Vec2{320, 320}, *camera); }
    /// The middle of a cell.
    Vec2 cell(int x, int y) const { return {10 + kStep * static_cast<float>(x) + 47.5f, 10 + kStep * y + 47.5f}; }
    /// Presses at `from`, drags by `by` in steps of at most 20 units, and releases there.
    void drag(Vec2 from, Vec2 by, int pointer = 0) {
        area->OnPointerDown(pointer, screen(from), camera);
        const float length = std::max(std::abs(by.x), std::abs(by.y));
        // The longer axis decides: 210 units give ceil(10.5) = 11 steps. At least one step keeps
        // the division below valid when nothing is dragged.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 20)));
        for (int i = 1; i <= steps; ++i)
            area->OnDrag(pointer, screen(from + by * (static_cast<float>(i) / static_cast<float>(steps))), camera);
        area->OnPointerUp(pointer, screen(from + by), camera);
    }
    // Where the block is drawn, which may lag behind its saved cell until settle() has run.
    Vec2 view(int block) const {
        return area->BlockObjects()[static_cast<std::size_t>(block)].block->RectT().anchoredPosition();
    }
    // The saved cell of the block's lower-left end, already changed when a release or an undo
    // returns.
    Pos at(int block) const { return save.blockPositions[static_cast<std::size_t>(block)]; }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<World> world = std::make_unique<World>();
    Camera* camera = nullptr;
    GameArea* area = nullptr;
    std::unique_ptr<LevelData> level;
    LevelSaveData save;
    int completions = 0;
};

TEST_F(BlocksBoardTest, LaysOutTheLevelByTheCellFormula) {
    ASSERT_EQ(area->BlockObjects().size(), 3u);
    EXPECT_EQ(area->GridCellSize(), (Vec2{95, 95}));
    EXPECT_EQ(view(1), (Vec2{10 + 2 * kStep, 10 + 3 * kStep}));
    // Two cells and the gap between them: 95 + 10 + 95 = 200.
    EXPECT_EQ(area->BlockObjects()[1].block->RectT().size(), (Vec2{95, 200}));
    EXPECT_EQ(area->BlockObjects()[0].block->RectT().size(), (Vec2{200, 95}));
    EXPECT_TRUE(area->BlockObjects()[0].block->object().find("Key")->activeSelf());
    EXPECT_FALSE(area->BlockObjects()[1].block->object().find("Key")->activeSelf());
    // The border leaves a gap at the key block's row, also after it moved.
    const auto& points = area->boardContainer->object().find("border")->get<UILine>()->LinePoints();
    ASSERT_EQ(points.size(), 6u);
    // The key block's row covers 325 to 420. The border's open ends lie one gap further out on
    // each side, at 430 and 315.
    EXPECT_EQ(points.front(), (Vec2{640, 10 + 4 * kStep}));
    EXPECT_EQ(points.back(), (Vec2{640, 3 * kStep}));
}

TEST_F(BlocksBoardTest, ABlockStopsFlushAgainstAnotherHoweverFarThePointerGoes) {
    // The lying block fills row 0 of column 2, so the upright one can go no lower than row 1, a
    // height of 115, even with the pointer 600 units down.
    drag(cell(2, 3), {0, -600});
    EXPECT_EQ(view(1), (Vec2{10 + 2 * kStep, 10 + kStep})) << "stopped above the lying block";
    EXPECT_EQ(at(1), (Pos{2, 1}));
    EXPECT_EQ(save.movesMade, 1);
    // Dragged back it is free again, and the key block cannot pass through it meanwhile.
    drag(cell(2, 2), {0, kStep});
    EXPECT_EQ(at(1), (Pos{2, 2}));
    EXPECT_EQ(save.movesMade, 1) << "the same block again is no new move";
    // The upright block now covers rows 2 and 3, so it still closes column 2 to the key block,
    // which already fills columns 0 and 1.
    drag(cell(0, 3), {600, 0});
    EXPECT_EQ(at(0), (Pos{0, 3}));
}

TEST_F(BlocksBoardTest, AReleaseSnapsToTheNearestCellAndHalfWayRoundsUp) {
    // 51.5 of 105 units is just under half a step, so the block falls back to row 3.
    drag(cell(2, 3), {0, kStep / 2 - 1});
    EXPECT_EQ(at(1), (Pos{2, 3}));
    EXPECT_EQ(save.movesMade, 0) << "released in its own cell: nothing counted";
    EXPECT_TRUE(save.undos.empty());
    settle();
    EXPECT_EQ(view(1), (Vec2{10 + 2 * kStep, 10 + 3 * kStep}));
    // 52.5 of 105 is exactly half, which goes to the higher row. Row 4 is the last that fits, as
    // the block then fills rows 4 and 5.
    drag(cell(2, 3), {0, kStep / 2});
    EXPECT_EQ(at(1), (Pos{2, 4}));
    settle();
    EXPECT_EQ(view(1), (Vec2{10 + 2 * kStep, 10 + 4 * kStep}));
}

TEST_F(BlocksBoardTest, UndoSlidesTheBlockBackButWaitsForTheDragToEnd) {
    drag(cell(2, 3), {0, -2 * kStep});
    drag(cell(0, 3), {kStep, 0});
    ASSERT_EQ(save.movesMade, 2);
    // A second block pressed while one is dragged: neither undo nor reset touches the board.
    area->OnPointerDown(0, screen(cell(1, 3)), camera);
    area->UndoLastMove();
    area->ResetActiveGame();
    EXPECT_EQ(at(0), (Pos{1, 3}));
    EXPECT_EQ(save.movesMade, 2);
    area->OnPointerUp(0, screen(cell(1, 3)), camera);
    // With the pointer up the undo works: the key block returns from column 1 to 0 and the count
    // from 2 to 1, in the save at once and in the view after the slide.
    area->UndoLastMove();
    EXPECT_EQ(at(0), (Pos{0, 3}));
    EXPECT_EQ(save.movesMade, 1);
    settle();
    EXPECT_EQ(view(0), (Vec2{10, 10 + 3 * kStep}));
    area->ResetActiveGame();
    EXPECT_EQ(at(1), (Pos{2, 3}));
    EXPECT_EQ(save.movesMade, 0);
}

TEST_F(BlocksBoardTest, TheKeyBlockInTheExitColumnCompletesAndLaterInputIsIgnored) {
    drag(cell(2, 3), {0, -2 * kStep});
    // The key block is two cells long. From column 3 it covers 3 and 4; only from column 4 does it
    // reach the last column, 5.
    drag(cell(0, 3), {3 * kStep, 0});
    EXPECT_EQ(at(0), (Pos{3, 3}));
    EXPECT_EQ(completions, 0) << "one cell short of the exit";
    drag(cell(3, 3), {kStep, 0});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(area->HasLevel());
    // This press lands on the upright block, which has free room above. It stays because the area
    // holds no level any more.
    drag(cell(2, 1), {0, kStep});
    EXPECT_EQ(save.blockPositions[1], (Pos{2, 1}));
    settle();
    EXPECT_GT(view(0).x, 640) << "slid out through the gap";
}

TEST_F(BlocksBoardTest, AHintLeadsThroughTheSolutionAndOnlyItsBlockMoves) {
    drag(cell(2, 3), {0, kStep});
    save.hintUsed = true;
    area->DisplayHint();
    EXPECT_EQ(at(1), (Pos{2, 3})) << "the hint starts the level again";
    Block* ghost = area->HintBlock();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->object().activeSelf());
    // The ghost stands at the target of the solution's first move, cell (2, 1).
    EXPECT_EQ(ghost->RectT().anchoredPosition(), (Vec2{10 + 2 * kStep, 10 + kStep}));
    const RectTransform& arrow = *area->BlockObjects()[1].block->hintDirArrow;
    EXPECT_TRUE(arrow.object().activeSelf());
    EXPECT_EQ(arrow.transform().localRotation(), 270) << "pointing down";

    drag(cell(1, 3), {-kStep, 0});
    // The key block is at the left edge and could not have moved anyway, but the lying block has
    // free cells to its right, so here only the hint holds it back.
    drag(cell(3, 0), {kStep, 0});
    EXPECT_EQ(save.movesMade, 0) << "only the hinted block may be taken";
    drag(cell(2, 3), {0, -kStep});
    EXPECT_EQ(save.movesMade, 1) << "dropped beside the ghost: a move, and the ghost stays";
    EXPECT_EQ(save.nextHintMoveIndex, 0);
    area->UndoLastMove();
    EXPECT_EQ(at(1), (Pos{2, 2})) << "no undo with a hint";
    // The second step reaches the ghost's cell. The hint index goes to 1 and the ghost to the key
    // block's target, (4, 3).
    drag(cell(2, 2), {0, -kStep});
    EXPECT_EQ(save.nextHintMoveIndex, 1);
    EXPECT_FALSE(arrow.object().activeSelf());
    EXPECT_EQ(ghost->RectT().anchoredPosition(), (Vec2{10 + 4 * kStep, 10 + 3 * kStep}));
    drag(cell(0, 3), {4 * kStep, 0});
    EXPECT_EQ(completions, 1);
}

TEST_F(BlocksBoardTest, ALyingBlockSlidesAlongItsOwnRowWhateverTheCellsFloatSize) {
    // At this size the second row's height, read back from the view, floors to the first row, where a block lies.
    area->boardContainer->setSize({719, 719});
    // The key block lies in row 1 and the other block in row 0 from column 2. Measured against row
    // 0, the key block would be stopped where it starts.
    auto wide = LevelData::FromText("t;6;2;0;1;2;false;2;0;2;false;1;0;4;1", "pack", 1);
    LevelSaveData state(*wide);
    area->SetupLevel(*wide, state);
    // Half the new size, because localToScreen counts from the container's centre while block
    // positions count from its corner. The fixture's screen() is fixed to 320 and does not fit
    // here.
    const Vec2 half{359.5f, 359.5f};
    const Vec2 press = area->BlockObjects()[0].block->RectT().anchoredPosition() + Vec2{50, 50};
    area->OnPointerDown(0, area->boardContainer->localToScreen(press - half, *camera), camera);
    for (int i = 1; i <= 30; ++i)
        area->OnDrag(0, area->boardContainer->localToScreen(press + Vec2{20.0f * i, 0} - half, *camera), camera);
    area->OnPointerUp(0, area->boardContainer->localToScreen(press + Vec2{600, 0} - half, *camera), camera);
    EXPECT_EQ(state.blockPositions[0], (Pos{4, 1}));
    EXPECT_EQ(completions, 1);
}

TEST(GridImageTest, DrawsALineThroughEveryInnerGapAndNoneForASingleCell) {
    std::unique_ptr<World> world = std::make_unique<World>();
    Object& canvas = Object::create("Canvas");
    canvas.add<Canvas>();
    RectTransform& rect = RectTransform::create("Grid", &canvas);
    rect.setSize({640, 640});
    auto& grid = rect.object().add<GridImage>();
    grid.SetPadding(10);
    grid.SetThickness(4);
    UiMesh mesh;
    grid.SetGridSize(1);
    grid.buildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    grid.SetGridSize(6);
    grid.buildMesh(mesh);
    // Six cells a side have five inner gaps each way, so ten lines of four vertices and six
    // indices. The earlier call added nothing to the same mesh.
    ASSERT_EQ(mesh.vertices.size(), 40u);
    EXPECT_EQ(mesh.indices.size(), 60u);
    // The first upright line runs through the gap between the first two columns: x = 110, less the pivot's 320.
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 110 - 2 - 320);
    EXPECT_FLOAT_EQ(mesh.vertices[3].position.y, 320);
}

} // namespace
} // namespace tw::Vel::Brambleslide
