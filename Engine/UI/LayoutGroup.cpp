/*
 * Places child rectangles in a line and skips the work while its inputs stay the same. The late
 * update goes through RebuildIfChanged, which reads the inputs into a scratch copy and compares
 * them with those stored by the last Rebuild. Rebuild measures the children, fits its own size if
 * asked, places each child, then stores the inputs anew. Both paths go down into child groups
 * before reading their sizes.
 */
#include "Engine/UI/LayoutGroup.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"

namespace Engine {

bool LayoutGroup::ReadInputs(Inputs& inputs) {
    const UIRect* own = GetGameObject().GetComponent<UIRect>();
    if (!own) return false;
    inputs.anchorMin = own->AnchorMin();
    inputs.anchorMax = own->AnchorMax();
    inputs.pivot = own->Pivot();
    inputs.sizeDelta = own->SizeDelta();
    // A group pinned to one point of its parent keeps its size whatever the parent's.
    inputs.parentSize = inputs.anchorMin == inputs.anchorMax ? glm::vec2(0.0f) : own->ParentRect().size;
    inputs.children.resize(GetTransform().Children().size());
    std::size_t i = 0;
    for (const Transform* child : GetTransform().Children()) {
        const GameObject& object = child->Owner();
        ChildInputs& read = inputs.children[i++];
        // The scratch copy is reused between frames, so old values must go before an early
        // continue leaves the rest unread.
        read = ChildInputs{};
        read.transform = child;
        read.active = object.ActiveSelf();
        if (!read.active) continue;
        const UIRect* rect = object.GetComponent<UIRect>();
        if (!rect) continue;
        // Must come before the reads below, as a fitted inner group may change its own rectangle.
        if (LayoutGroup* inner = object.GetComponent<LayoutGroup>()) inner->RebuildIfChanged();
        read.anchorMin = rect->AnchorMin();
        read.anchorMax = rect->AnchorMax();
        read.pivot = rect->Pivot();
        read.anchoredPosition = rect->AnchoredPosition();
        read.sizeDelta = rect->SizeDelta();
        if (_controlChildSize) {
            if (const Text* text = object.GetComponent<Text>()) {
                read.text = text->GetText();
                read.fontSize = text->FontSize();
            }
        }
    }
    return true;
}

void LayoutGroup::RebuildIfChanged() {
    // Before a first layout, or after a setter has cleared _laidOut, nothing is compared. A failed
    // read also goes on to Rebuild, which reports the missing UIRect.
    if (_laidOut && ReadInputs(_scratch) && _scratch == _inputs) return;
    Rebuild();
}

void LayoutGroup::Rebuild() {
    UIRect* own = GetGameObject().GetComponent<UIRect>();
    if (!own) {
        if (!_reportedMissingRect) {
            _reportedMissingRect = true;
            Log::Warning("Layout group on '" + GetGameObject().Name() + "' has no UIRect to lay out in");
        }
        return;
    }

    // The children to lay out, each at the size it will have.
    struct Item {
        UIRect* rect;
        glm::vec2 size;
    };
    const int along = _direction == Direction::Horizontal ? 0 : 1;
    std::vector<Item> items;
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->Owner();
        if (!object.ActiveSelf()) continue;
        UIRect* rect = object.GetComponent<UIRect>();
        if (!rect) continue;
        if (LayoutGroup* inner = object.GetComponent<LayoutGroup>()) inner->Rebuild();
        glm::vec2 size = rect->Size();
        if (_controlChildSize) {
            if (const Text* text = object.GetComponent<Text>()) size[along] = text->PreferredSize()[along];
        }
        items.push_back({rect, size});
    }

    float length = 0.0f;
    for (const Item& item : items) length += item.size[along];
    // Gaps lie only between children: three of them with spacing 10 add 20.
    if (items.size() > 1) length += _spacing * static_cast<float>(items.size() - 1);

    const glm::vec2 paddingTotal(_padding.left + _padding.right, _padding.top + _padding.bottom);
    if (_fitContent) {
        glm::vec2 size = own->Size();
        size[along] = length + paddingTotal[along];
        // Set before the inner size is read, so a fitted group has no free space along the line
        // and alignment shifts its children only across it.
        own->SetSize(size);
    }
    const glm::vec2 inner = own->Size() - paddingTotal;
    // Free space times the share is the offset past the padding: a line of 300 in an inner width
    // of 500, centred, starts 100 in. If the line is too long the free space is negative, and a
    // centred line sticks out equally at both ends.
    const glm::vec2 share(HorizontalShare(_childAlignment), VerticalShare(_childAlignment));

    // Offsets from the group's upper-left corner: x to the right, y downwards.
    float cursor = (along == 0 ? _padding.left : _padding.top) + (inner[along] - length) * share[along];
    for (const Item& item : items) {
        glm::vec2 corner;
        if (along == 0) {
            corner = {cursor, _padding.top + (inner.y - item.size.y) * share.y};
        } else {
            corner = {_padding.left + (inner.x - item.size.x) * share.x, cursor};
        }
        UIRect& rect = *item.rect;
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetSizeDelta(item.size);
        const glm::vec2 pivot = rect.Pivot();
        // The anchored position is that of the pivot, with y upwards, hence the minus and the 1 -
        // pivot.y. A 100 x 40 child with its corner at (10, 20) and a centred pivot gets (60,
        // -40).
        rect.SetAnchoredPosition({corner.x + pivot.x * item.size.x, -(corner.y + (1.0f - pivot.y) * item.size.y)});
        cursor += item.size[along] + _spacing;
    }
    // Read after placing, because the layout itself changes the children's rectangles; an earlier
    // reading would differ at the next late update and cause a needless rebuild.
    _laidOut = ReadInputs(_inputs);
}

}  // namespace Engine
