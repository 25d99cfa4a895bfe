#pragma once

#include "minigames/blocks/LevelData.h"
#include "minigames/common/Vel.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::Vel::Brambleslide {

/// One block's view: its background, drawn for an upright block and turned for a lying one, and the hint arrow.
class Block final : public Component {
public:
    Handle<Image> bkgImage;
    Handle<RectTransform> hintDirArrow;

    RectTransform& RectT() const { return RectTransform::of(object()); }
    void Setup(Color colour, bool flip);
    /// 0 right, 1 up, 2 left, 3 down.
    void ShowHintArrow(int direction);
    void HideHintArrow();
};

/// The lines between the cells of a square grid, through the middle of each gap; the outer edge has none.
class GridImage final : public Graphic {
public:
    int GridSize() const { return m_gridSize; }
    void SetGridSize(int value) { m_gridSize = value; }
    float Thickness() const { return m_thickness; }
    void SetThickness(float value) { m_thickness = value; }
    float Padding() const { return m_padding; }
    void SetPadding(float value) { m_padding = value; }

protected:
    void populateMesh(UiMesh& mesh) override;

private:
    void AddGridLine(UiMesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 d) const;

    int m_gridSize = 0;
    float m_thickness = 0;
    float m_padding = 0;
};

/// The playing field: lays out a level in the state its save holds, slides blocks along their axes under the
/// finger, records the moves, offers undo, reset and the hint that leads through the level's solution, and tells
/// when the key block leaves by the exit.
class GameArea final : public Component, public PointerHandler {
public:
    struct BlockObject {
        int index = 0;
        LevelData::Block blockData;
        Handle<Block> block;
    };

    std::string blockTemplate;
    std::string hintBlockTemplate;
    Handle<RectTransform> boardContainer;
    float spacing = 10;
    Color blockColor = Color::white();
    Color targetBlockColor = Color::white();
    Handle<Text> movesMadeAmountText;
    Handle<Text> HeaderText;
    bool showGridLines = true;
    Color gridLineColor = Color::white();
    float gridLineThickness = 4;
    bool showBorder = true;
    Color borderColor = Color::white();
    float borderThickness = 5;
    int borderCornerRoundness = 5;
    Handle<Object> BtnGameHint;
    /// A mark beside the exit gap, its middle on the right edge at the key block's row (optional).
    Handle<RectTransform> exitMark;
    /// The number of the level on the board, for the stage log.
    std::function<int()> activeLevelNumber;

    std::vector<std::function<void()>> OnLevelCompleted;

    void Initialize();
    void SetupLevel(LevelData& levelData, LevelSaveData& saveData);
    void OnPointerDown(int pointerId, Vec2 screenPosition, Camera* camera);
    void OnDrag(int pointerId, Vec2 screenPosition, Camera* camera);
    void OnPointerUp(int pointerId, Vec2 screenPosition, Camera* camera);
    void UndoLastMove();
    void ResetActiveGame();
    void DisplayHint() { ResetActiveGame(); }
    void SetupHint();
    void Clear();

    RectTransform& RectT() const { return RectTransform::of(object()); }
    Vec2 GridCellSize() const { return m_gridCellSize; }
    const std::vector<BlockObject>& BlockObjects() const { return m_blockObjects; }
    bool HasLevel() const { return m_activeLevelData && m_activeLevelSaveData; }
    bool IsDragging() const { return m_activeBlockObject >= 0; }
    Block* HintBlock() const { return m_hintBlock.get(); }
    /// Where a block at this grid position has its lower-left corner on the board.
    Vec2 CellPosition(Pos pos) const;

    bool handles(PointerEventKind kind) const override;
    void pointerDown(PointerData& data) override;
    void drag(PointerData& data) override;
    void pointerUp(PointerData& data) override;

private:
    RectTransform& CreateBoardContainer(std::string_view name);
    void SetMovesMadeText();
    void SetupBorder();
    void CreateBlocks();
    void SetupBlock(Block& view, const LevelData::Block& block, Pos pos);
    void PositionBlock(Block& view, Pos pos, bool animate, float duration);
    Vec2 GetBoardPosition(Vec2 screenPosition, Camera* camera) const;
    bool TryStartDraggingBlockOnBoard(Vec2 boardPosition);
    Vec2 GetMoveToPosition(Vec2 boardPosition) const;
    std::vector<Pos> GetGridPositionsBetween(float from, float to) const;
    /// The last free cell of the walk before a covered one, (-1, -1) when the first is covered; nothing when every
    /// cell is free.
    std::optional<Pos> DoesBlockOccupyCell(const std::vector<Pos>& cells, int blockIndex) const;
    void UpdateActiveBlockPosition(Vec2 boardPosition);
    void MoveActiveBlockToClosestCell();
    bool IsHintBlock(int blockIndex) const;
    const LevelData::Move* HintMove() const;
    void ShowHintBlock();
    void UpdateHintArrow();
    void HideLastHintArrow();
    void ShowNextHint();
    void ReleasePointer();

    std::unique_ptr<ObjectPool> m_blockPool;
    Handle<GridImage> m_gridImage;
    Handle<UILine> m_borderUILine;
    LevelData* m_activeLevelData = nullptr;
    LevelSaveData* m_activeLevelSaveData = nullptr;
    Vec2 m_gridCellSize;
    std::vector<BlockObject> m_blockObjects;
    Handle<Block> m_hintBlock;
    bool m_isPointerActive = false;
    int m_activePointerId = 0;
    int m_activeBlockObject = -1;
    Vec2 m_dragOffset;
};

} // namespace tw::Vel::Brambleslide
