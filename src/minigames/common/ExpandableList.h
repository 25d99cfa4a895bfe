/*
 * Shows a long list with few row objects: each data entry has an empty placeholder that holds its
 * space in the layout, and only placeholders inside the view carry a row from the pool. Scrolling
 * calls UpdateList, which takes rows off the ends that left the view and fills the ends that
 * entered it. Expanding or collapsing animates a placeholder's height, locks scrolling, and lets
 * Follow refresh layout and rows until EndAnimation. Set OnItemCreated first, then call Setup,
 * before any other call.
 */
#pragma once

#include "minigames/common/Helpers.h"
#include "minigames/common/ObjectPool.h"
#include "minigames/common/UIAnimation.h"

#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::minigame {

template <typename T>
class ExpandableListHandler;

/// A row of an expandable list over data of type T.
template <typename T>
class ExpandableListItem : public Component {
public:
    int Index = 0;
    // Set before Initialize runs, so a row can call Expand or Collapse from then on.
    ExpandableListHandler<T>* Handler = nullptr;
    bool IsExpanded = false;

    // Runs once per row object, with the data of the first index it serves; the object is later
    // reused for other indices, so whatever depends on the data belongs in Setup.
    virtual void Initialize(const T& data) = 0;
    // Runs each time the row is put into a placeholder and on Refresh, so it must overwrite
    // everything a previous index left behind.
    virtual void Setup(const T& data, bool isExpanded) = 0;
    // Runs when the shrinking animation has ended, not when the collapse is asked for.
    virtual void Collapsed() = 0;
    virtual void Removed() = 0;

    // The extra height is added to the normal row height; the request is dropped, without a
    // callback, while another animation runs.
    void Expand(float extraHeight) { Handler->ExpandListItem(Index, extraHeight); }
    void Collapse() { Handler->CollapseListItem(Index, false); }
};

/// A recycling list whose rows can grow with an animation: one row at a time is expanded, and the list brings it
/// to the middle of the view while it grows or shrinks.
template <typename T>
class ExpandableListHandler {
public:
    using Item = ExpandableListItem<T>;

    // Called for a newly made row before its Initialize. The first rows are made inside Setup, so
    // a callback set later misses them.
    std::function<void(Item&)> OnItemCreated;

    ExpandableListHandler(std::vector<T> dataObjects, std::string itemTemplate, Vec2 itemSize,
                          RectTransform& listContainer, ScrollRect& listScrollRect, float expandAnimDuration)
        : m_dataObjects(std::move(dataObjects)), m_itemSize(itemSize), m_container(&listContainer),
          m_scrollRect(&listScrollRect), m_expandAnimDuration(expandAnimDuration),
          m_pool(std::move(itemTemplate), 0, ObjectPool::CreatePoolContainer(listContainer.object(), "pool_container"),
                 ObjectPool::PoolBehaviour::ActiveState) {}

    void Setup() {
        // The listener captures this, so the handler must stay at its address for as long as the
        // scroll rect can report changes.
        m_scrollRect->onValueChanged.add([this](Vec2) { UpdateList(false); });
        for (std::size_t i = 0; i < m_dataObjects.size(); ++i) {
            RectTransform& placeholder = RectTransform::create("list_item", &m_container->object());
            placeholder.setSize(m_itemSize);
            m_placeholders.push_back(placeholder.object().handle());
        }
        Reset();
    }

    void Reset() {
        m_container->setAnchoredPosition({0, 0});
        for (int i = 0; i < Count(); ++i)
            RemoveListItem(i);
        m_expandedItemIndex = -1;
        Layout::update(m_container->object());
        m_topItemIndex = 0;
        // With no data FillList returns its start, so both ends are 0 although there is no row 0;
        // Refresh therefore also tests against Count().
        m_bottomItemIndex = FillList(0, +1);
    }

    void Refresh() {
        for (int i = m_topItemIndex; i <= m_bottomItemIndex && i < Count(); ++i)
            if (Item* item = ItemOf(i)) {
                item->IsExpanded = i == m_expandedItemIndex;
                item->Setup(m_dataObjects[static_cast<std::size_t>(i)], item->IsExpanded);
            }
    }

    void ExpandListItem(int index, float extraHeight) {
        if (m_isExpandingOrCollapsing || index < 0 || index >= Count())
            return;
        // The old row shrinks alongside the new one's growth. Passing true lets it pass the
        // animation guard and leaves EndAnimation to the growing row.
        if (m_expandedItemIndex >= 0 && m_expandedItemIndex != index)
            CollapseListItem(m_expandedItemIndex, true);
        // Must be up before Animate, because Follow uses it as its loop condition.
        m_isExpandingOrCollapsing = true;
        const float target = m_itemSize.y + extraHeight;
        ScrollToMiddle(index, target);
        m_expandedItemIndex = index;
        m_expandedHeight = target;
        Animate(index, target, [this] { EndAnimation(); });
        if (Item* item = ItemOf(index))
            item->IsExpanded = true;
    }

