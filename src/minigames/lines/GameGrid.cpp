/*
 * Lays out the line puzzle's board, turns pointer input into lines and keeps moves, hints and
 * undo. `m_placedLines` is the truth: each line is an ordered list with its two fixed ends at
 * front and back and the drawn cells between them. The `lineCell` pointers in `m_grid` are derived
 * from it and rebuilt by `DrawLines`, so lookups through the grid show the board as last drawn.
 * `SetupLevel` has to run before play; after that a drag edits the lists, and the release settles
 * cuts, the save record and the undo snapshot.
 */
#include "minigames/lines/GameGrid.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Camera.h"
#include "framework/GameSnd.h"
#include "services/vqStageLogMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::WL::Wickerlace {
namespace {

/// Cell views made when the board wakes; the pool grows as boards grow.
constexpr int kInitialCellViews = 9;
/// The alpha of the cursor that follows the finger.
constexpr float kCursorAlpha = 0.5f;

/// "\n2 : 0_0, 0_1" for line 2 on those cells.
std::string PrintLine(int lineIndex, const std::vector<CellPosWickerlace>& cells) {
    std::string line = fmt::format("\n{} : ", lineIndex);
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? ", " : "") + cells[i].ToString();
    return line;
}

void show(const Handle<Image>& image, bool visible) {
    if (Image* shown = image.get())
        shown->object().setActive(visible);
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

// --- The cell view ---------------------------------------------------------------------------------------------

std::array<Image*, 15> GridCellWickerlace::AllLineSegements() const {
    // Entries may be null, so callers test each one. The end mark and the placed tint are left
    // out, which is why `SetColor` does not recolour them and `ClearLineSegment` hides them
    // separately.
    return {endUnConnected.get(),    endTop.get(),           endBottom.get(),          endLeft.get(),
            endRight.get(),          straightVertical.get(), straightHorizontal.get(), unconnectedTop.get(),
            unconnectedBottom.get(), unconnectedLeft.get(),  unconnectedRight.get(),   cornerTopLeft.get(),
            cornerTopRight.get(),    cornerBottomLeft.get(), cornerBottomRight.get()};
}

// A side that faces a blank gets a border, and a side shared with another cell gets a thin line,
// never both. A corner needs both of its sides to be blank. A blank cell shows none of these.
void GridCellWickerlace::Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank,
                               bool rightBlank) {
    show(background, !isBlank);
    show(block, isBlock);
    show(hint, false);
    show(topBorder, !isBlank && topBlank);
    show(bottomBorder, !isBlank && bottomBlank);
    show(leftBorder, !isBlank && leftBlank);
    show(rightBorder, !isBlank && rightBlank);
    show(topLine, !isBlank && !topBlank);
    show(bottomLine, !isBlank && !bottomBlank);
    show(leftLine, !isBlank && !leftBlank);
    show(rightLine, !isBlank && !rightBlank);
    show(topLeftCorner, !isBlank && topBlank && leftBlank);
    show(topRightCorner, !isBlank && topBlank && rightBlank);
    show(bottomLeftCorner, !isBlank && bottomBlank && leftBlank);
    show(bottomRightCorner, !isBlank && bottomBlank && rightBlank);
}

// Picks the images from the sides on which the line continues. An inner cell with top and left
// shows only the top-left corner, with top alone the loose top stub, and with no side nothing at
// all. An end with no side shows its unconnected image instead.
void GridCellWickerlace::SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right) {
    const bool none = !top && !bottom && !left && !right;
    const int count = top + bottom + left + right;
    show(endUnConnected, isLineEnd && none);
    show(endTop, isLineEnd && top);
    show(endBottom, isLineEnd && bottom);
    show(endLeft, isLineEnd && left);
    show(endRight, isLineEnd && right);
    show(endMark, isLineEnd);
    show(straightVertical, !isLineEnd && top && bottom);
    show(straightHorizontal, !isLineEnd && left && right);
    show(unconnectedTop, !isLineEnd && top && count == 1);
    show(unconnectedBottom, !isLineEnd && bottom && count == 1);
    show(unconnectedLeft, !isLineEnd && left && count == 1);
    show(unconnectedRight, !isLineEnd && right && count == 1);
    show(cornerTopLeft, !isLineEnd && top && left);
    show(cornerTopRight, !isLineEnd && top && right);
    show(cornerBottomLeft, !isLineEnd && bottom && left);
    show(cornerBottomRight, !isLineEnd && bottom && right);
}

void GridCellWickerlace::SetColor(const Color& color) {
    activeColor = color;
    for (Image* image : AllLineSegements())
        if (image)
            image->color = color;
}

void GridCellWickerlace::SetEndMark(const std::string& sprite) {
    if (Image* mark = endMark.get())
        mark->sprite = Sprite::find(sprite);
}

void GridCellWickerlace::SetPlaced(const Color& placedColor) {
    Image* image = placed.get();
    if (!image)
        return;
    image->object().setActive(true);
    // Only the tint changes; the image keeps its own alpha, so its strength stays as it was set on
    // the view.
    image->color = {placedColor.r, placedColor.g, placedColor.b, image->color.a};
}

void GridCellWickerlace::SetHint(bool isShownForHint) {
    show(hint, isShownForHint);
}

// The hint image is not touched here, so a hint mark survives the full clear that comes before
// every redraw.
void GridCellWickerlace::ClearLineSegment() {
    for (Image* image : AllLineSegements())
        if (image)
            image->object().setActive(false);
    show(endMark, false);
    show(placed, false);
}

// --- A line ----------------------------------------------------------------------------------------------------

void GameGridWickerlace::PlacedLine::InsertLineSegment(int index, LineCellPtr lineCell) {
    // The map is filled first, because the next statement moves the pointer out of `lineCell`.
    // Ends are put into the list directly and not through this method, so the map knows inner
    // cells only.
    lineSegmentMapping[lineCell->cellPos] = lineCell;
    lineSegments.insert(lineSegments.begin() + index, std::move(lineCell));
    hasChanged = true;
}

