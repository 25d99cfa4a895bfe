#pragma once

#include "minigames/lines/Framework.h"
#include "minigames/lines/LevelData.h"

#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tw::WL::Wickerlace {

/// One cell of the board as the player sees it: its ground, block, borders toward blanks and the edge, the piece
/// of line that lies on it, the tint of a placed line and the hint mark.
class GridCellWickerlace final : public Component {
public:
    Handle<Image> background, block, placed, hint;
    Handle<Image> endUnConnected, endTop, endBottom, endLeft, endRight;
    Handle<Image> straightVertical, straightHorizontal;
    Handle<Image> unconnectedTop, unconnectedBottom, unconnectedLeft, unconnectedRight;
    Handle<Image> cornerTopLeft, cornerTopRight, cornerBottomLeft, cornerBottomRight;
    Handle<Image> topLine, bottomLine, leftLine, rightLine;
    Handle<Image> topBorder, bottomBorder, leftBorder, rightBorder;
    Handle<Image> topLeftCorner, topRightCorner, bottomLeftCorner, bottomRightCorner;
    /// The mark that tells the lines apart at their ends, besides their colours.
    Handle<Image> endMark;
    Color activeColor = Color::white();

    RectTransform& RectT() const { return RectTransform::of(object()); }
    std::array<Image*, 15> AllLineSegements() const;

    void Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank, bool rightBlank);
    void SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right);
    void SetColor(const Color& color);
    void SetEndMark(const std::string& sprite);
    void SetPlaced(const Color& placedColor);
    void SetHint(bool isShownForHint);
    void ClearLineSegment();
};

/// The board of the line game: lays a level out, lets the player draw each line from one of its ends to the other
/// with one pointer, cuts the lines it crosses at the release, counts moves, keeps one step of undo, lays hints
/// along the solution and tells the game when every line is joined and every cell covered.
class GameGridWickerlace final : public Component, public PointerHandler {
public:
    enum class DrawState { None, Active, Disabled };
    enum class ConnectedDirection { None, Top, Right, Bottom, Left };

    struct LineCell {
        CellPosWickerlace cellPos;
        int lineIndex = 0;
        bool isEnd = false;
        bool isEndConnected = false;
        bool isCut = false;
    };
    using LineCellPtr = std::shared_ptr<LineCell>;

    struct PlacedLine {
        int lineIndex = 0;
        std::vector<LineCellPtr> lineSegments;
        std::unordered_map<CellPosWickerlace, LineCellPtr> lineSegmentMapping;
        bool hasChanged = false;

        LineCell& EndCell1() const { return *lineSegments.front(); }
        LineCell& EndCell2() const { return *lineSegments.back(); }
        int Count() const { return static_cast<int>(lineSegments.size()); }
        void InsertLineSegment(int index, LineCellPtr lineCell);
        void RemoveLineSegmentAt(int index);
        void RemoveLineSegmentRange(int startIndex, int length);
        void Clear();
        bool HasChanged() { return std::exchange(hasChanged, false); }
        bool IsJoined() const { return EndCell1().isEndConnected && EndCell2().isEndConnected; }
    };

    struct Cell {
        Handle<GridCellWickerlace> gridCell;
        LineCellPtr lineCell;
    };

    // Set with the scene.
    Handle<RectTransform> gridContainer;
    std::string gridCellTemplate = "Wickerlace/GridCell";
    std::vector<Color> lineColors{Color{0.5f, 0.5f, 0.5f, 1}};
    /// Sprites of the end marks, by line index modulo their count.
    std::vector<std::string> endMarks;
    Handle<Image> cursorImage;
    Handle<Text> moveAmountText, lineAmountText, fillAmountText;
    Handle<Button> undoButton;
    /// The level number for the stage log of a reset.
    std::function<int()> activeLevelNumber;

    void Initialize();
    void SetupLevel(LevelDataWickerlace& levelData, LevelSaveDataWickerlace& levelSaveData);
    void ShowHint();
    void UndoLastMove();
    void ResetBoard();

    bool handles(PointerEventKind kind) const override;
    void pointerDown(PointerData& data) override;
    void drag(PointerData& data) override;
    void pointerUp(PointerData& data) override;