    void CollapseListItem(int index, bool isExpandingNewItem) {
        // A request for a row other than the expanded one is ignored, as is a plain collapse
        // during an animation.
        if ((m_isExpandingOrCollapsing && !isExpandingNewItem) || index != m_expandedItemIndex)
            return;
        m_isExpandingOrCollapsing = true;
        // The row as it is now: the list may scroll it out of view, and back into its pool, while it shrinks.
        Item* shrinking = ItemOf(index);
        Handle<Component> row = shrinking ? shrinking->handle() : Handle<Component>();
        Animate(index, m_itemSize.y, [this, row, isExpandingNewItem] {
            // The handle yields null if the row was destroyed or was not built when the collapse
            // began; then nobody is told.
            if (auto* item = dynamic_cast<Item*>(row.get()))
                item->Collapsed();
            if (!isExpandingNewItem)
                EndAnimation();
        });
        if (!isExpandingNewItem) {
            ScrollToMiddle(index, m_itemSize.y);
            m_expandedItemIndex = -1;
        }
        if (Item* item = ItemOf(index))
            item->IsExpanded = false;
    }

    bool IsExpandingOrCollapsing() const { return m_isExpandingOrCollapsing; }
    int ExpandedItemIndex() const { return m_expandedItemIndex; }
    int TopItemIndex() const { return m_topItemIndex; }
    int BottomItemIndex() const { return m_bottomItemIndex; }
    // Finds the row by looking under its placeholder, so there is no separate table to keep in
    // step. Null means the index has no row at the moment; the index itself must be in range.
    Item* ItemOf(int index) const {
        Object* placeholder = m_placeholders[static_cast<std::size_t>(index)].get();
        if (!placeholder)
            return nullptr;
        for (Object* child : placeholder->children())
            if (Item* item = child->get<Item>())
                return item;
        return nullptr;
    }

private:
    int Count() const { return static_cast<int>(m_placeholders.size()); }

    RectTransform& PlaceholderRect(int index) const {
        return RectTransform::of(*m_placeholders[static_cast<std::size_t>(index)].get());
    }

    // Measured downward from the top of the content, a row spans -p - h/2 to -p + h/2 and the view
    // spans c to c + v. With p = -250 and h = 100 the row covers 200 to 300: visible at c = 0, but
    // not at c = 300, since touching an edge does not count.
    bool IsVisible(int index) const {
        const RectTransform& rect = PlaceholderRect(index);
        const float p = rect.anchoredPosition().y, h = rect.height();
        const float c = m_container->anchoredPosition().y, v = m_scrollRect->viewRect().height();
        return -p - h / 2 < c + v && c < -p + h / 2;
    }

    void UpdateList(bool reset) {
        if (reset) {
            Reset();
            return;
        }
        while (m_topItemIndex <= m_bottomItemIndex && m_topItemIndex < Count() && !IsVisible(m_topItemIndex))
            RemoveListItem(m_topItemIndex++);
        while (m_bottomItemIndex >= m_topItemIndex && m_bottomItemIndex >= 0 && !IsVisible(m_bottomItemIndex))
            RemoveListItem(m_bottomItemIndex--);
        // A jump longer than the built range empties it and leaves the ends crossed. With rows of
        // 100, a view of 300 and rows 0 to 2 built, a jump to 1000 gives top 3 and bottom 2. Row 3
        // has its centre at 350, above the view, so the search goes down to row 10, and the fills
        // then extend the range to 12.
        if (m_topItemIndex > m_bottomItemIndex && Count() > 0) {
            const int from = m_topItemIndex < Count() ? m_topItemIndex : m_bottomItemIndex;
            const bool below = m_container->anchoredPosition().y > -PlaceholderRect(from).anchoredPosition().y;
            for (int i = from; i >= 0 && i < Count(); i += below ? 1 : -1)
                if (IsVisible(i)) {
                    m_topItemIndex = m_bottomItemIndex = i;
                    break;
                }
        }
        m_topItemIndex = FillList(m_topItemIndex, -1);
        m_bottomItemIndex = FillList(m_bottomItemIndex, +1);
    }

    // Walks from startIndex while rows are visible, building those that are missing, and returns
    // the last visible index, or startIndex itself when that one is out of view.
    int FillList(int startIndex, int indexInc) {
        int last = startIndex;
        for (int i = startIndex; i >= 0 && i < Count() && IsVisible(i); i += indexInc) {
            if (!ItemOf(i))
                AddListItem(i, indexInc < 0);
            last = i;
        }
        return last;
    }