void GameGridWickerlace::PlacedLine::RemoveLineSegmentAt(int index) {
    const LineCellPtr& removed = lineSegments[static_cast<std::size_t>(index)];
    // The map entry goes only if it still points to this very segment, since a later insert on the
    // same cell may have replaced it. The reference `removed` is valid only until the erase from
    // the list below.
    if (const auto found = lineSegmentMapping.find(removed->cellPos);
        found != lineSegmentMapping.end() && found->second == removed)
        lineSegmentMapping.erase(found);
    lineSegments.erase(lineSegments.begin() + index);
    hasChanged = true;
}

void GameGridWickerlace::PlacedLine::RemoveLineSegmentRange(int startIndex, int length) {
    // The index stays put because later cells move down after each removal. Start 1 and length 2
    // on a list of four leave just the first and the last.
    for (int i = 0; i < length && startIndex < Count(); ++i)
        RemoveLineSegmentAt(startIndex);
}

void GameGridWickerlace::PlacedLine::Clear() {
    // The two ends stay in the list, since the rest of the code relies on a front and a back being
    // there. A list of two has nothing between them to remove.
    if (Count() > 2)
        RemoveLineSegmentRange(1, Count() - 2);
    EndCell1().isEndConnected = false;
    EndCell2().isEndConnected = false;
}

// --- Set-up ----------------------------------------------------------------------------------------------------

void GameGridWickerlace::Initialize() {
    RectTransform* container = gridContainer.get();
    if (!container)
        return;
    m_gridCellPool = std::make_unique<ObjectPoolWickerlace>(gridCellTemplate, kInitialCellViews, container->object(),
                                                            ObjectPoolWickerlace::PoolBehaviour::ActiveState);
}

// Keeps pointers to both arguments, so they must outlive their use by the board. The order
// matters: old views go back to the pool before new ones are taken, the grid must exist before
// `SetupLines` looks up end cells, and the drawing fills the grid's line pointers last.
void GameGridWickerlace::SetupLevel(LevelDataWickerlace& levelData, LevelSaveDataWickerlace& levelSaveData) {
    if (m_gridCellPool)
        m_gridCellPool->ReturnAllObjectsToPool();
    m_lastChangedLineIndex = -1;
    m_activeLineIndex = -1;
    m_isPointerActive = false;
    m_drawState = DrawState::None;
    m_lastCellPos.reset();
    if (Image* cursor = cursorImage.get())
        cursor->object().setActive(false);
    m_currentLevelData = &levelData;
    m_currentLevelSaveData = &levelSaveData;
    SetupGrid();
    SetupLines();
    // A level with a record gets its drawn lines back. Otherwise the record starts as the bare
    // pair of ends for each line, so the first release has something to compare with.
    if (levelSaveData.placedLineSegments)
        CreateLineCells(*levelSaveData.placedLineSegments);
    else
        levelSaveData.placedLineSegments = GetPlacedLineSegmentCellPositions();
    DrawLines();
    SetNumMoves(levelSaveData.numMoves);
    UpdateFillText();
    UpdateLinesText();
}

void GameGridWickerlace::SetupGrid() {
    m_grid.clear();
    RectTransform* container = gridContainer.get();
    if (!container || !m_gridCellPool)
        return;
    LevelDataWickerlace& level = *m_currentLevelData;
    const int rows = level.GridRows(), cols = level.GridCols();
    if (rows <= 0 || cols <= 0)
        return;
    // Cells are square, so the tighter direction decides. A container of 600 by 800 with 5 columns
    // and 8 rows gives min(120, 100) = 100, and the board takes 500 by 800.
    const float size =
        std::min(container->width() / static_cast<float>(cols), container->height() / static_cast<float>(rows));
    m_currentCellSize = size;
    const float boardWidth = size * static_cast<float>(cols), boardHeight = size * static_cast<float>(rows);
    const auto& kinds = level.GridCells();
    const auto kind = [&](int row, int col) { return kinds[row][col]; };
    for (int row = 0; row < rows; ++row) {
        std::vector<Cell>& cells = m_grid.emplace_back();
        for (int col = 0; col < cols; ++col) {
            Object& view = m_gridCellPool->GetObject(container->object());
            RectTransform& rect = RectTransform::of(view);
            const float own = std::max(rect.width(), rect.height());
            // Scales the view so that its longer side fills the cell: a view of 200 in a cell of
            // 100 gets 0.5. A view without size keeps scale 1, which avoids a division by zero.
            view.transform().setLocalScale(own > 0 ? size / own : 1);
            // Offsets are taken from the board's centre, with row 0 at the top. With 3 by 3 cells
            // of 100, cell (0, 0) lands at (-100, 100) and cell (1, 1) at (0, 0).
            rect.setAnchoredPosition({size * 0.5f + size * static_cast<float>(col) - boardWidth * 0.5f,
                                      boardHeight * 0.5f - size * static_cast<float>(row) - size * 0.5f});
            // The board's edge counts as blank, so it gets a border. The edge test comes first in
            // each condition and keeps the neighbour lookup inside the table.
            const bool topBlank = row == 0 || kind(row - 1, col) == LevelDataWickerlace::kBlank;
            const bool bottomBlank = row == rows - 1 || kind(row + 1, col) == LevelDataWickerlace::kBlank;
            const bool leftBlank = col == 0 || kind(row, col - 1) == LevelDataWickerlace::kBlank;
            const bool rightBlank = col == cols - 1 || kind(row, col + 1) == LevelDataWickerlace::kBlank;
            auto* cellView = view.get<GridCellWickerlace>();
            if (cellView)
                cellView->Setup(kind(row, col) == LevelDataWickerlace::kBlank,
                                kind(row, col) == LevelDataWickerlace::kBlock, topBlank, bottomBlank, leftBlank,
                                rightBlank);
            // An entry is added even if the object has no cell view, so grid indices keep matching
            // the level's rows and columns.
            cells.push_back({cellView, nullptr});
            // Views are reused between levels, so one may still show the line pieces of an earlier
            // board.
            ClearLineSegment(cells.back());
        }
    }
    // The cursor draws over the cells.
    if (Image* cursor = cursorImage.get())
        cursor->object().setAsLastSibling();
}

