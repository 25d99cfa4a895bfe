/*
 * Drives the line board through the pointer calls a player's finger would cause and checks the
 * cells, joins, move count and completion events that follow. The fixture builds a small world
 * with the managers, a camera and a canvas, then sets up the grid with a fixed level and a save
 * record that the tests read back. Cells are turned into screen points through the camera, so a
 * drag runs through the grid's own mapping from pointer to cell. Time stands on a manual clock and
 * moves just when a test runs a frame.
 */
#include "minigames/lines/GameGrid.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::WL::Wickerlace {
namespace {

/// A 4 x 4 board: line 0 along row 0, line 1 along row 1, line 2 a hook through rows 2 and 3.
constexpr const char* kLevel = "T1\n"
                               R"({"rows":4,"cols":4,"cells":[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]],)"
                               R"("line_coords":[[0,0,0,1,0,2,0,3],[1,0,1,1,1,2,1,3],)"
                               R"([2,0,2,1,2,2,2,3,3,3,3,2,3,1,3,0]]})";

using Cells = std::vector<CellPosWickerlace>;

// GoogleTest builds a new fixture for each test, so no line, move or record carries over from one
// board to the next.
class BoardTest : public ::testing::Test {
protected:
    BoardTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        // The template table outlives a single fixture, so the cell template is registered once
        // per process. The lambda captures nothing of the fixture and stays valid after the first
        // test is gone.
        static const bool templates = [] {
            Templates::add("Test/GridCell", [](Object& root) {
                RectTransform::of(root).setSize({100, 100});
                root.add<GridCellWickerlace>();
            });
            return true;
        }();
        (void)templates;
        Object& framework = Object::create("Framework");
        events = &framework.add<GameEventManagerWickerlace>();
        framework.add<SoundManagerWickerlace>();
        Object& eye = Object::create("Camera");
        eye.setTag("MainCamera");
        camera = &eye.add<Camera>();
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        RectTransform& container = RectTransform::create("Grid", &canvas);
        container.setSize({400, 400});
        grid = &container.object().add<GameGridWickerlace>();
        grid->gridContainer = &container;
        grid->gridCellTemplate = "Test/GridCell";
        grid->Initialize();
        // The handler holds this fixture's pointer and reads the move count as an int;
        // std::any_cast throws if the event carries another type.
        events->RegisterEventHandler(GameEventManagerWickerlace::kActiveLevelCompleted,
                                     [this](const std::string&, const minigame::EventData& data) {
                                         completions.push_back(std::any_cast<int>(data[0]));
                                     });
        level = LevelDataWickerlace::FromText(kLevel, "pack", 0);
        // One frame and a canvas refresh run before SetupLevel, so the board is set up on a canvas
        // that has been through a layout pass.
        frame();
        Canvas::refreshAll();
        grid->SetupLevel(*level, record);
    }
    ~BoardTest() override {
        // Members would otherwise be destroyed in reverse order, level and record before the
        // world. Dropping the world first means the grid never outlives the data it was set up
        // with.
        world.reset();
        Input::reset();
    }
    void frame() {
        clock->advance(0.02);
        world->frame(0.02f);
    }
    // Goes from a cell to its centre in the container's local space and on to screen space, using
    // the same camera that the pointer calls receive.
    Vec2 at(int row, int col) const {
        return grid->gridContainer->localToScreen(grid->CellCenter({row, col}), *camera);
    }
    /// One pointer drawn through the cells, one step each.
    void draw(const Cells& path, int pointer = 0) {
        // The path must hold at least one cell. The first is the press, the later ones are drags,
        // and the release repeats the last point.
        grid->OnPointerDown(pointer, at(path.front().row, path.front().col), camera);
        for (std::size_t i = 1; i < path.size(); ++i)
            grid->OnDrag(pointer, at(path[i].row, path[i].col), camera);
        grid->OnPointerUp(pointer, at(path.back().row, path.back().col), camera);
    }
    // Keeps the order of the segments, so a comparison also checks from which end the line runs.
    // An unfinished line still lists its partner end last.
    Cells line(int index) const {
        Cells cells;
        for (const auto& cell : grid->PlacedLines()[static_cast<std::size_t>(index)].lineSegments)
            cells.push_back(cell->cellPos);
        return cells;
    }
    // Asked apart from the cells, because two ends that are neighbours on the board need not count
    // as joined.
    bool joined(int index) const { return grid->PlacedLines()[static_cast<std::size_t>(index)].IsJoined(); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<World> world = std::make_unique<World>();
    GameEventManagerWickerlace* events = nullptr;
    Camera* camera = nullptr;
    GameGridWickerlace* grid = nullptr;
    std::unique_ptr<LevelDataWickerlace> level;
    LevelSaveDataWickerlace record;
    std::vector<int> completions;
};

TEST_F(BoardTest, DrawingFromAnEndToItsPartnerJoinsTheLineAndCountsMovesPerLine) {
    // Dragging straight to the far end: the path steps cell by cell and stops beside the partner end.
    grid->OnPointerDown(0, at(0, 0), camera);
    grid->OnDrag(0, at(0, 3), camera);
    grid->OnPointerUp(0, at(0, 3), camera);
    EXPECT_EQ(line(0), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_TRUE(joined(0));
    EXPECT_EQ(grid->NumMoves(), 1);
    draw({{0, 3}, {0, 2}, {0, 1}, {0, 0}});
    EXPECT_EQ(grid->NumMoves(), 1) << "the same line again, even reversed, is no new move";
    draw({{1, 0}, {1, 1}});
    EXPECT_EQ(grid->NumMoves(), 2);
    EXPECT_FALSE(joined(1));
    // The record follows the board after the release. Cell 1_2 is missing between the drawn head
    // 1_1 and the partner end 1_3, which is why the line is not joined.
    EXPECT_EQ(record.placedLineSegments->at(1), (Cells{{1, 0}, {1, 1}, {1, 3}}));

    // Releasing with the head beside the partner end joins it, wherever the pointer is.
    const Vec2 outside = grid->gridContainer->localToScreen({0, 400}, *camera);
    // The press lands on the head 1_1 rather than on an end, and drawing goes on from there
    // instead of starting anew.
    grid->OnPointerDown(0, at(1, 1), camera);
    grid->OnDrag(0, at(1, 2), camera);
    grid->OnDrag(0, outside, camera);
    grid->OnPointerUp(0, outside, camera);
    EXPECT_TRUE(joined(1));
    EXPECT_TRUE(completions.empty());
}

TEST_F(BoardTest, CrossingALineCutsItAtTheReleaseAndMovingBackRestoresIt) {
    draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    ASSERT_TRUE(joined(1));
    grid->OnPointerDown(0, at(2, 0), camera);
    grid->OnDrag(0, at(2, 1), camera);
    grid->OnDrag(0, at(1, 1), camera);
    EXPECT_TRUE(grid->PlacedLines()[1].lineSegments[1]->isCut);
    grid->OnDrag(0, at(2, 1), camera);
    EXPECT_FALSE(grid->PlacedLines()[1].lineSegments[1]->isCut) << "moving back brings the crossed line back";
    grid->OnDrag(0, at(1, 1), camera);
    grid->OnPointerUp(0, at(1, 1), camera);
    // The shorter side went: the rest hangs from the far end.
    EXPECT_EQ(line(1), (Cells{{1, 3}, {1, 2}, {1, 0}}));
    EXPECT_FALSE(joined(1));
    EXPECT_EQ(line(2).size(), 4u);
}

TEST_F(BoardTest, AnotherPointersReleaseDoesNotEndTheDrag) {
    grid->OnPointerDown(0, at(0, 0), camera);
    grid->OnDrag(0, at(0, 1), camera);
    grid->OnPointerDown(1, at(3, 3), camera);
    grid->OnPointerUp(1, at(3, 3), camera);
    EXPECT_TRUE(grid->IsPointerActive());
    grid->OnDrag(0, at(0, 3), camera);
    grid->OnPointerUp(0, at(0, 3), camera);
    EXPECT_TRUE(joined(0));
    EXPECT_EQ(grid->NumMoves(), 1);
}

TEST_F(BoardTest, UndoHasOneStepAndHintsComeBackAfterAReset) {
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    draw({{1, 0}, {1, 1}});
    grid->UndoLastMove();
    EXPECT_EQ(line(1), (Cells{{1, 0}, {1, 3}}));
    EXPECT_EQ(grid->NumMoves(), 1);
    EXPECT_TRUE(joined(0));
    grid->UndoLastMove();
    EXPECT_TRUE(joined(0)) << "undo has one step";

    grid->ShowHint();
    ASSERT_EQ(record.hintLineIndices.size(), 1u);
    const int hinted = record.hintLineIndices[0];
    EXPECT_NE(hinted, 0) << "a hint lays a line that is not joined";
    EXPECT_TRUE(joined(hinted));
    EXPECT_EQ(grid->NumMoves(), 2);
    grid->ResetBoard();
    EXPECT_FALSE(joined(0));
    // A reset clears drawn lines but keeps hinted ones, and the hint still counts as a move, so
    // the count is 1 and not 0.
    EXPECT_TRUE(joined(hinted));
    EXPECT_EQ(grid->NumMoves(), 1);
    EXPECT_FALSE(grid->IsAllowUndo());
}

TEST_F(BoardTest, TheLevelCompletesWhenEveryLineIsJoinedAndEveryCellCovered) {
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    // Joined the short way round: the ends of line 2 lie next to each other, no cell of rows 2 and 3 is covered.
    draw({{2, 0}, {3, 0}});
    EXPECT_TRUE(joined(2));
    // A frame passes before the list is read, so a completion sent late would show up here too.
    frame();
    EXPECT_TRUE(completions.empty());
    draw({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {3, 0}});
    frame();
    EXPECT_EQ(completions, std::vector<int>{3});
}

TEST_F(BoardTest, ASavedBoardIsRebuiltAndJoinsOnlyLinesWithInnerCells) {
    LevelSaveDataWickerlace saved;
    saved.placedLineSegments =
        std::vector<Cells>{{{0, 3}, {0, 2}, {0, 1}, {0, 0}}, {{1, 0}, {1, 1}, {1, 3}}, {{2, 0}, {3, 0}}};
    saved.numMoves = 4;
    grid->SetupLevel(*level, saved);
    EXPECT_TRUE(joined(0));
    EXPECT_EQ(line(0).front(), (CellPosWickerlace{0, 3}));
    EXPECT_FALSE(joined(1));
    // The ends 2_0 and 3_0 are neighbours, yet a saved line of two cells has no inner cell and so
    // is read as not joined. The same pair drawn by hand does join.
    EXPECT_FALSE(joined(2));
    EXPECT_EQ(grid->NumMoves(), 4);

    std::vector<std::string> logged;
    const int sink = log::addSink([&](LogLevel, std::string_view text) { logged.emplace_back(text); });
    GameGridWickerlace::PrintLines(nullptr);
    GameGridWickerlace::PrintLines(&*saved.placedLineSegments);
    grid->PrintPlacedLines();
    // The sink writes into a local vector, so it is taken out before the checks; a failing ASSERT
    // returns at once and would leave it pointing at a dead vector.
    log::removeSink(sink);
    ASSERT_EQ(logged.size(), 2u) << "a missing list writes nothing";
    // The layout is a heading, then one row per line with its index and its cells as row_column. A
    // search is used, so text around that part does not matter.
    EXPECT_NE(logged[0].find("Cell positions\n0 : 0_3, 0_2, 0_1, 0_0\n1 : 1_0, 1_1, 1_3\n2 : 2_0, 3_0"),
              std::string::npos);
    EXPECT_NE(logged[1].find("placed Lines\n0 : 0_3, 0_2, 0_1, 0_0\n1 : 1_0, 1_1, 1_3\n2 : 2_0, 3_0"),
              std::string::npos);
}

} // namespace
} // namespace tw::WL::Wickerlace
