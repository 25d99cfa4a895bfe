/*
 * Lays a sliding-block level out on the board and turns pointer events into moves. SetupLevel
 * works out the cell size, returns the old views to the pool and places a view for each block
 * where the save has it. A pointer down picks a block, a drag slides its view up to the first
 * covered cell, and the release snaps it to a cell and hands the move to the save. The save's
 * positions say where blocks rest, while a view may stand between cells. Initialize has to come
 * first, since CreateBlocks draws on the pool it makes.
 */
#include "minigames/blocks/GameArea.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "services/vqStageLogMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::Vel::Brambleslide {
namespace {

// Used both for the snap after a release and for the slide back on undo.
constexpr float kSnapSeconds = 0.15f;
constexpr float kExitSeconds = 0.35f;
/// Lets a view that rests on a cell, give or take the float error of its placement, name that cell.
constexpr float kCellTolerance = 1e-3f;

// Compares the squared distance, so 1e-10 stands for points closer than 1e-5 units, and no square
// root is needed.
bool same(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

// The range is half-open along the block's axis: an upright block of size 3 at (2, 1) covers (2,
// 1), (2, 2) and (2, 3), but not (2, 4).
bool covers(const LevelData::Block& block, Pos at, Pos cell) {
    if (block.isVertical)
        return cell.x == at.x && cell.y >= at.y && cell.y < at.y + block.size;
    return cell.y == at.y && cell.x >= at.x && cell.x < at.x + block.size;
}

// Rounds a channel to the nearest of 256 steps, as an 8-bit colour would hold it: 0.5 becomes 128
// / 255, about 0.502. The clamp keeps values outside 0 to 1 from leaving that range.
float toByte(float channel) {
    return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

} // namespace

// --- Block views -----------------------------------------------------------------------------------------------

void Block::Setup(Color colour, bool flip) {
    if (Image* background = bkgImage.get()) {
        background->color = colour;
        RectTransform& rect = background->rectTransform();
        rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.setAnchoredPosition({0, 0});
        // The view must already have its final size here, which is why SetupBlock runs before
        // Setup. A lying view of 190 x 90 gives its image 90 x 190, and the quarter turn makes it
        // cover 190 x 90 again.
        const Vec2 size = RectT().size();
        rect.setSize(flip ? Vec2{size.y, size.x} : size);
        rect.transform().setLocalRotation(flip ? 90.0f : 0.0f);
    }
    // Views are pooled, so this one may still show the arrow from its last use.
    HideHintArrow();
}

void Block::ShowHintArrow(int direction) {
    if (RectTransform* arrow = hintDirArrow.get()) {
        arrow->object().setActive(true);
        // Quarter turns, so the arrow has to point right when it is not rotated: direction 1 gives
        // 90 degrees, direction 3 gives 270.
        arrow->transform().setLocalRotation(static_cast<float>(direction) * 90.0f);
    }
}

void Block::HideHintArrow() {
    if (RectTransform* arrow = hintDirArrow.get())
        arrow->object().setActive(false);
}

// --- Grid lines ------------------------------------------------------------------------------------------------

void GridImage::AddGridLine(UiMesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 d) const {
    const RectTransform& rect = rectTransform();
    // The corners come in measured from the lower-left corner of the rectangle, while vertices are
    // relative to its pivot. With the pivot in the middle of a 400 wide rectangle, x = 100 becomes
    // -100.
    const Vec2 origin{rect.pivot().x * rect.width(), rect.pivot().y * rect.height()};
    const Color colour{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    // The mesh already holds the earlier lines, so this line's indices start after their vertices.
    const auto k = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vec2 corner : {a, b, c, d})
        mesh.addVertex({corner - origin, {0, 0}, colour});
    // The corners come as lower left, lower right, upper left, upper right. The two triangles
    // share the edge from b to c and have the same winding, so callers must keep that order.
    mesh.addTriangle(k, k + 1, k + 2);
    mesh.addTriangle(k + 1, k + 3, k + 2);
}

void GridImage::populateMesh(UiMesh& mesh) {
    mesh.clear();
    // A grid of fewer than two cells has no inner lines. The mesh is cleared before this check so
    // that lines of an earlier grid do not stay.
    if (m_gridSize < 2)
        return;
    const float w = rectTransform().width(), h = rectTransform().height();
    const float p = m_padding, t = m_thickness, n = static_cast<float>(m_gridSize);
    for (int i = 1; i < m_gridSize; ++i) {
        // The distance from cell to cell is (w - p) / n, and half the padding more reaches the
        // middle of the gap. With w = 610, p = 10 and n = 6, the first cell ends at 100, the next
        // starts at 110 and the line is centred on 105.
        const float x = static_cast<float>(i) * (w - p) / n + p / 2;
        AddGridLine(mesh, {x - t / 2, 0}, {x + t / 2, 0}, {x - t / 2, h}, {x + t / 2, h});
        const float y = static_cast<float>(i) * (h - p) / n + p / 2;
        AddGridLine(mesh, {0, y - t / 2}, {w, y - t / 2}, {0, y + t / 2}, {w, y + t / 2});
    }
}

// --- The board -------------------------------------------------------------------------------------------------

RectTransform& GameArea::CreateBoardContainer(std::string_view name) {
    RectTransform& layer = RectTransform::create(name, &boardContainer->object());
    // Stretched to all four sides with zero offsets, the layer keeps the size of the board.
    layer.setAnchors({0, 0}, {1, 1});
    layer.setOffsetMin({0, 0});
    layer.setOffsetMax({0, 0});
    return layer;
}

void GameArea::Initialize() {
    // An existing pool marks the work as done, so a second call does not add the layers twice.
    // Without a board nothing is made, and a later call can still succeed.
    if (m_blockPool || !boardContainer)
        return;
    Object& poolContainer = ObjectPool::CreatePoolContainer(object(), "block_pool");
    m_blockPool = std::make_unique<ObjectPool>(blockTemplate, 2, poolContainer, ObjectPool::PoolBehaviour::ActiveState);
    if (!hintBlockTemplate.empty()) {
        Object& ghost = Templates::instantiate(hintBlockTemplate, &boardContainer->object());
        m_hintBlock = ghost.get<Block>();
        // The ghost stays hidden until ShowHintBlock gives it a place and a size.
        ghost.setActive(false);
    }
    if (showGridLines) {
        RectTransform& layer = CreateBoardContainer("grid_lines");
        auto& grid = layer.object().add<GridImage>();
        grid.color = gridLineColor;
        // The lines lie over the board and must not catch the pointer meant for it.
        grid.raycastTarget = false;
        grid.SetThickness(gridLineThickness);
        // Has to equal the spacing of the cells, or the lines would not run through the middle of
        // the gaps.
        grid.SetPadding(spacing);
        m_gridImage = &grid;
    }
    if (showBorder) {
        RectTransform& layer = CreateBoardContainer("border");
        // With the pivot at the lower left, SetupBorder can give its points in board coordinates.
        layer.setPivot({0, 0});
        auto& line = layer.object().add<UILine>();
        line.color = borderColor;
        line.raycastTarget = false;
        line.thickness = borderThickness;
        line.lineRoundness = borderCornerRoundness;
        m_borderUILine = &line;
    }
}

Vec2 GameArea::CellPosition(Pos pos) const {
    // Each step is one cell and one gap, after a first gap at the edge. With spacing 10 and cells
    // of 90, the cell (2, 0) starts at (210, 10).
    return {spacing + (spacing + m_gridCellSize.x) * static_cast<float>(pos.x),
            spacing + (spacing + m_gridCellSize.y) * static_cast<float>(pos.y)};
}

void GameArea::SetupLevel(LevelData& levelData, LevelSaveData& saveData) {
    // A level that cannot be played leaves the board as it was.
    if (!boardContainer || !levelData.IsPlayable())
        return;
    // Both are kept as pointers, not copies, so they must outlive their time on the board. Moves
    // are written straight into the caller's save.
    m_activeLevelData = &levelData;
    m_activeLevelSaveData = &saveData;
    // m_activeBlockObject is an index into the list that Clear empties, so a drag must not survive
    // the change of level.
    ReleasePointer();
    const float n = static_cast<float>(levelData.GridSize());
    const Vec2 size = boardContainer->size();
    // The board holds n cells and n + 1 gaps: 610 units with six cells and spacing 10 leave (610 -
    // 70) / 6 = 90 for a cell. This comes before CreateBlocks, which sizes and places the views by
    // it.
    m_gridCellSize = {(size.x - spacing * (n + 1)) / n, (size.y - spacing * (n + 1)) / n};
    Clear();
    SetMovesMadeText();
    if (GridImage* grid = m_gridImage.get())
        grid->SetGridSize(levelData.GridSize());
    if (m_borderUILine)
        SetupBorder();
    CreateBlocks();
    if (Object* button = BtnGameHint.get())
        button->setActive(true);
    // A level whose save has the hint in use opens with the ghost already shown. The arrow comes
    // last, since it compares the views of the block and the ghost.
    if (saveData.hintUsed) {
        if (Object* button = BtnGameHint.get())
            button->setActive(false);
        ShowHintBlock();
        UpdateHintArrow();
    } else if (Block* ghost = m_hintBlock.get()) {
        // The ghost is not part of the pool, so Clear does not take away one left by the level
        // before.
        ghost->object().setActive(false);
    }
}

void GameArea::SetMovesMadeText() {
    if (!m_activeLevelSaveData || !m_activeLevelData)
        return;
    if (Text* text = movesMadeAmountText.get())
        text->text =
            fmt::format("{} / {}", m_activeLevelSaveData->movesMade, m_activeLevelData->MovesToComplete().size());
    // The index counts from zero, the header from one.
    if (Text* text = HeaderText.get())
        text->text = fmt::format("{}", m_activeLevelData->LevelIndex() + 1);
}

void GameArea::SetupBorder() {
    UILine* line = m_borderUILine.get();
    if (!line || !m_activeLevelData || m_activeLevelData->Blocks().empty())
        return;
    const Vec2 size = boardContainer->size();
    const float w = size.x, h = size.y, s = spacing, ch = m_gridCellSize.y;
    // Block 0 is the one that leaves the board, so its row decides where the border opens.
    const auto y0 = static_cast<float>(m_activeLevelData->Blocks().front().pos.y);
    // An open line that starts at the top of the exit, runs round the board and ends at the bottom
    // of the exit. With cells of 90, spacing 10 and row 2, the right side is open from 200 to 310,
    // one gap more than the block's 210 to 300 on either side.
    line->SetPoints({{w, s + (ch + s) * (y0 + 1)}, {w, h}, {0, h}, {0, 0}, {w, 0}, {w, (ch + s) * y0}});
    if (RectTransform* mark = exitMark.get()) {
        mark->setAnchors({0, 0}, {0, 0});
        mark->setPivot({0, 0.5f});
        // The middle of the exit row: 10 + 200 + 45 = 255 in the same example.
        mark->setAnchoredPosition({w, s + (ch + s) * y0 + ch / 2});
    }
}

void GameArea::CreateBlocks() {
    const auto& blocks = m_activeLevelData->Blocks();
    const auto& positions = m_activeLevelSaveData->blockPositions;
    // Stops at the shorter list, so a block without a saved position gets no view.
    for (std::size_t i = 0; i < blocks.size() && i < positions.size(); ++i) {
        Block* view = m_blockPool->Get<Block>(boardContainer->object());
        if (!view)
            continue;
        // A block without a view is skipped, so a place in m_blockObjects may differ from the
        // block's index in the level. The entry therefore carries that index, and saved positions
        // and hint moves are matched by it.
        m_blockObjects.push_back({static_cast<int>(i), blocks[i], view});
        SetupBlock(*view, blocks[i], positions[i]);
        view->Setup(i == 0 ? targetBlockColor : blockColor, !blocks[i].isVertical);
        // Set for each block, not just the first, because a reused view may have been the target
        // block before.
        if (Object* key = view->object().find("Key"))
            key->setActive(i == 0);
    }
}

void GameArea::SetupBlock(Block& view, const LevelData::Block& block, Pos pos) {
    RectTransform& rect = view.RectT();
    rect.setAnchors({0, 0}, {0, 0});
    // The lower-left pivot and anchors let CellPosition serve as the anchored position unchanged.
    rect.setPivot({0, 0});
    const auto k = static_cast<float>(block.size);
    const float cw = m_gridCellSize.x, ch = m_gridCellSize.y;
    // A block also covers the gaps between its cells: two cells of 90 with spacing 10 make 2 * 90
    // + 10 = 190.
    rect.setSize(block.isVertical ? Vec2{cw, k * ch + (k - 1) * spacing} : Vec2{k * cw + (k - 1) * spacing, ch});
    PositionBlock(view, pos, false, 0);
}

void GameArea::PositionBlock(Block& view, Pos pos, bool animate, float duration) {
    RectTransform& rect = view.RectT();
    const Vec2 target = CellPosition(pos);
    if (!animate) {
        // A slide still running would go on moving the view away from the place set here.
        UIAnimation::DestroyAllAnimations(view.object());
        rect.setAnchoredPosition(target);
        return;
    }
    UIAnimation& x = UIAnimation::PositionX(rect, target.x, duration);
    x.style = UIAnimation::Style::EaseOut;
    x.Play();
    UIAnimation& y = UIAnimation::PositionY(rect, target.y, duration);
    y.style = UIAnimation::Style::EaseOut;
    y.Play();
}

void GameArea::Clear() {
    // Slides end before the views go back to the pool, or they could move a view that already
    // serves another block.
    for (const BlockObject& entry : m_blockObjects)
        if (Block* view = entry.block.get())
            UIAnimation::DestroyAllAnimations(view->object());
    m_blockObjects.clear();
    if (m_blockPool)
        m_blockPool->ReturnAllObjectsToPool();
}

// --- Input -----------------------------------------------------------------------------------------------------

bool GameArea::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag || kind == PointerEventKind::Up;
}

void GameArea::pointerDown(PointerData& data) {
    OnPointerDown(data.id, data.position, data.camera.get());
}

void GameArea::drag(PointerData& data) {
    OnDrag(data.id, data.position, data.camera.get());
}

void GameArea::pointerUp(PointerData& data) {
    OnPointerUp(data.id, data.position, data.camera.get());
}

Vec2 GameArea::GetBoardPosition(Vec2 screenPosition, Camera* camera) const {
    if (!camera || !boardContainer)
        return {};
    const RectTransform& rect = *boardContainer;
    const Vec2 local = rect.screenToLocal(screenPosition, *camera);
    // Shifts the point from the pivot to the lower-left corner, the same origin that the block
    // views' anchored positions use.
    return {local.x + rect.pivot().x * rect.width(), local.y + rect.pivot().y * rect.height()};
}

void GameArea::OnPointerDown(int pointerId, Vec2 screenPosition, Camera* camera) {
    // The first finger owns the board until it is lifted, even if it hit no block. Other fingers
    // are ignored meanwhile.
    if (m_isPointerActive || !HasLevel())
        return;
    m_isPointerActive = true;
    m_activePointerId = pointerId;
    const Vec2 p = GetBoardPosition(screenPosition, camera);
    // The order of the conditions matters: TryStartDraggingBlockOnBoard sets m_activeBlockObject,
    // which the offset then reads. The offset keeps the block from jumping to the finger: with the
    // corner at 210 and the finger at 240 it is -30, so a finger at 300 asks for 270.
    if (camera && boardContainer->containsScreenPoint(screenPosition, *camera) && TryStartDraggingBlockOnBoard(p))
        m_dragOffset =
            m_blockObjects[static_cast<std::size_t>(m_activeBlockObject)].block->RectT().anchoredPosition() - p;
    if (IsDragging())
        UpdateActiveBlockPosition(p);
}

bool GameArea::TryStartDraggingBlockOnBoard(Vec2 p) {
    for (std::size_t i = 0; i < m_blockObjects.size(); ++i) {
        Block* view = m_blockObjects[i].block.get();
        if (!view)
            continue;
        const RectTransform& rect = view->RectT();
        const Vec2 corner = rect.anchoredPosition(), size = rect.size();
        if (p.x < corner.x || p.y < corner.y || p.x > corner.x + size.x || p.y > corner.y + size.y)
            continue;
        // While the hint leads, just the block of the next hint move can be picked up. Once the
        // moves have run out, no block can.
        if (m_activeLevelSaveData->hintUsed && !IsHintBlock(m_blockObjects[i].index))
            return false;
        m_activeBlockObject = static_cast<int>(i);
        // The block may be caught while it still slides to its cell. The slide has to end, or it
        // would pull against the finger.
        UIAnimation::DestroyAllAnimations(view->object());
        return true;
    }
    return false;
}

void GameArea::OnDrag(int pointerId, Vec2 screenPosition, Camera* camera) {
    if (!m_isPointerActive || pointerId != m_activePointerId || !IsDragging() || !HasLevel())
        return;
    UpdateActiveBlockPosition(GetBoardPosition(screenPosition, camera));
}

Vec2 GameArea::GetMoveToPosition(Vec2 p) const {
    const BlockObject& active = m_blockObjects[static_cast<std::size_t>(m_activeBlockObject)];
    const RectTransform& view = active.block->RectT();
    Vec2 target = view.anchoredPosition();
    const Vec2 wanted = p + m_dragOffset;
    const Vec2 board = boardContainer->size();
    // A block moves along its own axis alone; the other coordinate stays as the view has it. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow. On a 610 board with spacing 10, a block 190 wide can go as far as 410.
    if (active.blockData.isVertical)
        target.y = std::clamp(wanted.y, spacing, std::max(spacing, board.y - spacing - view.height()));
    else
        target.x = std::clamp(wanted.x, spacing, std::max(spacing, board.x - spacing - view.width()));
    return target;
}

std::vector<Pos> GameArea::GetGridPositionsBetween(float from, float to) const {
    const BlockObject& active = m_blockObjects[static_cast<std::size_t>(m_activeBlockObject)];
    const bool vertical = active.blockData.isVertical;
    const float cell = vertical ? m_gridCellSize.y : m_gridCellSize.x;
    const float extent = vertical ? active.block->RectT().height() : active.block->RectT().width();
    const bool forward = to > from;
    // The walk covers everything the block sweeps over. Forward it runs from the block's near edge
    // to where its far edge will be, backward from the new corner to the old one. It includes
    // cells the block itself holds, which DoesBlockOccupyCell passes over by index.
    const float low = forward ? from : to;
    const float high = forward ? to + extent : from;
    const int gridSize = m_activeLevelData->GridSize();
    // A view resting on cell 2 may stand at 209.999 instead of 210. Without the tolerance, 1.99999
    // would round down to cell 1, a cell the block does not touch.
    const int first = std::max(0, static_cast<int>(std::floor((low - spacing) / (cell + spacing) + kCellTolerance)));
    // The spacing is not taken off here, so an edge that enters the gap before a cell already
    // counts that cell. With steps of 100, an edge at 205 names cell 2, although that cell starts
    // at 210.
    const int last = std::min(gridSize - 1, static_cast<int>(std::floor(high / (cell + spacing))));
    // The other coordinate is the block's own row or column on the grid, never one read back from its view.
    const Pos own = m_activeLevelSaveData->blockPositions[static_cast<std::size_t>(active.index)];
    std::vector<Pos> cells;
    for (int i = first; i <= last && static_cast<int>(cells.size()) < gridSize; ++i)
        cells.push_back(vertical ? Pos{own.x, i} : Pos{i, own.y});
    // The cells must come in the order of movement, so that the first covered one is the nearest
    // obstacle and a fast drag cannot jump over a block.
    if (!forward)
        std::reverse(cells.begin(), cells.end());
    return cells;
}

std::optional<Pos> GameArea::DoesBlockOccupyCell(const std::vector<Pos>& cells, int blockIndex) const {
    // Obstacles are taken from the saved positions, so a neighbour still sliding to its cell
    // counts as already there.
    const auto& positions = m_activeLevelSaveData->blockPositions;
    Pos lastEmpty{-1, -1};
    for (const Pos cell : cells) {
        for (const BlockObject& other : m_blockObjects)
            if (other.index != blockIndex &&
                covers(other.blockData, positions[static_cast<std::size_t>(other.index)], cell))
                return lastEmpty;
        // For the walk 0, 1, 2, 3 with a block on 2, this leaves 1 as the answer.
        lastEmpty = cell;
    }
    return std::nullopt;
}

void GameArea::UpdateActiveBlockPosition(Vec2 p) {
    BlockObject& active = m_blockObjects[static_cast<std::size_t>(m_activeBlockObject)];
    Block& view = *active.block;
    RectTransform& rect = view.RectT();
    const Vec2 target = GetMoveToPosition(p);
    const Vec2 current = rect.anchoredPosition();
    // Ends here when the finger moved across the block's axis or the block is already at its
    // limit.
    if (same(target, current))
        return;
    const bool vertical = active.blockData.isVertical;
    const float from = vertical ? current.y : current.x, to = vertical ? target.y : target.x;
    const std::optional<Pos> stop = DoesBlockOccupyCell(GetGridPositionsBetween(from, to), active.index);
    if (!stop) {
        rect.setAnchoredPosition(target);
    } else {
        // The very first cell is covered, so there is no free cell to stop at and the view stays
        // where it is.
        if (stop->x == -1 || stop->y == -1) {
            log::error("[GameArea] UpdateActiveBlockPosition | lastEmptyPos is negative");
            return;
        }
        Pos at = *stop;
        // Moving forward, the stop is the cell for the block's far end, while positions name its
        // lower-left cell: a stop at 3 with size 2 puts the block at 2. Moving backward, the two
        // are the same cell.
        if (to > from) {
            if (vertical)
                at.y -= active.blockData.size - 1;
            else
                at.x -= active.blockData.size - 1;
        }
        PositionBlock(view, at, false, 0);
    }
    // The arrow turns round when the block is dragged past its goal.
    if (m_activeLevelSaveData->hintUsed)
        UpdateHintArrow();
}

void GameArea::OnPointerUp(int pointerId, Vec2 /*screenPosition*/, Camera* /*camera*/) {
    if (!m_isPointerActive || pointerId != m_activePointerId || !HasLevel())
        return;
    if (IsDragging()) {
        if (SoundManager* sounds = SoundManager::Instance())
            sounds->Play("block-moved");
        MoveActiveBlockToClosestCell();
    }
    // Comes after the move, which still needs the index of the dragged block.
    ReleasePointer();
}

void GameArea::ReleasePointer() {
    m_isPointerActive = false;
    m_activeBlockObject = -1;
}

void GameArea::MoveActiveBlockToClosestCell() {
    BlockObject& active = m_blockObjects[static_cast<std::size_t>(m_activeBlockObject)];
    Block& view = *active.block;
    const bool vertical = active.blockData.isVertical;
    const float cell = vertical ? m_gridCellSize.y : m_gridCellSize.x;
    const Vec2 at = view.RectT().anchoredPosition();
    const float v = vertical ? at.y : at.x;
    Pos pos = active.blockData.pos;
    // Rounds to the nearest cell. With spacing 10 and cells of 90, the border between cells 1 and
    // 2 lies at 160: a corner at 155 gives 1.95 and so cell 1, one at 165 gives 2.05 and so cell
    // 2.
    const int nearest = static_cast<int>(std::floor((v - spacing / 2 + cell / 2) / (spacing + cell)));
    (vertical ? pos.y : pos.x) = nearest;
    PositionBlock(view, pos, true, kSnapSeconds);
    LevelSaveData& save = *m_activeLevelSaveData;
    // The view glides to its cell even when the save reports no move, but then the count, the hint
    // and the exit check are left alone.
    if (!save.MoveBlock(active.index, pos))
        return;
    SetMovesMadeText();
    // The hint goes on only when its block lands on exactly the hinted cell. After a shorter or
    // longer slide the same hint stays.
    if (save.hintUsed)
        if (const LevelData::Move* move = HintMove(); move && move->blockIndex == active.index && move->pos == pos)
            ShowNextHint();
    const int gridSize = m_activeLevelData->GridSize();
    // The target block has reached the right edge: on a grid of 6 with size 2 that is column 4. It
    // then slides on to column 7, beyond the board.
    if (active.index == 0 && pos.x == gridSize - active.blockData.size) {
        PositionBlock(view, {gridSize + 1, active.blockData.pos.y}, true, kExitSeconds);
        // Cleared before the callbacks run, so that input is refused from here on and a level set
        // up by a callback is not wiped afterwards.
        m_activeLevelData = nullptr;
        m_activeLevelSaveData = nullptr;
        // A copy runs: a callback may change the list.
        const auto callbacks = OnLevelCompleted;
        for (const auto& callback : callbacks)
            if (callback)
                callback();
    }
}

// --- Undo, reset and hints -------------------------------------------------------------------------------------

void GameArea::UndoLastMove() {
    // Refused while a block is under the finger: the drag owns the board until it ends.
    if (!HasLevel() || m_activeLevelSaveData->hintUsed || IsDragging())
        return;
    int blockIndex = -1;
    Pos pos;
    // UndoMove fills in which block goes back and to which cell; the save is already changed when
    // the view starts to slide.
    if (!m_activeLevelSaveData->UndoMove(blockIndex, pos))
        return;
    for (const BlockObject& entry : m_blockObjects)
        if (entry.index == blockIndex && entry.block)
            PositionBlock(*entry.block, pos, true, kSnapSeconds);
    SetMovesMadeText();
}

void GameArea::ResetActiveGame() {
    if (!HasLevel() || IsDragging())
        return;
    // Without a callback for the number, the place of the level in its pack is logged, counted
    // from one.
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->Stage(activeLevelNumber ? activeLevelNumber() : m_activeLevelData->LevelIndex() + 1, "ig9",
                                   1);
    // The save is reset first, because SetupLevel builds the views from its positions.
    m_activeLevelSaveData->Reset(*m_activeLevelData);
    SetupLevel(*m_activeLevelData, *m_activeLevelSaveData);
}

void GameArea::SetupHint() {
    if (!HasLevel())
        return;
    ShowHintBlock();
    UpdateHintArrow();
}

bool GameArea::IsHintBlock(int blockIndex) const {
    const LevelData::Move* move = HintMove();
    return move && move->blockIndex == blockIndex;
}

const LevelData::Move* GameArea::HintMove() const {
    if (!HasLevel())
        return nullptr;
    const auto& moves = m_activeLevelData->MovesToComplete();
    const int index = m_activeLevelSaveData->nextHintMoveIndex;
    // The index runs one past the last move when the solution is done; null then tells callers
    // that there is no hint left.
    if (index < 0 || index >= static_cast<int>(moves.size()))
        return nullptr;
    return &moves[static_cast<std::size_t>(index)];
}

void GameArea::ShowHintBlock() {
    Block* ghost = m_hintBlock.get();
    const LevelData::Move* move = HintMove();
    if (!ghost)
        return;
    if (!move || move->blockIndex < 0 || move->blockIndex >= static_cast<int>(m_activeLevelData->Blocks().size())) {
        ghost->object().setActive(false);
        return;
    }
    const LevelData::Block& block = m_activeLevelData->Blocks()[static_cast<std::size_t>(move->blockIndex)];
    ghost->object().setActive(true);
    // The ghost stands where the block has to go, not where it is now.
    SetupBlock(*ghost, block, move->pos);
    ghost->Setup(move->blockIndex == 0 ? targetBlockColor : blockColor, !block.isVertical);
}

void GameArea::UpdateHintArrow() {
    const LevelData::Move* move = HintMove();
    Block* ghost = m_hintBlock.get();
    if (!move || !ghost)
        return;
    for (const BlockObject& entry : m_blockObjects) {
        if (entry.index != move->blockIndex || !entry.block)
            continue;
        // Compares the views, not the saved cells, so the arrow is right in the middle of a drag
        // too. The ghost must have been placed before.
        const Vec2 b = entry.block->RectT().anchoredPosition(), g = ghost->RectT().anchoredPosition();
        if (entry.blockData.isVertical)
            entry.block->ShowHintArrow(b.y <= g.y ? 1 : 3);
        else
            entry.block->ShowHintArrow(b.x <= g.x ? 0 : 2);
    }
}

void GameArea::HideLastHintArrow() {
    const auto& moves = m_activeLevelData->MovesToComplete();
    // Expects nextHintMoveIndex to have been advanced already, so the move just made is one before
    // it.
    const int previous = m_activeLevelSaveData->nextHintMoveIndex - 1;
    if (previous < 0 || previous >= static_cast<int>(moves.size()))
        return;
    for (const BlockObject& entry : m_blockObjects)
        if (entry.index == moves[static_cast<std::size_t>(previous)].blockIndex && entry.block)
            entry.block->HideHintArrow();
}

void GameArea::ShowNextHint() {
    ++m_activeLevelSaveData->nextHintMoveIndex;
    // The old arrow goes before the new one is set: when the same block moves twice in a row, the
    // other order would hide its new arrow.
    HideLastHintArrow();
    if (!HintMove()) {
        if (Block* ghost = m_hintBlock.get())
            ghost->object().setActive(false);
        return;
    }
    ShowHintBlock();
    UpdateHintArrow();
}

} // namespace tw::Vel::Brambleslide