// Gives each line its two ends only, taken from the first and last cell of its solution path; a
// path must therefore not be empty. Inner cells come later from the record, the player or a hint.
void GameGridWickerlace::SetupLines() {
    m_placedLines.clear();
    m_totalBlankCells = 0;
    const LinePaths& paths = m_currentLevelData->LinePositions();
    const auto& hints = m_currentLevelSaveData->hintLineIndices;
    for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
        const auto& path = paths[static_cast<std::size_t>(i)];
        PlacedLine line;
        line.lineIndex = i;
        line.lineSegments.push_back(std::make_shared<LineCell>(LineCell{path.front(), i, true}));
        line.lineSegments.push_back(std::make_shared<LineCell>(LineCell{path.back(), i, true}));
        // Counts the cells between the ends, the ones the player has to fill: a path of five cells
        // adds three. `UpdateFillText` divides by this sum.
        m_totalBlankCells += static_cast<int>(path.size()) - 2;
        // Hint marks are restored from the record, so a line hinted in an earlier visit is marked
        // again.
        const bool hinted = std::find(hints.begin(), hints.end(), i) != hints.end();
        for (const auto& end : {path.front(), path.back()})
            if (GridCellWickerlace* view = CellAt(end).gridCell.get())
                view->SetHint(hinted);
        m_placedLines.push_back(std::move(line));
    }
}

// Rebuilds the drawn lines from saved lists, for a loaded level and for undo. Lists are matched to
// lines by index; lines beyond the end of `lists` keep what they have.
void GameGridWickerlace::CreateLineCells(const LinePaths& lists) {
    for (std::size_t i = 0; i < m_placedLines.size() && i < lists.size(); ++i) {
        PlacedLine& line = m_placedLines[i];
        const auto& positions = lists[i];
        line.Clear();
        // A line may have been saved starting from either end. The ends are swapped when the saved
        // list begins at the other one, so that the cells go in from the right side.
        if (!positions.empty() && !(line.EndCell1().cellPos == positions.front()))
            std::swap(line.lineSegments.front(), line.lineSegments.back());
        // The first and last positions are the ends, already in the list. Inserting at k puts each
        // cell just before the back end: for five positions k runs from 1 to 3 and the list grows
        // from two entries to five.
        for (int k = 1; k + 1 < static_cast<int>(positions.size()); ++k)
            line.InsertLineSegment(
                k, std::make_shared<LineCell>(LineCell{positions[static_cast<std::size_t>(k)], line.lineIndex}));
        const bool inner = line.Count() > 2;
        line.EndCell1().isEndConnected = inner;
        // The far end is saved as the last position even when the line never reached it, so being
        // last proves nothing. It counts as connected only if the last inner cell is its
        // neighbour.
        line.EndCell2().isEndConnected =
            inner && AreCellsAdjacent(line.EndCell2().cellPos, line.lineSegments[line.Count() - 2]->cellPos);
    }
}

// Lists both ends as well as the cells between them. In an unfinished line the last two positions
// may therefore lie far apart.
LinePaths GameGridWickerlace::GetPlacedLineSegmentCellPositions() const {
    LinePaths positions;
    for (const PlacedLine& line : m_placedLines) {
        std::vector<CellPosWickerlace>& cells = positions.emplace_back();
        for (const LineCellPtr& cell : line.lineSegments)
            cells.push_back(cell->cellPos);
    }
    return positions;
}

// --- The pointer -----------------------------------------------------------------------------------------------

bool GameGridWickerlace::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Drag;
}

void GameGridWickerlace::pointerDown(PointerData& data) {
    OnPointerDown(data.id, data.position, data.camera.get());
}

void GameGridWickerlace::drag(PointerData& data) {
    OnDrag(data.id, data.position, data.camera.get());
}

void GameGridWickerlace::pointerUp(PointerData& data) {
    OnPointerUp(data.id, data.position, data.camera.get());
}

GameGridWickerlace::PlacedLine* GameGridWickerlace::ActivePlacedLine() {
    // An index of -1 means that no line is being drawn, and the callers take the null as that
    // answer.
    if (m_activeLineIndex < 0 || m_activeLineIndex >= static_cast<int>(m_placedLines.size()))
        return nullptr;
    return &m_placedLines[static_cast<std::size_t>(m_activeLineIndex)];
}

void GameGridWickerlace::OnPointerDown(int pointerId, Vec2 screenPosition, Camera* camera) {
    // One pointer at a time: while a press is held, a second finger is ignored.
    if (m_isPointerActive || m_grid.empty())
        return;
    // Set even if the press then hits no line. The board counts as held until the release, and
    // hint, undo and reset do nothing until then.
    m_isPointerActive = true;
    m_activePointerId = pointerId;
    // This call is what chooses the active line, so the line can be looked up only after it.
    HandleNewMousePosition(screenPosition, camera);
    PlacedLine* line = ActivePlacedLine();
    if (!line)
        return;
    if (Image* cursor = cursorImage.get()) {
        Color color = GetLineColor(m_activeLineIndex);
        color.a = kCursorAlpha;
        cursor->color = color;
        cursor->object().setActive(true);
        PositionCursor(screenPosition, camera);
    }
    if (line->HasChanged())
        if (SoundManagerWickerlace* sounds = SoundManagerWickerlace::Instance())
            sounds->Play("tile-placed", false, 0);
}

void GameGridWickerlace::OnDrag(int pointerId, Vec2 screenPosition, Camera* camera) {
    if (!m_isPointerActive || pointerId != m_activePointerId || !ActivePlacedLine())
        return;
    HandleNewMousePosition(screenPosition, camera);
    UpdateFillText();
    PositionCursor(screenPosition, camera);
    if (PlacedLine* line = ActivePlacedLine(); line && line->HasChanged())
        if (SoundManagerWickerlace* sounds = SoundManagerWickerlace::Instance())
            sounds->Play("tile-placed", false, 0);
}

