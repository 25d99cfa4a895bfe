#pragma once

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <map>
#include <vector>

namespace tw {

/// What fills a recycling list: how many items it has, and what one of its cells shows for an item.
class ListDataSource {
public:
    virtual ~ListDataSource() = default;
    virtual int itemCount() = 0;
    virtual void configureCell(Object& cell, int index) = 0;
};

/// A vertical scroll view over many items in which only the cells of the visible rows exist: a cell that scrolls out
/// is put aside and shown again for the item that scrolls in. Cells stand in rows of `columns`, from the top,
/// and are drawn in the order of their items.
class RecyclingList : public ScrollRect {
public:
    RecyclingList();

    /// Makes a new cell under the content, with a rectangle; it is configured before it shows.
    std::function<Object&(Object& content)> makeCell;
    Vec2 cellSize{720, 120};
    Vec2 spacing;
    Padding padding;
    int columns = 1;

    /// A component source is forgotten when it is destroyed; any other must outlive the list.
    void setDataSource(ListDataSource* source);
    /// Counts the items again and configures every shown cell anew.
    void reloadData();
    /// Brings the item's row into the middle of the view, as far as the ends allow. Before the list has a source, the
    /// row is kept for when it gets one.
    void setScroll(int index);

    int itemCount() const { return m_count; }
    /// The cell showing the item, or null when its row is not visible.
    Object* cellFor(int index) const;
    /// Every cell made so far, shown or put aside.
    int cellCount() const { return static_cast<int>(m_made); }

protected:
    void lateUpdate() override;
    void enabled() override;

private:
    ListDataSource* source() const;
    float pitch() const { return cellSize.y + spacing.y; }
    int rowCount() const;
    void sizeContent();
    /// Shows cells for exactly the visible rows.
    void recycle(bool reconfigure);
    void place(Object& cell, int index);

    ListDataSource* m_source = nullptr;
    Handle<Component> m_sourceComponent;
    bool m_sourceIsComponent = false;
    int m_count = 0;
    std::map<int, Handle<Object>> m_shown;
    std::vector<Handle<Object>> m_spare;
    std::size_t m_made = 0;
    int m_pendingScroll = -1;
};

} // namespace tw
