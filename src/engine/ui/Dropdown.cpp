/*
 * Shows one chosen option and, on a click, a list to pick another from. The list and a cover
 * behind it are built anew at each opening, as children of the canvas root rather than of the
 * control, and are destroyed on closing. Row clicks and both setters meet in one method that
 * limits the index, stores it, updates the caption and tells listeners. Because the list lives
 * outside the control's branch, disabling or destroying the control has to close it explicitly.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace tw {
namespace {

/// Design pixels between a row's edge and its text.
constexpr float kRowInset = 16;

} // namespace

void Dropdown::setValue(int value) {
    choose(value, true);
}

void Dropdown::setValueWithoutNotify(int value) {
    choose(value, false);
}

void Dropdown::choose(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart, because
    // std::clamp needs an upper bound no lower than the lower one.
    const int chosen = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = chosen != m_value;
    m_value = chosen;
    refreshShownValue();
    // Listeners come last, so they find the new value and caption in place. Choosing the current
    // value again tells nobody.
    if (changed && notify)
        onValueChanged(m_value);
}

void Dropdown::refreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = m_value < static_cast<int>(options.size()) ? options[m_value] : std::string{};
}

bool Dropdown::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::handles(kind);
}

void Dropdown::pointerClick(PointerData&) {
    if (!isInteractable())
        return;
    if (isExpanded())
        hide();
    else
        show();
}

std::vector<Object*> Dropdown::rows() const {
    std::vector<Object*> out;
    // Rows whose object is gone are left out, so a position in the result need not match an
    // option's index.
    for (const Handle<Object>& row : m_rows)
        if (row)
            out.push_back(row.get());
    return out;
}

void Dropdown::show() {
    Canvas* canvas = object().getInParent<Canvas>();
    if (isExpanded() || !canvas)
        return;
    Object& root = canvas->object();
    const RectTransform& own = RectTransform::of(object());

    // A clear cover over the whole canvas closes the list when pressed outside it.
    RectTransform& blocker = RectTransform::create("DropdownBlocker", &root);
    // The cover is created before the list, so the list comes later in the tree and draws over it.
    blocker.stretch();
    blocker.object().add<Image>().color = Color::clear();
    blocker.object().add<Button>().onClick.add([this] { hide(); });
    m_blocker = &blocker.object();

    // The list hangs under the control, or over it when there is no room below.
    const Rect mine = own.rect();
    // Takes points from the control's own space to the canvas's, where the list is placed.
    const Affine toCanvas = root.transform().worldToLocal() * object().transform().localToWorld();
    const Vec2 bottomLeft = toCanvas.apply(mine.min());
    const Vec2 topLeft = toCanvas.apply({mine.x, mine.y + mine.height});
    const int count = static_cast<int>(options.size());
    // Ten options with 5 visible rows of 60 give a height of 300. A visibleRows of 0 or less
    // counts as 1 here.
    const float height = rowHeight * static_cast<float>(std::min(count, std::max(1, visibleRows)));
    const Rect area = RectTransform::of(root).rect();
    // With the control's bottom at -500, a height of 300 would reach -800; if the canvas ends at
    // -640, the list opens upwards. The pivot then moves to the list's bottom edge, to sit on the
    // control's top.
    const bool below = bottomLeft.y - height >= area.y;

    RectTransform& list = RectTransform::create("DropdownList", &root);
    list.setPivot({0, below ? 1.0f : 0.0f});
    list.setSize({mine.width, height});
    list.setAnchoredPosition(below ? bottomLeft : topLeft);
    list.object()
        .add<Image>(listSprite, listSprite && listSprite.hasBorders() ? ImageType::Sliced : ImageType::Simple)
        .color = listSprite ? Color::white() : listColor;
    list.object().add<RectMask>();
    m_list = &list.object();

    RectTransform& content = RectTransform::create("Content", &list.object());
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    // The content is as tall as all the rows together; the list's mask cuts it to the visible
    // ones.
    content.setSizeDelta({0, rowHeight * static_cast<float>(count)});
    content.setAnchoredPosition({});
    if (count > visibleRows) {
        auto& scroll = list.object().add<ScrollRect>();
        scroll.content = &content;
        scroll.horizontal = false;
    }

    m_rows.clear();
    for (int i = 0; i < count; ++i) {
        RectTransform& row = RectTransform::create(options[i], &content.object());
        row.setAnchors({0, 1}, {1, 1});
        row.setPivot({0.5f, 1});
        row.setSizeDelta({0, rowHeight});
        row.setAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        row.object().add<Image>().color = i == m_value ? chosenRowColor : listColor;
        // The index is captured by copy, so each row keeps its own. Listeners of the value run
        // before the list is hidden.
        row.object().add<Button>().onClick.add([this, i] {
            choose(i, true);
            hide();
        });
        RectTransform& label = RectTransform::create("Label", &row.object());
        label.stretch();
        label.setOffsetMin({kRowInset, 0});
        label.setOffsetMax({-kRowInset, 0});
        auto& text = label.object().add<Text>(options[i], textSize);
        text.style.align = TextAlign::Start;
        // Option text is shown as written, without reading markup in it.
        text.style.rich = false;
        text.style.minSize = std::min(text.style.minSize, textSize);
        text.color = textColor;
        // The label lets pointers through to the row beneath, which holds the button.
        text.raycastTarget = false;
        m_rows.emplace_back(&row.object());
    }
}

void Dropdown::hide() {
    // Hidden at once, gone at the end of the frame.
    for (const Handle<Object>& part : {m_list, m_blocker})
        if (Object* shown = part.get()) {
            shown->setActive(false);
            shown->destroy();
        }
    // Emptying the handles makes a repeated call do nothing, as when disabling and then destroying
    // both end up here.
    m_list.reset();
    m_blocker.reset();
    m_rows.clear();
}

void Dropdown::disabled() {
    Selectable::disabled();
    hide();
}

void Dropdown::destroyed() {
    hide();
}

} // namespace tw