void GameGridWickerlace::OnPointerUp(int pointerId, Vec2 /*screenPosition*/, Camera* /*camera*/) {
    // Another finger's release says nothing about the line being drawn: the followed pointer ends it.
    if (m_isPointerActive && pointerId != m_activePointerId)
        return;
    if (Image* cursor = cursorImage.get())
        cursor->object().setActive(false);
    // The press never took hold of a line, so there is nothing to compare or save, and only the
    // pointer state is reset.
    if (!m_isPointerActive || !ActivePlacedLine()) {
        m_lastCellPos.reset();
        m_isPointerActive = false;
        m_drawState = DrawState::None;
        m_activeLineIndex = -1;
        return;
    }
    // Turns the cuts previewed during the drag into real removals. It has to come before the new
    // snapshot, or the record would still hold the cut cells.
    ClearLineCuts();
    LevelSaveDataWickerlace& record = *m_currentLevelSaveData;
    // The record is not written during a drag, so it still holds the board as it was before the
    // press.
    const LinePaths before = record.placedLineSegments.value_or(LinePaths{});
    const LinePaths after = GetPlacedLineSegmentCellPositions();
    const auto active = static_cast<std::size_t>(m_activeLineIndex);
    const std::vector<CellPosWickerlace> none;
    if (CheckLineChanged(active < before.size() ? before[active] : none, after[active])) {
        record.placedLineSegments = after;
        m_currentLevelData->undoPlacedLineSegments = before;
        m_currentLevelData->undoNumMoves = record.numMoves;
        m_currentLevelData->undoLastChangedLineIndex = m_lastChangedLineIndex;
        m_isAllowUndoBtn = true;
        if (m_activeLineIndex != m_lastChangedLineIndex)
            SetNumMoves(record.numMoves + 1);
        m_lastChangedLineIndex = m_activeLineIndex;
    }
    // Runs while the active index is still set, because only the line just drawn may play the
    // joining sound.
    CheckForLineConnections();
    m_isPointerActive = false;
    m_drawState = DrawState::None;
    m_activeLineIndex = -1;
    m_lastCellPos.reset();
    // Drawn with no active line, so the line just finished gets its placed tint too. It also
    // refreshes the grid pointers that `CheckLevelComplete` reads next.
    DrawLines();
    if (CheckLevelComplete())
        if (auto* events = GameEventManagerWickerlace::Instance())
            events->SendEvent(GameEventManagerWickerlace::kActiveLevelCompleted, {record.numMoves});
    UpdateLinesText();
    UpdateFillText();
}

void GameGridWickerlace::HandleNewMousePosition(Vec2 screenPosition, Camera* camera) {
    if (const auto cell = GetCellPos(screenPosition, camera)) {
        // Movement inside the same cell changes nothing, so the edit and the redraw are both
        // skipped.
        if (m_lastCellPos && *m_lastCellPos == *cell)
            return;
        m_lastCellPos = cell;
        switch (m_drawState) {
        case DrawState::Active:
            HandleActiveDrawState(*cell);
            // Worked out after the edit, from the active line's new cells, and before the drawing
            // below, which leaves out cut segments.
            UpdateActiveLineCuts();
            break;
        case DrawState::None: HandleNoneDrawState(*cell); break;
        // The press began on a cell without a line, so moving on to a line does not pick it up.
        case DrawState::Disabled: break;
        }
    }
    DrawLines();
}

std::optional<CellPosWickerlace> GameGridWickerlace::GetCellPos(Vec2 screenPosition, Camera* camera) const {
    RectTransform* container = gridContainer.get();
    if (!container || !camera || m_currentCellSize <= 0 || m_grid.empty())
        return std::nullopt;
    const Vec2 local = container->screenToLocal(screenPosition, *camera);
    const int rows = static_cast<int>(m_grid.size()), cols = static_cast<int>(m_grid.front().size());
    // The inverse of the layout in `SetupGrid`. With 3 rows of 100, a local y of 100 gives
    // floor(-1 + 1.5) = row 0. `floor` is needed because a plain cast rounds towards zero and
    // would turn -0.5, a point just outside the board, into row 0.
    const int row = static_cast<int>(std::floor(-local.y / m_currentCellSize + static_cast<float>(rows) * 0.5f));
    const int col = static_cast<int>(std::floor(local.x / m_currentCellSize + static_cast<float>(cols) * 0.5f));
    if (row < 0 || row >= rows || col < 0 || col >= cols)
        return std::nullopt;
    return CellPosWickerlace{row, col};
}

// Centre of a cell as an offset from the middle of the board, matching `SetupGrid`: with 3 columns
// of 100, column 2 is at (2 + 0.5 - 1.5) * 100 = 100.
Vec2 GameGridWickerlace::CellCenter(const CellPosWickerlace& cell) const {
    const float rows = static_cast<float>(m_grid.size());
    const float cols = m_grid.empty() ? 0 : static_cast<float>(m_grid.front().size());
    return {(static_cast<float>(cell.col) + 0.5f - cols * 0.5f) * m_currentCellSize,
            (rows * 0.5f - static_cast<float>(cell.row) - 0.5f) * m_currentCellSize};
}

void GameGridWickerlace::PositionCursor(Vec2 screenPosition, Camera* camera) {
    RectTransform* container = gridContainer.get();
    Image* cursor = cursorImage.get();
    if (container && cursor && camera)
        cursor->rectTransform().setAnchoredPosition(container->screenToLocal(screenPosition, *camera));
}

void GameGridWickerlace::HandleNoneDrawState(const CellPosWickerlace& cell) {
    const LineCellPtr lineCell = CellAt(cell).lineCell;
    if (!lineCell) {
        m_drawState = DrawState::Disabled;
        return;
    }
    m_drawState = DrawState::Active;
    m_activeLineIndex = lineCell->lineIndex;
    PlacedLine& line = m_placedLines[static_cast<std::size_t>(m_activeLineIndex)];
    // Pressing an end starts its line afresh: the inner cells go, and the pressed end is moved to
    // the front, because a line grows from the front towards the back.
    if (lineCell->isEnd) {
        if (line.Count() >= 3)
            line.RemoveLineSegmentRange(1, line.Count() - 2);
        if (line.lineSegments.back() == lineCell)
            std::swap(line.lineSegments.front(), line.lineSegments.back());
        line.EndCell1().isEndConnected = true;
        line.EndCell2().isEndConnected = false;
    } else {
        // Pressing an inner cell shortens the line to that cell, and the drag carries on from
        // there.
        ClearUnconnectedOrShortestPath(lineCell, false);
    }
}

