/*
 * Scrolls a long list with few live rows. The scroll view's change event leads to UpdateList,
 * which takes rows off placeholders that left the viewport, then walks outwards from the window
 * between m_topItemIndex and m_bottomItemIndex to fill those that came in. IsVisible decides both
 * from laid-out positions, so changed placeholders need a layout pass first. A placed row is a
 * child of its placeholder, and ItemOf looks for it there. Set the callbacks, call Setup once,
 * then use UpdateDataObjects for new data or Refresh for changed state.
 */
#pragma once

#include "minigames/common/ObjectPool.h"
#include "minigames/common/Widgets.h"

#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <string>
#include <vector>

namespace tw::minigame {

/// A row of a recycling list over data of type T.
template <typename T>
class RecyclableListItem : public ClickableListItem {
public:
    /// Once, for a newly made row.
    virtual void Initialize(const T& data) = 0;
    /// Shows a data object; called each time the row is placed, and by `Refresh`.
    virtual void Setup(const T& data) = 0;
    /// The row left its placeholder.
    virtual void Removed() = 0;
};

/// A long vertical list shown through a few rows: one empty placeholder per data object stands in the scroll
/// view's content (whose vertical layout stacks them from the top), and a pooled row sits in a placeholder only
/// while that placeholder overlaps the viewport.
template <typename T>
class RecyclableListHandler {
public:
    using Item = RecyclableListItem<T>;

    std::function<void(Item&)> OnListItemCreated;
    // Set this before rows are placed: AddListItem wires a row's click if the callback is already
    // there, so one set later reaches a row at its next placement.
    std::function<void(const T&)> OnListItemClicked;

    /// `itemTemplate` is the path of the row template; `itemSize` the size of its rectangle.
    RecyclableListHandler(std::vector<T> dataObjects, std::string itemTemplate, Vec2 itemSize,
                          RectTransform& listContainer, ScrollRect& listScrollRect)
        : m_dataObjects(std::move(dataObjects)), m_itemSize(itemSize), m_container(&listContainer),
          m_scrollRect(&listScrollRect),
          m_pool(std::move(itemTemplate), 0, ObjectPool::CreatePoolContainer(listContainer.object(), "pool_container"),
                 ObjectPool::PoolBehaviour::ActiveState) {}

    // A second call would add a second scroll listener. The listener captures `this`, so the
    // handler must stay at its address while the scroll view can still send events.
    void Setup() {
        if (ScrollRect* scroll = m_scrollRect.get())
            scroll->onValueChanged.add([this](Vec2) { UpdateList(false); });
        SyncPlaceholdersObjects();
        LayOut();
        Reset();
    }

    void UpdateDataObjects(std::vector<T> newDataObjects) {
        m_dataObjects = std::move(newDataObjects);
        SyncPlaceholdersObjects();
        Reset();
    }

    /// Back to the top, with freshly placed rows.
    void Reset() {
        if (RectTransform* container = m_container.get())
            container->setAnchoredPosition({0, 0});
        // Rows go back before UpdateList(true), which resets the indices without recycling and
        // leaves alone a row it finds in a placeholder; an old row would keep showing old data.
        RemoveAllListItems();
        LayOut();
        UpdateList(true);
    }

    /// Shows every placed row's data again, after the data objects changed state.
    void Refresh() {
        for (int i = m_topItemIndex; i <= m_bottomItemIndex; ++i)
            if (i >= 0 && i < static_cast<int>(m_placeholders.size()))
                if (Item* item = ItemOf(i))
                    item->Setup(m_dataObjects[static_cast<std::size_t>(i)]);
    }

    int TopItemIndex() const { return m_topItemIndex; }
    int BottomItemIndex() const { return m_bottomItemIndex; }
    /// The row in a placeholder, or null.
    Item* ItemOf(int index) const {
        if (index < 0 || index >= static_cast<int>(m_placeholders.size()))
            return nullptr;
        Object* placeholder = m_placeholders[static_cast<std::size_t>(index)].get();
        if (!placeholder)
            return nullptr;
        for (Object* child : placeholder->children())
            if (Item* item = child->get<Item>())
                return item;
        return nullptr;
    }
    const std::vector<T>& DataObjects() const { return m_dataObjects; }
    std::size_t PlaceholderCount() const { return m_placeholders.size(); }

private:
    int Count() const { return static_cast<int>(m_dataObjects.size()); }

    void LayOut() {
        if (RectTransform* container = m_container.get())
            Layout::update(container->object());
    }

    // Surplus placeholders are hidden, not destroyed: going from 10 objects to 4 hides 4 to 9, and
    // growing to 8 then shows 4 to 7 again without creating any.
    void SyncPlaceholdersObjects() {
        RectTransform* container = m_container.get();
        if (!container)
            return;
        const std::size_t count = m_dataObjects.size();
        for (std::size_t i = 0; i < std::min(count, m_placeholders.size()); ++i)
            if (Object* placeholder = m_placeholders[i].get())
                placeholder->setActive(true);
        while (m_placeholders.size() < count) {
            RectTransform& placeholder = RectTransform::create("list_item", &container->object());
            placeholder.setSize(m_itemSize);
            m_placeholders.push_back(placeholder.object().handle());
        }
        for (std::size_t i = count; i < m_placeholders.size(); ++i)
            if (Object* placeholder = m_placeholders[i].get())
                placeholder->setActive(false);
    }