    // For the screens, tools and tests.
    void OnPointerDown(int pointerId, Vec2 screenPosition, Camera* camera);
    void OnDrag(int pointerId, Vec2 screenPosition, Camera* camera);
    void OnPointerUp(int pointerId, Vec2 screenPosition, Camera* camera);
    const std::vector<PlacedLine>& PlacedLines() const { return m_placedLines; }
    int NumMoves() const;
    bool IsAllowUndo() const { return m_isAllowUndoBtn; }
    bool IsPointerActive() const { return m_isPointerActive; }
    float CellSize() const { return m_currentCellSize; }
    /// The centre of a cell in the container's local units.
    Vec2 CellCenter(const CellPosWickerlace& cell) const;
    LinePaths GetPlacedLineSegmentCellPositions() const;
    bool CheckLevelComplete();

    /// Debug dumps: one log entry with each line's cells, under "Cell positions" or "placed Lines"; a missing list
    /// writes nothing.
    static void PrintLines(const LinePaths* cellPositions);
    void PrintPlacedLines() const;

    /// Whether the release changed a line: its length, or its cells in both orders.
    static bool CheckLineChanged(const std::vector<CellPosWickerlace>& before,
                                 const std::vector<CellPosWickerlace>& after);

private:
    void SetupGrid();
    void SetupLines();
    void CreateLineCells(const LinePaths& lists);
    void DrawLines();
    void DrawLine(PlacedLine& line);
    void DrawLineEndPoint(PlacedLine& line, LineCell& endCell, const LineCell* lineSegmentCell, bool drawPlaced);
    void DrawLineSegment(PlacedLine& line, int segmentIndex, bool drawPlaced);
    static ConnectedDirection GetConnectionDirection(const CellPosWickerlace& a, const CellPosWickerlace& b);
    ConnectedDirection GetConnectionDirection(const PlacedLine& line, const LineCell& lineCell,
                                              int adjacentIndex) const;
    Color GetLineColor(int lineIndex) const;
    void HandleNewMousePosition(Vec2 screenPosition, Camera* camera);
    std::optional<CellPosWickerlace> GetCellPos(Vec2 screenPosition, Camera* camera) const;
    void PositionCursor(Vec2 screenPosition, Camera* camera);
    void HandleNoneDrawState(const CellPosWickerlace& cell);
    void HandleActiveDrawState(const CellPosWickerlace& cell);
    void MoveToNextCellPos(CellPosWickerlace from, const CellPosWickerlace& to, int lineIndex);
    bool CanMove(const CellPosWickerlace& from, int rowInc, int colInc) const;
    static bool AreCellsAdjacent(const CellPosWickerlace& a, const CellPosWickerlace& b);
    void ClearUnconnectedOrShortestPath(const LineCellPtr& lineCell, bool clearLineCellAlso);
    void UpdateActiveLineCuts();
    void ClearLineCuts();
    void CheckForLineConnections();
    void ShowLineForHint(PlacedLine& line);
    void ClearAllLineSegments();
    void ResetGridCells();
    void ClearLineSegment(Cell& cell);
    void SetNumMoves(int amount);
    void UpdateFillText();
    void UpdateLinesText();
    Cell& CellAt(const CellPosWickerlace& pos) { return m_grid[pos.row][pos.col]; }
    const Cell& CellAt(const CellPosWickerlace& pos) const { return m_grid[pos.row][pos.col]; }
    int KindAt(const CellPosWickerlace& pos) const;
    PlacedLine* ActivePlacedLine();

    std::unique_ptr<ObjectPoolWickerlace> m_gridCellPool;
    LevelDataWickerlace* m_currentLevelData = nullptr;
    LevelSaveDataWickerlace* m_currentLevelSaveData = nullptr;
    float m_currentCellSize = 0;
    std::vector<std::vector<Cell>> m_grid;
    std::vector<PlacedLine> m_placedLines;
    int m_totalBlankCells = 0;
    bool m_isPointerActive = false;
    int m_activePointerId = 0;
    DrawState m_drawState = DrawState::None;
    int m_activeLineIndex = -1;
    int m_lastChangedLineIndex = -1;
    std::optional<CellPosWickerlace> m_lastCellPos;
    bool m_isAllowUndoBtn = false;
};

} // namespace tw::WL::Wickerlace