void GameGridWickerlace::HandleActiveDrawState(const CellPosWickerlace& cell) {
    PlacedLine* line = ActivePlacedLine();
    if (!line)
        return;
    const LineCellPtr lineCell = CellAt(cell).lineCell;
    // The finger is back on its own line, so the line is trimmed to that cell. The far end is
    // excluded, since reaching it completes the line.
    if (lineCell && lineCell->lineIndex == m_activeLineIndex && lineCell != line->lineSegments.back()) {
        // Cleared before the call, which turns a line round only while its far end is connected.
        // Here the start must stay at the front, because the finger is drawing from it.
        line->EndCell2().isEndConnected = false;
        ClearUnconnectedOrShortestPath(lineCell, false);
        return;
    }
    // Index `Count() - 2` is the last cell drawn, just before the far end. With only the two ends
    // in the list it is 0, the end from which the line starts.
    MoveToNextCellPos(line->lineSegments[static_cast<std::size_t>(line->Count() - 2)]->cellPos, cell,
                      m_activeLineIndex);
    line->EndCell2().isEndConnected =
        cell == line->EndCell2().cellPos &&
        AreCellsAdjacent(line->lineSegments[static_cast<std::size_t>(line->Count() - 2)]->cellPos, cell);
}

// The finger can skip cells between two events, so the gap is walked one cell at a time. The
// longer direction goes first, and columns win a tie: from (0, 0) to (1, 3) the path is (0, 1),
// (0, 2), (0, 3), (1, 3). Each step brings the target one cell closer, so the loop ends; if both
// directions are blocked, the line stops where it is.
void GameGridWickerlace::MoveToNextCellPos(CellPosWickerlace from, const CellPosWickerlace& to, int lineIndex) {
    PlacedLine& line = m_placedLines[static_cast<std::size_t>(lineIndex)];
    while (!(from == to)) {
        const int dRow = to.row - from.row, dCol = to.col - from.col;
        const bool rowOk = dRow != 0 && CanMove(from, sign(dRow), 0);
        const bool colOk = dCol != 0 && CanMove(from, 0, sign(dCol));
        CellPosWickerlace next = from;
        if (rowOk && (std::abs(dRow) > std::abs(dCol) || !colOk))
            next.row += sign(dRow);
        else if (colOk)
            next.col += sign(dCol);
        else
            return;
        const LineCellPtr lineCell = CellAt(next).lineCell;
        const auto owned = line.lineSegmentMapping.find(next);
        // Crossing its own path trims the line back to that cell instead of adding the cell twice.
        // Any other cell, even one held by another line, is inserted just before the far end.
        if (lineCell && lineCell->lineIndex == lineIndex && owned != line.lineSegmentMapping.end()) {
            ClearUnconnectedOrShortestPath(owned->second, false);
        } else {
            line.InsertLineSegment(line.Count() - 1, std::make_shared<LineCell>(LineCell{next, lineIndex}));
        }
        from = next;
    }
}

int GameGridWickerlace::KindAt(const CellPosWickerlace& pos) const {
    return m_currentLevelData->GridCells()[static_cast<std::size_t>(pos.row)][static_cast<std::size_t>(pos.col)];
}

// Blanks, blocks and the ends of lines stop a step, the active line's own far end included, so a
// walk towards that end halts beside it. Inner cells of other lines may be entered;
// `UpdateActiveLineCuts` deals with them. The bounds are tested first because `KindAt` does not
// check them.
bool GameGridWickerlace::CanMove(const CellPosWickerlace& from, int rowInc, int colInc) const {
    const CellPosWickerlace next{from.row + rowInc, from.col + colInc};
    if (next.row < 0 || next.row >= static_cast<int>(m_grid.size()) || next.col < 0 ||
        next.col >= static_cast<int>(m_grid.front().size()))
        return false;
    if (KindAt(next) != LevelDataWickerlace::kPlayable)
        return false;
    const LineCellPtr& lineCell = CellAt(next).lineCell;
    return !lineCell || !lineCell->isEnd;
}

bool GameGridWickerlace::AreCellsAdjacent(const CellPosWickerlace& a, const CellPosWickerlace& b) {
    // Exactly one step in one direction: (1, 1) and (1, 2) are neighbours, while (1, 1) and (2, 2)
    // give 2, and a cell compared with itself gives 0.
    return std::abs(a.row - b.row) + std::abs(a.col - b.col) == 1;
}

void GameGridWickerlace::ClearUnconnectedOrShortestPath(const LineCellPtr& lineCell, bool clearLineCellAlso) {
    PlacedLine& line = m_placedLines[static_cast<std::size_t>(lineCell->lineIndex)];
    const auto found = std::find(line.lineSegments.begin(), line.lineSegments.end(), lineCell);
    if (found == line.lineSegments.end())
        return;
    int k = static_cast<int>(found - line.lineSegments.begin());
    const int count = line.Count();
    // A line connected at its far end can be kept from either side, so the longer part stays. With
    // 7 cells and k = 2, 2 < 3 holds, the list is reversed and k becomes 4; only the cell at index
    // 5 is then removed, where three would have gone without the turn.
    if (line.EndCell2().isEndConnected && k < count / 2) {
        std::reverse(line.lineSegments.begin(), line.lineSegments.end());
        k = count - 1 - k;
    }
    // Comes after the reversal, since it must mark whichever end is now at the back.
    line.EndCell2().isEndConnected = false;
    // `at` does not advance, because each removal moves the next cell into its place. The bound
    // spares the far end. With `clearLineCellAlso` the given cell goes too, which a hint needs in
    // order to take it over.
    for (int at = clearLineCellAlso ? k : k + 1; at < line.Count() - 1;) {
        const CellPosWickerlace pos = line.lineSegments[static_cast<std::size_t>(at)]->cellPos;
        // The grid entry is emptied only if it still refers to this segment; another line may have
        // been drawn over the cell.
        if (CellAt(pos).lineCell == line.lineSegments[static_cast<std::size_t>(at)])
            CellAt(pos).lineCell = nullptr;
        line.RemoveLineSegmentAt(at);
    }
}