    // Measures downward from the content's top, taking p as the row's centre. With h = 100, v =
    // 250 and c = 100, the row at p = -350 spans 300 to 400 against a viewport of 100 to 350 and
    // is visible; the row at p = -50 ends at 100 and is not.
    bool IsVisible(int index) const {
        Object* placeholder = m_placeholders[static_cast<std::size_t>(index)].get();
        RectTransform* container = m_container.get();
        ScrollRect* scroll = m_scrollRect.get();
        if (!placeholder || !container || !scroll)
            return false;
        const RectTransform& rect = RectTransform::of(*placeholder);
        const float p = rect.anchoredPosition().y, h = rect.height();
        const float c = container->anchoredPosition().y, v = scroll->viewRect().height();
        // The row overlaps the viewport; touching edges do not count.
        return -p - h / 2 < c + v && c < -p + h / 2;
    }

    void UpdateList(bool reset) {
        if (reset) {
            m_topItemIndex = 0;
            m_bottomItemIndex = FillList(0, +1);
            return;
        }
        RecycleList();
        m_topItemIndex = FillList(m_topItemIndex, -1);
        m_bottomItemIndex = FillList(m_bottomItemIndex, +1);
    }

    // Walks until the first row that is not visible and returns the last visible index. If
    // startIndex itself is not visible, nothing is placed and it comes back unchanged, so the
    // window must touch the viewport beforehand.
    int FillList(int startIndex, int indexInc) {
        int last = startIndex;
        for (int i = startIndex; i >= 0 && i < Count() && IsVisible(i); i += indexInc) {
            if (!ItemOf(i))
                AddListItem(i);
            last = i;
        }
        return last;
    }

    void RecycleList() {
        if (m_placeholders.empty())
            return;
        while (m_topItemIndex <= m_bottomItemIndex && m_topItemIndex < Count() && !IsVisible(m_topItemIndex))
            RemoveListItem(m_topItemIndex++);
        while (m_bottomItemIndex >= m_topItemIndex && m_bottomItemIndex >= 0 && !IsVisible(m_bottomItemIndex))
            RemoveListItem(m_bottomItemIndex--);
        if (m_topItemIndex <= m_bottomItemIndex || Count() == 0)
            return;
        // The scroll jumped past the whole window: find the first visible row near where it was.
        const int from = m_topItemIndex < Count() ? m_topItemIndex : m_bottomItemIndex;
        // With rows 100 tall, window 0 to 2 and the content moved to 1000, all three rows go,
        // leaving top 3 and bottom 2. Row 3's centre is at 350, above 1000, so the search runs
        // down to row 10, the first that ends past 1000, and FillList widens the window from
        // there.
        const auto& rect = RectTransform::of(*m_placeholders[static_cast<std::size_t>(from)].get());
        const bool below = m_container->anchoredPosition().y > -rect.anchoredPosition().y;
        for (int i = from; i >= 0 && i < Count(); i += below ? 1 : -1)
            if (IsVisible(i)) {
                m_topItemIndex = m_bottomItemIndex = i;
                return;
            }
    }

    void AddListItem(int index) {
        Object* placeholder = m_placeholders[static_cast<std::size_t>(index)].get();
        if (!placeholder)
            return;
        bool instantiated = false;
        Item* item = m_pool.template Get<Item>(*placeholder, &instantiated);
        if (!item)
            return;
        // A reused row still has the position and index of its last placement; both are renewed
        // before Initialize and Setup run.
        RectTransform::of(item->object()).setAnchoredPosition({0, 0});
        item->Index = index;
        const T& data = m_dataObjects[static_cast<std::size_t>(index)];
        if (OnListItemClicked) {
            item->Data = data;
            item->OnListItemClicked = [this](int at, const std::any&) { OnItemClicked(at); };
        }
        if (instantiated) {
            if (OnListItemCreated)
                OnListItemCreated(*item);
            item->Initialize(data);
        }
        item->Setup(data);
    }

    void RemoveListItem(int index) {
        if (Item* item = ItemOf(index)) {
            ObjectPool::ReturnObjectToPool(item->object());
            item->Removed();
        }
    }

    // Goes over the placeholders, not the data objects: after the data shrank, hidden placeholders
    // can still hold rows.
    void RemoveAllListItems() {
        for (int i = 0; i < static_cast<int>(m_placeholders.size()); ++i)
            RemoveListItem(i);
    }

    void OnItemClicked(int index) {
        if (OnListItemClicked && index >= 0 && index < Count())
            OnListItemClicked(m_dataObjects[static_cast<std::size_t>(index)]);
    }

    std::vector<T> m_dataObjects;
    Vec2 m_itemSize;
    Handle<RectTransform> m_container;
    Handle<ScrollRect> m_scrollRect;
    ObjectPool m_pool;
    std::vector<Handle<Object>> m_placeholders;
    // Both ends are inclusive. An empty list also has 0 and 0, so ItemOf must confirm that a row
    // is there.
    int m_topItemIndex = 0;
    int m_bottomItemIndex = 0;
};

} // namespace tw::minigame
