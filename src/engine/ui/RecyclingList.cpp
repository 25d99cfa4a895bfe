/*
 * Shows a long list with cells for the visible rows only. reloadData() asks the source for the
 * count, sizes the content for all the rows and configures the shown cells; after that,
 * lateUpdate() lets the scroll view move the content and recycle() swaps cells to match. The
 * content hangs by its top edge, so its anchored y is the distance scrolled down, and the row
 * arithmetic rests on that. m_shown maps item indices to cells in use, and m_spare holds inactive
 * ones for reuse.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/core/Log.h"

#include <cmath>

namespace tw {

RecyclingList::RecyclingList() {
    horizontal = false;
}

ListDataSource* RecyclingList::source() const {
    // The handle is empty both for a destroyed component and for a source that never was one; the
    // flag tells them apart, so that a dead m_source is not returned.
    if (m_sourceIsComponent && !m_sourceComponent)
        return nullptr;
    return m_source;
}

void RecyclingList::setDataSource(ListDataSource* source) {
    m_source = source;
    auto* component = dynamic_cast<Component*>(source);
    m_sourceIsComponent = component != nullptr;
    m_sourceComponent = component;
    // Must come before the kept scroll is applied, because setScroll() clamps to the item count
    // and the content height.
    reloadData();
    if (m_pendingScroll >= 0) {
        // Cleared before the call, since setScroll() stores the index again if there is still no
        // source or content.
        const int row = std::exchange(m_pendingScroll, -1);
        setScroll(row);
    }
}

int RecyclingList::rowCount() const {
    const int perRow = std::max(1, columns);
    // Rounds up, so that a part-filled row counts: 7 items in 3 columns make 3 rows.
    return (m_count + perRow - 1) / perRow;
}

void RecyclingList::sizeContent() {
    RectTransform* area = content.get();
    if (!area)
        return;
    // The content hangs from the top of the view and is as tall as its rows.
    if (area->anchorMin() != Vec2{0, 1} || area->anchorMax() != Vec2{1, 1})
        area->setAnchors({0, 1}, {1, 1});
    if (area->pivot() != Vec2{0.5f, 1})
        area->setPivot({0.5f, 1});
    const int rows = rowCount();
    // Spacing lies only between rows: 3 rows of 120 with spacing 5 and padding 10 at both ends
    // make 20 + 360 + 10 = 390.
    const float height = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    if (area->sizeDelta() != Vec2{0, height})
        area->setSizeDelta({0, height});
}

void RecyclingList::reloadData() {
    ListDataSource* filler = source();
    m_count = filler ? std::max(0, filler->itemCount()) : 0;
    sizeContent();
    // Fewer items may leave the view past the end: bring it back within the content.
    if (RectTransform* area = content.get()) {
        // Content 390 tall in a view of 300 can scroll 90; content shorter than the view stays at
        // 0.
        const float highest = std::max(0.0f, area->height() - viewBounds().height);
        const Vec2 at = area->anchoredPosition();
        if (at.y > highest || at.y < 0)
            area->setAnchoredPosition({at.x, std::clamp(at.y, 0.0f, highest)});
    }
    recycle(true);
}

void RecyclingList::setScroll(int index) {
    RectTransform* area = content.get();
    if (!source() || !area) {
        m_pendingScroll = index;
        return;
    }
    const int row = std::clamp(index, 0, std::max(0, m_count - 1)) / std::max(1, columns);
    const float viewHeight = viewBounds().height;
    const float highest = std::max(0.0f, area->height() - viewHeight);
    // Puts the middle of the row on the middle of the view. With rows of 120, no padding or
    // spacing and a view of 360, row 5 starts at 600 and gives an offset of 480.
    const float offset = padding.top + row * pitch() - (viewHeight - cellSize.y) / 2;
    stopMovement();
    area->setAnchoredPosition({area->anchoredPosition().x, std::clamp(offset, 0.0f, highest)});
    // Recycling at once lets cellFor() find the item as soon as this returns.
    recycle(false);
}

Object* RecyclingList::cellFor(int index) const {
    const auto found = m_shown.find(index);
    return found == m_shown.end() ? nullptr : found->second.get();
}

void RecyclingList::place(Object& cell, int index) {
    RectTransform& rect = RectTransform::of(cell);
    const int perRow = std::max(1, columns);
    const int row = index / perRow, column = index % perRow;
    if (rect.anchorMin() != Vec2{0, 1} || rect.anchorMax() != Vec2{0, 1})
        rect.setAnchors({0, 1}, {0, 1});
    if (rect.sizeDelta() != cellSize)
        rect.setSizeDelta(cellSize);
    // Measured downwards from the content's top left corner; y is negated below because local
    // units go up. With 2 columns of 720 by 120 cells and no gaps, item 3 has its corner at (720,
    // 120), and a centred pivot puts it at (1080, -180).
    const Vec2 topLeft{padding.left + column * (cellSize.x + spacing.x), padding.top + row * pitch()};
    rect.setAnchoredPosition(
        {topLeft.x + cellSize.x * rect.pivot().x, -(topLeft.y + cellSize.y * (1 - rect.pivot().y))});
}

void RecyclingList::recycle(bool reconfigure) {
    RectTransform* area = content.get();
    ListDataSource* filler = source();
    if (!area)
        return;
    // An empty range: without a source, items or a positive pitch, every shown cell is put aside
    // and none is placed.
    int first = 0, last = -1;
    if (filler && m_count > 0 && pitch() > 0) {
        const float offset = area->anchoredPosition().y;
        const float viewHeight = viewBounds().height;
        const int rows = rowCount();
        // With a pitch of 120, no padding, an offset of 250 and a view of 360, the visible rows
        // are 2 to 5. Clamping keeps the range valid while an elastic pull shows space beyond the
        // ends.
        const int firstRow = std::clamp(static_cast<int>(std::floor((offset - padding.top) / pitch())), 0, rows - 1);
        const int lastRow =
            std::clamp(static_cast<int>(std::floor((offset + viewHeight - padding.top) / pitch())), 0, rows - 1);
        const int perRow = std::max(1, columns);
        first = firstRow * perRow;
        last = std::min(m_count - 1, (lastRow + 1) * perRow - 1);
    }
    // Put aside the cells of rows that left the view.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        // This pass runs before the filling one, so that a cell leaving at one end can serve the
        // other end at once. Entries whose cell was destroyed are dropped too, and their items get
        // another cell below.
        if (it->first < first || it->first > last || !it->second) {
            if (Object* cell = it->second.get()) {
                cell->setActive(false);
                m_spare.push_back(it->second);
            }
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    bool placed = false;
    for (int index = first; index <= last; ++index) {
        const auto shown = m_shown.find(index);
        if (shown != m_shown.end()) {
            if (reconfigure)
                guarded("list cell", [&] { filler->configureCell(*shown->second, index); });
            continue;
        }
        Object* cell = nullptr;
        // Spares may have been destroyed since they were put aside; their empty handles are thrown
        // away here.
        while (!cell && !m_spare.empty()) {
            cell = m_spare.back().get();
            m_spare.pop_back();
        }
        if (!cell) {
            if (!makeCell)
                return;
            cell = &makeCell(area->object());
            ++m_made;
        }
        // Entered before it is configured, so cellFor() already finds the cell from within
        // configureCell().
        m_shown.emplace(index, cell);
        place(*cell, index);
        cell->setActive(true);
        placed = true;
        guarded("list cell", [&] { filler->configureCell(*cell, index); });
    }
    // A cell taken from the spares may stand anywhere among its siblings: keep the shown ones in the items' order,
    // so that a cell that reaches into the next one's rectangle (a road on a map) draws under that one.
    if (placed)
        for (const auto& [index, cell] : m_shown)
            if (Object* shownCell = cell.get())
                shownCell->setAsLastSibling();
}

void RecyclingList::enabled() {
    // The base class clears its drag and velocity first, so the reload starts from a list at rest.
    ScrollRect::enabled();
    reloadData();
}

void RecyclingList::lateUpdate() {
    // The content moves first, so that the cells match this frame's offset and not the last one's.
    ScrollRect::lateUpdate();
    recycle(false);
}

} // namespace tw