// Marks what the line being drawn would take from the others, without removing anything. The marks
// are computed afresh at each new cell, so a finger that backs off gives the other line its cells
// back.
void GameGridWickerlace::UpdateActiveLineCuts() {
    PlacedLine* active = ActivePlacedLine();
    if (!active)
        return;
    for (PlacedLine& line : m_placedLines) {
        if (&line == active)
            continue;
        const int n = line.Count();
        int first = -1, last = -1;
        for (int k = 1; k <= n - 2; ++k)
            if (active->lineSegmentMapping.contains(line.lineSegments[static_cast<std::size_t>(k)]->cellPos)) {
                if (first < 0)
                    first = k;
                last = k;
            }
        int from = 1, to = 0; // an empty range: nothing is cut
        if (first >= 0) {
            // A connected line keeps its longer remaining side. With n = 8 and crossings at 2 and
            // 3, 2 < 4 holds, so cells 1 to 3 are cut and 4 to 6 stay. A crossing at 5 alone fails
            // the test, so 5 and 6 are cut. A line with a loose far end keeps only the part at its
            // start.
            if (line.EndCell2().isEndConnected && first < n - 1 - last) {
                from = 1;
                to = last;
            } else {
                from = first;
                to = n - 2;
            }
        }
        // Writes the mark of every inner cell, so cuts left from an earlier finger position are
        // cleared as well.
        for (int k = 1; k <= n - 2; ++k)
            line.lineSegments[static_cast<std::size_t>(k)]->isCut = k >= from && k <= to;
    }
}

void GameGridWickerlace::ClearLineCuts() {
    for (PlacedLine& line : m_placedLines) {
        if (line.lineIndex == m_activeLineIndex)
            continue;
        bool removed = false, removedFirst = false;
        // `k` moves on only past a cell that stays, since a removal brings the next cell to the
        // same index.
        for (int k = 1; k < line.Count() - 1;) {
            if (line.lineSegments[static_cast<std::size_t>(k)]->isCut) {
                removed = true;
                removedFirst = removedFirst || k == 1;
                line.RemoveLineSegmentAt(k);
            } else {
                ++k;
            }
        }
        if (!removed)
            continue;
        // Only the two ends are left, so neither is connected to anything.
        if (line.Count() <= 2) {
            line.EndCell1().isEndConnected = false;
            line.EndCell2().isEndConnected = false;
        } else if (removedFirst) {
            // The cut took the start and what is left hangs on the far end. The old start is
            // marked loose and the list is reversed, which puts the connected end in front, as the
            // rest of the code expects.
            line.EndCell1().isEndConnected = false;
            std::reverse(line.lineSegments.begin(), line.lineSegments.end());
        } else {
            line.EndCell2().isEndConnected = false;
        }
    }
}

bool GameGridWickerlace::CheckLineChanged(const std::vector<CellPosWickerlace>& before,
                                          const std::vector<CellPosWickerlace>& after) {
    if (before.size() != after.size())
        return true;
    // The same cells in the opposite order are no change: redrawing A, B, C from the other end
    // gives C, B, A and costs neither a move nor the undo step.
    const bool same = std::equal(before.begin(), before.end(), after.begin());
    const bool reversed = std::equal(before.rbegin(), before.rend(), after.begin());
    return !same && !reversed;
}

void GameGridWickerlace::CheckForLineConnections() {
    for (PlacedLine& line : m_placedLines) {
        if (line.Count() <= 2)
            continue;
        // A line released beside its far end is joined to it, even if the finger never touched
        // that end.
        if (!AreCellsAdjacent(line.lineSegments[static_cast<std::size_t>(line.Count() - 2)]->cellPos,
                              line.EndCell2().cellPos))
            continue;
        line.EndCell2().isEndConnected = true;
        // A hint runs with no active line, so it joins lines without this sound.
        if (line.lineIndex == m_activeLineIndex && line.IsJoined())
            GameSnd::Play("SOUND_NOHIT");
    }
}

// Needs all lines joined and every playable cell covered, so joined lines that leave a gap do not
// win. It reads the grid pointers, so callers draw first. It also plays the success sound each
// time it answers true.
bool GameGridWickerlace::CheckLevelComplete() {
    if (m_placedLines.empty())
        return false;
    for (const PlacedLine& line : m_placedLines)
        if (!line.IsJoined())
            return false;
    for (std::size_t row = 0; row < m_grid.size(); ++row)
        for (std::size_t col = 0; col < m_grid[row].size(); ++col)
            if (m_currentLevelData->GridCells()[row][col] == LevelDataWickerlace::kPlayable &&
                !m_grid[row][col].lineCell)
                return false;
    GameSnd::Play("roulette_success");
    return true;
}

// --- Drawing ---------------------------------------------------------------------------------------------------

void GameGridWickerlace::DrawLines() {
    ResetGridCells();
    if (PlacedLine* active = ActivePlacedLine())
        DrawLine(*active);
    for (PlacedLine& line : m_placedLines)
        if (line.lineIndex != m_activeLineIndex)
            DrawLine(line);
}

void GameGridWickerlace::DrawLine(PlacedLine& line) {
    const bool placed = line.lineIndex != m_activeLineIndex && line.Count() > 2;
    const bool inner = line.Count() >= 3;
    DrawLineEndPoint(line, line.EndCell1(), inner ? line.lineSegments[1].get() : nullptr, placed);
    // The first end is tinted as soon as the line has an inner cell, the far end only once the
    // line is connected to it.
    DrawLineEndPoint(line, line.EndCell2(),
                     inner ? line.lineSegments[static_cast<std::size_t>(line.Count() - 2)].get() : nullptr,
                     placed && line.EndCell2().isEndConnected);
    for (int k = 1; k < line.Count() - 1; ++k)
        DrawLineSegment(line, k, placed);
}

