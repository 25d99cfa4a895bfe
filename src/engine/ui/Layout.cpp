/*
 * Works out how large interface objects want to be and places the children of layout groups
 * accordingly. Layout::update drives it: fitters run from the leaves up, then groups arrange from
 * the root down, and the pair of steps runs twice. Sizes come from Layout::sizesOf, which asks a
 * group for its sizes; a linear group calls sizesOf on its children in turn, so requests climb
 * through nested groups. Results are written into the RectTransforms, and later steps read them
 * back from there, so the order of the steps matters.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw {
namespace {

// Axis 0 is x and 1 is y throughout, which lets one algorithm serve rows and columns. This
// overload returns a reference so that a component can be assigned.
float& along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float along(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// The children that a group places.
std::vector<RectTransform*> laidOutChildren(const Object& group) {
    std::vector<RectTransform*> children;
    for (Object* child : group.children()) {
        if (!child->activeSelf())
            continue;
        auto* rect = child->get<RectTransform>();
        // A disabled LayoutElement has no say, so its ignoreLayout does not take the child out of
        // the group.
        const auto* element = child->get<LayoutElement>();
        if (rect && !(element && element->isEnabled() && element->ignoreLayout))
            children.push_back(rect);
    }
    return children;
}

/// The share of left-over space on an axis that goes before the children: 0, 0.5 or 1.
float alignmentShare(ChildAlignment alignment, int axis) {
    // Relies on ChildAlignment listing three columns for each of three rows: MiddleRight is 5, so
    // 5 % 3 = 2 gives 1 across and 5 / 3 = 1 gives 0.5 down. Reordering the enum would break this.
    const int index = static_cast<int>(alignment);
    return axis == 0 ? (index % 3) / 2.0f : (index / 3) / 2.0f;
}

/// Places a child's rectangle at `start` (from the group's top left, y down) with `size` on one axis.
void placeAlong(RectTransform& child, int axis, float start, float size) {
    // Both anchors are put on the same edge, left or top, so the sizeDelta on that axis is the
    // size itself and does not vary with the parent's. The other axis is left alone, and a value
    // that already fits is not written again.
    Vec2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0;
    } else {
        anchorMin.y = anchorMax.y = 1;
    }
    if (anchorMin != child.anchorMin() || anchorMax != child.anchorMax())
        child.setAnchors(anchorMin, anchorMax);
    Vec2 sizeDelta = child.sizeDelta();
    along(sizeDelta, axis) = size;
    if (sizeDelta != child.sizeDelta())
        child.setSizeDelta(sizeDelta);
    // The anchored position is that of the pivot, and y grows upwards from the top edge, hence the
    // minus sign. With start 10 and size 40, a pivot of 0.25 gives x = 20 on the horizontal axis
    // and y = -(10 + 30) = -40 on the vertical one.
    Vec2 position = child.anchoredPosition();
    if (axis == 0)
        position.x = start + size * child.pivot().x;
    else
        position.y = -(start + size * (1 - child.pivot().y));
    if (position != child.anchoredPosition())
        child.setAnchoredPosition(position);
}

float paddingStart(const Padding& padding, int axis) {
    return axis == 0 ? padding.left : padding.top;
}
float paddingTotal(const Padding& padding, int axis) {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

} // namespace

LayoutSizes Layout::sizesOf(Object& object) {
    LayoutSizes sizes;
    // The first enabled group, text or image in component order decides the content's size; later
    // ones are not looked at.
    for (const auto& component : object.components()) {
        if (!component->isEnabled())
            continue;
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) {
            sizes = group->sizes();
            break;
        }
        if (auto* text = dynamic_cast<Text*>(component.get())) {
            const float width = object.get<RectTransform>() ? object.get<RectTransform>()->width() : 0;
            const Vec2 free = text->preferredSize();
            // The preferred width is that of the unwrapped text, but the height of wrapping text
            // is measured at the rectangle's present width. The width must therefore be settled
            // before this height means anything.
            sizes.preferred = {free.x, text->style.wrap ? text->preferredSize(width).y : free.y};
            break;
        }
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            sizes.preferred = image->preferredSize();
            break;
        }
    }
    if (const auto* element = object.get<LayoutElement>(); element && element->isEnabled()) {
        // 0 counts as an override; only a negative value keeps what the content asked for.
        const auto over = [](float value, float& into) {
            if (value >= 0)
                into = value;
        };
        over(element->minWidth, sizes.min.x);
        over(element->minHeight, sizes.min.y);
        over(element->preferredWidth, sizes.preferred.x);
        over(element->preferredHeight, sizes.preferred.y);
        over(element->flexibleWidth, sizes.flexible.x);
        over(element->flexibleHeight, sizes.flexible.y);
    }
    // The preferred size never falls below the minimum: a minimum of 80 with a preferred 50 gives
    // 80. The shrinking in LinearLayoutGroup::arrange interpolates between the two and needs this
    // order.
    sizes.preferred = {std::max(sizes.preferred.x, sizes.min.x), std::max(sizes.preferred.y, sizes.min.y)};
    return sizes;
}

// Adds the children up along the main axis and takes the largest across it. Preferred widths of
// 40, 60 and 50 in a row with spacing 10 and 20 of padding ask for 150 + 20 + 20 = 190.
LayoutSizes LinearLayoutGroup::sizes() {
    const int main = m_horizontal ? 0 : 1;
    const int cross = 1 - main;
    const auto children = laidOutChildren(object());
    LayoutSizes total;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const bool controlsMain = main == 0 ? childControlWidth : childControlHeight;
        const bool controlsCross = cross == 0 ? childControlWidth : childControlHeight;
        LayoutSizes own = Layout::sizesOf(child.object());
        // A child whose size the group does not control can neither shrink nor grow, so its
        // present size stands for both minimum and preferred.
        if (!controlsMain)
            along(own.min, main) = along(own.preferred, main) = along(child.size(), main);
        if (!controlsCross)
            along(own.min, cross) = along(own.preferred, cross) = along(child.size(), cross);
        along(total.min, main) += along(own.min, main);
        along(total.preferred, main) += along(own.preferred, main);
        along(total.flexible, main) += along(own.flexible, main);
        along(total.min, cross) = std::max(along(total.min, cross), along(own.min, cross));
        along(total.preferred, cross) = std::max(along(total.preferred, cross), along(own.preferred, cross));
        along(total.flexible, cross) = std::max(along(total.flexible, cross), along(own.flexible, cross));
    }
    // The empty case is kept apart because size() is unsigned and 0 - 1 would wrap to a huge
    // number.
    const float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    along(total.min, main) += gaps + paddingTotal(padding, main);
    along(total.preferred, main) += gaps + paddingTotal(padding, main);
    along(total.min, cross) += paddingTotal(padding, cross);
    along(total.preferred, cross) += paddingTotal(padding, cross);
    return total;
}

void LinearLayoutGroup::arrange() {
    auto* rect = object().get<RectTransform>();
    if (!rect)
        return;
    const int main = m_horizontal ? 0 : 1;
    const int cross = 1 - main;
    const auto children = laidOutChildren(object());
    if (children.empty())
        return;
    const bool controlsMain = main == 0 ? childControlWidth : childControlHeight;
    const bool controlsCross = cross == 0 ? childControlWidth : childControlHeight;
    const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    std::vector<LayoutSizes> own;
    float minSum = 0, preferredSum = 0, flexibleSum = 0;
    for (RectTransform* child : children) {
        LayoutSizes sizes = Layout::sizesOf(child->object());
        if (!controlsMain)
            along(sizes.min, main) = along(sizes.preferred, main) = along(child->size(), main);
        // A weight of at least 1 gives each child a part of the spare space; larger weights of its
        // own are kept.
        if (expandMain)
            along(sizes.flexible, main) = std::max(along(sizes.flexible, main), 1.0f);
        minSum += along(sizes.min, main);
        preferredSum += along(sizes.preferred, main);
        flexibleSum += along(sizes.flexible, main);
        own.push_back(sizes);
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const float available = along(rect->size(), main) - paddingTotal(padding, main) - gaps;
    const float crossAvailable = along(rect->size(), cross) - paddingTotal(padding, cross);

    // Each child's size on the main axis: minimum, then towards preferred, then the flexible share of the rest.
    std::vector<float> sizes;
    float used = 0;
    for (const LayoutSizes& child : own) {
        float size = along(child.preferred, main);
        // Too little room: all children move the same fraction from preferred towards minimum. Two
        // children with minimum 20 and preferred 100 in 120 units give t = (120 - 40) / (200 - 40)
        // = 0.5, so 60 each. Below the sum of the minimums t stays 0 and the children run past the
        // group's edge. Equal sums would divide by zero, so they take 0 as well.
        if (available < preferredSum) {
            const float t =
                preferredSum > minSum ? std::clamp((available - minSum) / (preferredSum - minSum), 0.0f, 1.0f) : 0;
            size = lerp(along(child.min, main), along(child.preferred, main), t);
        } else if (flexibleSum > 0 && controlsMain) {
            // Spare room is split by weight: 300 available and 200 preferred leave 100, which
            // weights 1 and 3 split into 25 and 75.
            size += (available - preferredSum) * along(child.flexible, main) / flexibleSum;
        }
        sizes.push_back(size);
        used += size;
    }
    // Space left over: shared as wider slots when expanding fixed-size children, else placed by the alignment.
    const float leftOver = std::max(0.0f, available - used);
    float position = paddingStart(padding, main);
    float slotExtra = 0;
    // Fixed-size children keep their size inside wider slots, and the alignment places each one in
    // its slot. Two children of 50 in 200 units without spacing get 50 extra each; centred, they
    // start at 25 and 125. When flexible children have already taken the spare space, neither
    // branch applies.
    if (!controlsMain && expandMain)
        slotExtra = leftOver / static_cast<float>(children.size());
    else if (!(controlsMain && flexibleSum > 0))
        position += leftOver * alignmentShare(childAlignment, main);

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        placeAlong(child, main, position + slotExtra * alignmentShare(childAlignment, main), sizes[i]);
        position += sizes[i] + slotExtra + spacing;

        float crossSize = along(child.size(), cross);
        if (controlsCross) {
            // Flexible or expanded children fill the group across; others take their preferred
            // size, limited by the room but not below their minimum. With minimum 30 and preferred
            // 80, a room of 50 gives 50 and a room of 20 gives 30. The inner max keeps the upper
            // bound from dropping under the lower one, which std::clamp requires.
            crossSize = expandCross || along(own[i].flexible, cross) > 0
                            ? crossAvailable
                            : std::clamp(along(own[i].preferred, cross), along(own[i].min, cross),
                                         std::max(crossAvailable, along(own[i].min, cross)));
        }
        // The difference may be negative here: a centred child larger than the room sticks out
        // equally on both sides.
        const float crossStart =
            paddingStart(padding, cross) + (crossAvailable - crossSize) * alignmentShare(childAlignment, cross);
        placeAlong(child, cross, crossStart, crossSize);
    }
}

std::pair<int, int> GridLayoutGroup::gridShape(int count, float width) const {
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        columns = std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    } else {
        // n columns take n cells and n - 1 gaps, so one more gap is added to the room before
        // dividing: width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small
        // addend keeps a rounding error from losing a column that just fits.
        const float room = width - padding.left - padding.right + spacing.x;
        columns = std::max(1, static_cast<int>(std::floor(room / (cellSize.x + spacing.x) + 0.001f)));
    }
    if (startAxis == Axis::Vertical && constraint == Constraint::FixedRowCount)
        columns = std::max(1, (count + constraintCount - 1) / std::max(1, constraintCount));
    // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. The result
    // is at least 1, so an empty grid still asks for one cell.
    const int rows = std::max(1, (count + columns - 1) / columns);
    return {columns, rows};
}

LayoutSizes GridLayoutGroup::sizes() {
    const int count = static_cast<int>(laidOutChildren(object()).size());
    const auto* rect = object().get<RectTransform>();
    int columns = 0;
    // A flexible grid prefers a shape near a square, such as 3 columns for 7 children, and can
    // shrink to a single column. Its rows are counted for the present width instead, so the height
    // it asks for matches how arrange will fill it.
    if (constraint == Constraint::Flexible)
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    else
        columns = gridShape(count, 0).first;
    const int rows = gridShape(count, rect ? rect->width() : 0).second;
    LayoutSizes out;
    out.preferred.x = padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    out.min.x = constraint == Constraint::Flexible ? padding.left + padding.right + cellSize.x : out.preferred.x;
    out.preferred.y = out.min.y = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return out;
}

void GridLayoutGroup::arrange() {
    auto* rect = object().get<RectTransform>();
    if (!rect)
        return;
    const auto children = laidOutChildren(object());
    const int count = static_cast<int>(children.size());
    if (count == 0)
        return;
    const auto [columns, rows] = gridShape(count, rect->width());
    // The grid is aligned as one block of full rows and columns; a last row that is not full gets
    // no alignment of its own.
    const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 room{rect->width() - padding.left - padding.right, rect->height() - padding.top - padding.bottom};
    const Vec2 start{padding.left + (room.x - block.x) * alignmentShare(childAlignment, 0),
                     padding.top + (room.y - block.y) * alignmentShare(childAlignment, 1)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 columns and 2 rows, the child at index 3 goes to column 0, row 1 when rows are
        // filled first, and to column 1, row 1 when columns are.
        int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // The other start corners mirror the cell index within the block, so with 3 columns column
        // 0 becomes 2.
        if (fromRight)
            column = columns - 1 - column;
        if (fromBottom)
            row = rows - 1 - row;
        placeAlong(*children[i], 0, start.x + column * (cellSize.x + spacing.x), cellSize.x);
        placeAlong(*children[i], 1, start.y + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

void ContentSizeFitter::fit() {
    auto* rect = object().get<RectTransform>();
    if (!rect || (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained))
        return;
    Vec2 size = rect->size();
    if (horizontalFit != Fit::Unconstrained) {
        const LayoutSizes sizes = Layout::sizesOf(object());
        size.x = horizontalFit == Fit::MinSize ? sizes.min.x : sizes.preferred.x;
        if (size.x != rect->width())
            rect->setWidth(size.x);
    }
    if (verticalFit != Fit::Unconstrained) {
        // After the width, which wrapping text needs to know its height.
        const LayoutSizes sizes = Layout::sizesOf(object());
        size.y = verticalFit == Fit::MinSize ? sizes.min.y : sizes.preferred.y;
        if (size.y != rect->height())
            rect->setHeight(size.y);
    }
}

namespace {

void fitAll(Object& object) {
    if (!object.activeSelf())
        return;
    // Children first: a fitter's size may depend on the rectangles below it, which must already be
    // fitted.
    for (Object* child : object.children())
        fitAll(*child);
    if (auto* fitter = object.get<ContentSizeFitter>(); fitter && fitter->isEnabled())
        fitter->fit();
}

void arrangeAll(Object& object) {
    if (!object.activeSelf())
        return;
    // The object's own groups run before its children are visited, because a nested group divides
    // the rectangle that its parent has just given it.
    for (LayoutGroup* group : object.getAll<LayoutGroup>())
        if (group->isEnabled())
            group->arrange();
    for (Object* child : object.children())
        arrangeAll(*child);
}

} // namespace

void Layout::update(Object& root) {
    // Twice: a group sizes its children, whose text then wraps to new heights, which the fitters take up.
    for (int pass = 0; pass < 2; ++pass) {
        // Fitting goes first because a group reads the present size of children it does not
        // control. A change that the second arranging causes in a fitter's content is taken up at
        // the next call.
        fitAll(root);
        arrangeAll(root);
    }
}

} // namespace tw
