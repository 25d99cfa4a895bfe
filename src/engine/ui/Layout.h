#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tw {

/// What an interface object asks of a layout on each axis. A group gives each child at least its minimum, then up
/// to its preferred size, then shares what is left by the flexible weights.
struct LayoutSizes {
    Vec2 min;
    Vec2 preferred;
    Vec2 flexible;
};

/// Overrides the sizes that an object's own content gives it; a value below 0 keeps the content's.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

/// Where children sit in the space left over, in reading order from the top left.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children of its object (those with a rectangle, not ignoring layout), once a frame and when a
/// canvas is refreshed. Children are anchored at the top left of the group.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    /// The sizes the group asks for, from its children.
    virtual LayoutSizes sizes() = 0;
    /// Places and sizes the children in the group's rectangle.
    virtual void arrange() = 0;
};

/// Children in a row (horizontal) or a column (vertical), in the order of the tree.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// The group sets its children's sizes on that axis; otherwise they keep theirs.
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Children take the space left over on that axis (as if flexible).
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes sizes() override;
    void arrange() override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : m_horizontal(horizontal) {}

private:
    bool m_horizontal;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

/// Children in cells of one size, row by row (or column by column).
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    /// Which way the cells are filled first.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes sizes() override;
    void arrange() override;

private:
    /// Columns and rows for that many children in the group's width.
    std::pair<int, int> gridShape(int count, float width) const;
};

/// Sizes its own object to what its content asks for.
class ContentSizeFitter final : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::PreferredSize;

    void fit();
};

class Layout {
public:
    /// What an object asks of a layout: its `LayoutGroup`, text or image, overridden by its `LayoutElement`.
    static LayoutSizes sizesOf(Object& object);
    /// Fits the fitters and arranges the groups of the tree below `root`.
    static void update(Object& root);
};

} // namespace tw