void GameGridWickerlace::DrawLineEndPoint(PlacedLine& line, LineCell& endCell, const LineCell* lineSegmentCell,
                                          bool drawPlaced) {
    // No arm is drawn towards a neighbour that is missing, not connected or cut, so the end then
    // shows its unconnected image.
    const ConnectedDirection direction = lineSegmentCell && endCell.isEndConnected && !lineSegmentCell->isCut
                                             ? GetConnectionDirection(endCell.cellPos, lineSegmentCell->cellPos)
                                             : ConnectedDirection::None;
    Cell& cell = CellAt(endCell.cellPos);
    // The grid stores shared pointers while `endCell` is a plain reference, so its address tells
    // which list entry to store. This happens before the view is tested, so the lookup works for a
    // cell without a view.
    cell.lineCell = &endCell == &line.EndCell1() ? line.lineSegments.front() : line.lineSegments.back();
    GridCellWickerlace* view = cell.gridCell.get();
    if (!view)
        return;
    view->SetLineSegment(true, direction == ConnectedDirection::Top, direction == ConnectedDirection::Bottom,
                         direction == ConnectedDirection::Left, direction == ConnectedDirection::Right);
    const Color color = GetLineColor(line.lineIndex);
    view->SetColor(color);
    if (!endMarks.empty())
        view->SetEndMark(endMarks[static_cast<std::size_t>(line.lineIndex) % endMarks.size()]);
    if (drawPlaced)
        view->SetPlaced(color);
}

void GameGridWickerlace::DrawLineSegment(PlacedLine& line, int segmentIndex, bool drawPlaced) {
    const LineCellPtr& lineCell = line.lineSegments[static_cast<std::size_t>(segmentIndex)];
    Cell& cell = CellAt(lineCell->cellPos);
    GridCellWickerlace* view = cell.gridCell.get();
    const Color color = GetLineColor(line.lineIndex);
    // A cut segment neither draws its piece nor claims the grid entry, which leaves both to the
    // active line, drawn before the others.
    if (!lineCell->isCut) {
        const ConnectedDirection a = GetConnectionDirection(line, *lineCell, segmentIndex - 1);
        ConnectedDirection b = GetConnectionDirection(line, *lineCell, segmentIndex + 1);
        if (a == b)
            b = ConnectedDirection::None;
        cell.lineCell = lineCell;
        if (view) {
            const auto either = [&](ConnectedDirection d) { return a == d || b == d; };
            view->SetLineSegment(false, either(ConnectedDirection::Top), either(ConnectedDirection::Bottom),
                                 either(ConnectedDirection::Left), either(ConnectedDirection::Right));
            view->SetColor(color);
        }
    }
    // Applies to cut segments too, so until the release a crossed cell keeps the tint of the line
    // that is about to lose it.
    if (drawPlaced && view)
        view->SetPlaced(color);
}

GameGridWickerlace::ConnectedDirection GameGridWickerlace::GetConnectionDirection(const CellPosWickerlace& a,
                                                                                  const CellPosWickerlace& b) {
    if (b.col == a.col && b.row == a.row - 1)
        return ConnectedDirection::Top;
    if (b.col == a.col && b.row == a.row + 1)
        return ConnectedDirection::Bottom;
    if (b.row == a.row && b.col == a.col + 1)
        return ConnectedDirection::Right;
    if (b.row == a.row && b.col == a.col - 1)
        return ConnectedDirection::Left;
    return ConnectedDirection::None;
}

GameGridWickerlace::ConnectedDirection
GameGridWickerlace::GetConnectionDirection(const PlacedLine& line, const LineCell& lineCell, int adjacentIndex) const {
    // The index says what the neighbour is. In a list of five, 0 is the start, 1 to 3 are inner
    // cells and 4 is the far end. A cut neighbour or a loose far end gives no direction, and the
    // piece is drawn as a stub.
    if (adjacentIndex <= 0)
        return GetConnectionDirection(lineCell.cellPos, line.EndCell1().cellPos);
    if (adjacentIndex < line.Count() - 1) {
        const LineCell& next = *line.lineSegments[static_cast<std::size_t>(adjacentIndex)];
        return next.isCut ? ConnectedDirection::None : GetConnectionDirection(lineCell.cellPos, next.cellPos);
    }
    return line.EndCell2().isEndConnected ? GetConnectionDirection(lineCell.cellPos, line.EndCell2().cellPos)
                                          : ConnectedDirection::None;
}

Color GameGridWickerlace::GetLineColor(int lineIndex) const {
    return lineColors[static_cast<std::size_t>(lineIndex) % lineColors.size()];
}

void GameGridWickerlace::ClearAllLineSegments() {
    for (PlacedLine& line : m_placedLines)
        line.Clear();
}

void GameGridWickerlace::ResetGridCells() {
    for (auto& row : m_grid)
        for (Cell& cell : row)
            ClearLineSegment(cell);
}

void GameGridWickerlace::ClearLineSegment(Cell& cell) {
    cell.lineCell = nullptr;
    if (GridCellWickerlace* view = cell.gridCell.get())
        view->ClearLineSegment();
}

void GameGridWickerlace::PrintLines(const LinePaths* cellPositions) {
    if (!cellPositions)
        return;
    std::string text = "Cell positions";
    for (std::size_t i = 0; i < cellPositions->size(); ++i)
        text += PrintLine(static_cast<int>(i), (*cellPositions)[i]);
    log::info("{}", text);
}

void GameGridWickerlace::PrintPlacedLines() const {
    std::string text = "placed Lines";
    for (const PlacedLine& line : m_placedLines) {
        std::vector<CellPosWickerlace> cells;
        for (const LineCellPtr& cell : line.lineSegments)
            cells.push_back(cell->cellPos);
        text += PrintLine(line.lineIndex, cells);
    }
    log::info("{}", text);
}

// --- Counts, hints, undo and reset -----------------------------------------------------------------------------

int GameGridWickerlace::NumMoves() const {
    return m_currentLevelSaveData ? m_currentLevelSaveData->numMoves : 0;
}

void GameGridWickerlace::SetNumMoves(int amount) {
    // The count lives in the level's record and nowhere else, so this also changes what is saved.
    m_currentLevelSaveData->numMoves = amount;
    if (Text* text = moveAmountText.get())
        text->text = std::to_string(amount);
}

void GameGridWickerlace::UpdateLinesText() {
    const auto joined = std::count_if(m_placedLines.begin(), m_placedLines.end(),
                                      [](const PlacedLine& line) { return line.IsJoined(); });
    if (Text* text = lineAmountText.get())
        text->text = fmt::format("{}/{}", joined, m_placedLines.size());
}