    void AddListItem(int index, bool addingOnTop) {
        // Sized first, because the row is stretched to fill its placeholder and the next
        // visibility test reads the new layout.
        SetPlaceholderSize(index, addingOnTop);
        Object& placeholder = *m_placeholders[static_cast<std::size_t>(index)].get();
        bool instantiated = false;
        Item* item = m_pool.template Get<Item>(placeholder, &instantiated);
        if (!item)
            return;
        RectTransform::of(item->object()).stretch();
        item->Index = index;
        item->Handler = this;
        const T& data = m_dataObjects[static_cast<std::size_t>(index)];
        if (instantiated) {
            if (OnItemCreated)
                OnItemCreated(*item);
            item->Initialize(data);
        }
        item->IsExpanded = index == m_expandedItemIndex;
        item->Setup(data, item->IsExpanded);
    }

    void SetPlaceholderSize(int index, bool addingOnTop) {
        RectTransform& rect = PlaceholderRect(index);
        const float height = index == m_expandedItemIndex ? m_expandedHeight : m_itemSize.y;
        // A row that grows above the view pushes the content, so that what is shown stays in place.
        if (addingOnTop) {
            // Needs the old height, so it comes before setHeight: a placeholder going from 100 to
            // 250 moves the content from 400 to 550.
            const Vec2 at = m_container->anchoredPosition();
            m_container->setAnchoredPosition({at.x, at.y + height - rect.height()});
        }
        rect.setHeight(height);
        Layout::update(m_container->object());
    }

    // Does nothing for an index without a row, which lets Reset call it for the whole list.
    // Removed runs after the row was handed to the pool.
    void RemoveListItem(int index) {
        if (Item* item = ItemOf(index)) {
            ObjectPool::ReturnObjectToPool(item->object());
            item->Removed();
        }
    }

    void Animate(int index, float height, std::function<void()> done) {
        RectTransform& rect = PlaceholderRect(index);
        UIAnimation& grow = UIAnimation::Height(rect, height, m_expandAnimDuration);
        grow.style = UIAnimation::Style::EaseOut;
        grow.startOnFirstFrame = true;
        grow.OnAnimationFinished = [done = std::move(done)](Object&) { done(); };
        grow.Play();
        // Leftover scroll movement and dragging would work against the animated scroll position;
        // EndAnimation enables the scroll rect again.
        m_scrollRect->stopMovement();
        m_scrollRect->setEnabled(false);
        // Expanding one row while another collapses comes here twice, but one Follow serves both.
        if (!m_following) {
            m_following = true;
            RoutineStarter::Start(Follow());
        }
    }

    /// While a row changes its height, the layout and the window follow it every frame.
    Routine Follow() {
        // If a new animation begins before this test sees the flag down, the same loop carries on
        // for it.
        while (m_isExpandingOrCollapsing) {
            Layout::update(m_container->object());
            UpdateList(false);
            co_await nextFrame();
        }
        m_following = false;
    }

    void EndAnimation() {
        m_scrollRect->setEnabled(true);
        m_isExpandingOrCollapsing = false;
        // A last pass for the final height, since Follow leaves its loop without another once the
        // flag is down.
        Layout::update(m_container->object());
        UpdateList(false);
    }

    // Works with the height the row will have, not its current one. With a view of 400 and ten
    // collapsed rows of 100, row 5 growing to 250 gives 500 + 125 - 200 = 425; row 9 gives 825,
    // cut to 1150 - 400 = 750. A row taller than the view is aligned by its top. Only heights are
    // summed, so gaps in the layout would shift the result.
    void ScrollToMiddle(int index, float height) {
        const float view = m_scrollRect->viewRect().height();
        float top = 0;
        for (int i = 0; i < index; ++i)
            top += i == m_expandedItemIndex ? m_expandedHeight : PlaceholderRect(i).height();
        float total = 0;
        for (int i = 0; i < Count(); ++i)
            total += i == index ? height : (i == m_expandedItemIndex ? m_expandedHeight : PlaceholderRect(i).height());
        float target = height > view ? top : top + height / 2 - view / 2;
        target = std::clamp(target, 0.0f, std::max(0.0f, total - view));
        UIAnimation& move = UIAnimation::PositionY(*m_container, target, m_expandAnimDuration);
        move.style = UIAnimation::Style::EaseOut;
        move.Play();
    }

    std::vector<T> m_dataObjects;
    Vec2 m_itemSize;
    Handle<RectTransform> m_container;
    Handle<ScrollRect> m_scrollRect;
    float m_expandAnimDuration;
    ObjectPool m_pool;
    // One per data entry in the same order, so an index is valid for both vectors.
    std::vector<Handle<Object>> m_placeholders;
    // First and last built rows, both inclusive; top above bottom means the view was left without
    // rows.
    int m_topItemIndex = 0;
    int m_bottomItemIndex = 0;
    int m_expandedItemIndex = -1;
    // Full height of the expanded row, meaningful only while m_expandedItemIndex is not -1.
    float m_expandedHeight = 0;
    bool m_isExpandingOrCollapsing = false;
    bool m_following = false;
};

} // namespace tw::minigame