void GameGridWickerlace::UpdateFillText() {
    int filled = 0;
    for (const PlacedLine& line : m_placedLines)
        filled += line.Count() - 2;
    // A board without inner cells is full as soon as it is laid out.
    int shown = 100;
    if (m_totalBlankCells > 0) {
        const double percent = static_cast<double>(filled) / m_totalBlankCells * 100.0;
        // Rounds up to 99 and down above it, so a first small step shows and 100% appears only on
        // a full count. 1 of 30 cells gives 3.3 and shows 4%, while 299 of 300 gives 99.7 and
        // shows 99%.
        shown = static_cast<int>(percent > 99 ? std::floor(percent) : std::ceil(percent));
    }
    if (Text* text = fillAmountText.get())
        text->text = fmt::format("{}%", shown);
}

void GameGridWickerlace::ShowHint() {
    if (m_isPointerActive || m_placedLines.empty())
        return;
    std::vector<int> candidates;
    for (const PlacedLine& line : m_placedLines)
        if (!line.IsJoined())
            candidates.push_back(line.lineIndex);
    // Every line can be joined while cells are still empty. The hint then picks from all lines,
    // since one of them must run differently.
    if (candidates.empty())
        for (const PlacedLine& line : m_placedLines)
            candidates.push_back(line.lineIndex);
    const int hinted = candidates[static_cast<std::size_t>(Random::range(0, static_cast<int>(candidates.size())))];
    ShowLineForHint(m_placedLines[static_cast<std::size_t>(hinted)]);
    CheckForLineConnections();
    LevelSaveDataWickerlace& record = *m_currentLevelSaveData;
    // The record still holds the board from before the hint, because `ShowLineForHint` changes
    // only the placed lines. It must be copied here, before the new positions overwrite it.
    m_currentLevelData->undoPlacedLineSegments = record.placedLineSegments;
    m_currentLevelData->undoNumMoves = record.numMoves;
    m_currentLevelData->undoLastChangedLineIndex = m_lastChangedLineIndex;
    record.placedLineSegments = GetPlacedLineSegmentCellPositions();
    m_isAllowUndoBtn = true;
    m_lastChangedLineIndex = hinted;
    record.hintLineIndices.push_back(hinted);
    DrawLines();
    // A hint costs a move each time, even for the line changed last.
    SetNumMoves(record.numMoves + 1);
    if (CheckLevelComplete())
        if (auto* events = GameEventManagerWickerlace::Instance())
            events->SendEvent(GameEventManagerWickerlace::kActiveLevelCompleted, {record.numMoves});
    UpdateLinesText();
    UpdateFillText();
}

void GameGridWickerlace::ShowLineForHint(PlacedLine& line) {
    const auto& path = m_currentLevelData->LinePositions()[static_cast<std::size_t>(line.lineIndex)];
    line.Clear();
    // Turns the line to match the solution path, so that the path's index k is also the place to
    // insert.
    if (!(line.EndCell1().cellPos == path.front()))
        std::swap(line.lineSegments.front(), line.lineSegments.back());
    for (int k = 1; k + 1 < static_cast<int>(path.size()); ++k) {
        const CellPosWickerlace& pos = path[static_cast<std::size_t>(k)];
        // Another line in the way is cut back, and the shared cell itself is given up too, hence
        // `true`. The pointer is copied because the call empties the grid entry it came from.
        if (const LineCellPtr other = CellAt(pos).lineCell; other && other->lineIndex != line.lineIndex)
            ClearUnconnectedOrShortestPath(other, true);
        line.InsertLineSegment(k, std::make_shared<LineCell>(LineCell{pos, line.lineIndex}));
    }
    line.EndCell1().isEndConnected = true;
    line.EndCell2().isEndConnected = true;
    for (const auto& end : {path.front(), path.back()})
        if (GridCellWickerlace* view = CellAt(end).gridCell.get())
            view->SetHint(true);
}

void GameGridWickerlace::UndoLastMove() {
    if (!m_isAllowUndoBtn || m_isPointerActive || !m_currentLevelData)
        return;
    if (!m_currentLevelData->undoPlacedLineSegments)
        return;
    // A copy, because the stored snapshot is dropped below. Undo goes back one step only: a second
    // call finds no snapshot and returns.
    const LinePaths snapshot = *m_currentLevelData->undoPlacedLineSegments;
    CreateLineCells(snapshot);
    m_currentLevelSaveData->placedLineSegments = snapshot;
    m_currentLevelData->undoPlacedLineSegments.reset();
    m_isAllowUndoBtn = false;
    SetNumMoves(m_currentLevelData->undoNumMoves);
    m_lastChangedLineIndex = m_currentLevelData->undoLastChangedLineIndex;
    DrawLines();
    UpdateLinesText();
    UpdateFillText();
}

void GameGridWickerlace::ResetBoard() {
    if (m_isPointerActive || !m_currentLevelData)
        return;
    if (vqStageLogMng::inst && activeLevelNumber)
        vqStageLogMng::inst->Stage(activeLevelNumber(), "ig9", 1);
    ClearAllLineSegments();
    // The grid still points to segments just removed from the lists, so it is emptied before
    // hinted lines are laid again.
    ResetGridCells();
    for (const int hinted : m_currentLevelSaveData->hintLineIndices)
        ShowLineForHint(m_placedLines[static_cast<std::size_t>(hinted)]);
    m_currentLevelSaveData->placedLineSegments = GetPlacedLineSegmentCellPositions();
    // The reset itself cannot be undone, as the snapshot and the permission are both dropped.
    m_currentLevelData->undoPlacedLineSegments.reset();
    m_lastChangedLineIndex = -1;
    m_isAllowUndoBtn = false;
    DrawLines();
    UpdateLinesText();
    UpdateFillText();
    // Hinted lines stay on the board and remain paid for: after two recorded hints the count
    // starts at 2, without hints at 0.
    SetNumMoves(static_cast<int>(m_currentLevelSaveData->hintLineIndices.size()));
}

} // namespace tw::WL::Wickerlace
