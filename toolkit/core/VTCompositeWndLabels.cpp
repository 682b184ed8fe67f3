/*
 * Measures and places the labels attached to a composite window's controls, and moves the focus
 * between controls. Each control's labels sit in a list owned by a map keyed by the control.
 * Measuring and placing both go through GetArrangedLabels, which settles the shared width of
 * column labels and then hands out copies in attachment order. Moving the focus is separate: it
 * flattens the nested hosts into one list and steps through it.
 */
#include <algorithm>
#include <cmath>

#include "foundation/system/VTQSort.h"
#include "toolkit/core/VTCompositeWnd.h"
#include "toolkit/core/WndServices.h"

// Attached labels and Tab navigation.

namespace {

/// The gap between a label above and its control, in design lengths.
constexpr int kGapAboveControl = 3;
/// A control taller than this many default button heights gets its left labels at full height.
constexpr double kTallControl = 1.5;
constexpr int kFocusListCapacity = 1024;

bool IsColumnKind(LabelKind kind) {
    return kind == LabelKind::Column || kind == LabelKind::NewColumn;
}

bool IsBesideKind(LabelKind kind) {
    return kind == LabelKind::Left || kind == LabelKind::Right || IsColumnKind(kind);
}

/// The entry that is the focused window, else the first that holds the focus; -1 when none does.
int IndexOfFocus(const VTTypedWndPtrArray<VTWnd>& controls, const VTWndPtr& focus) {
    const int count = controls.GetCount();
    for (int index = 0; index < count; ++index) {
        if (*controls[index] == focus) return index;
    }
    // Only after no exact match, since a container listed earlier also holds the focus of a
    // control inside it and would otherwise win.
    for (int index = 0; index < count; ++index) {
        const VTWndPtr& entry = *controls[index];
        if (entry && entry->HasFocus(/*orDescendant=*/true, /*includeControls=*/true)) return index;
    }
    return -1;
}

class CCompare final : public IVTQSortCompare<VTCompositeWnd::CControl*> {
public:
    int Compare(VTCompositeWnd::CControl* const* a, VTCompositeWnd::CControl* const* b) override {
        return (*a)->order > (*b)->order ? 1 : (*a)->order < (*b)->order ? -1 : 0;
    }
};

}  // namespace

// Attached labels

void VTCompositeWnd::AttachLabel(VTWndPtr control, VTWndPtr label, LabelKind kind) {
    if (!control || !label) return;
    LabelList* labels = FindLabels(control);
    // The first label creates the list; later ones are appended, and that order decides which
    // label takes its space first.
    if (!labels) labels = &m_attachedLabels.SetAt(control, std::make_unique<LabelList>());
    labels->Add(std::make_unique<VTControlAttachedLabelInfo>(VTControlAttachedLabelInfo{label, kind}));
}

VTCompositeWnd::LabelList* VTCompositeWnd::FindLabels(const VTWndPtr& control) const {
    // A deleted control's key would equal every empty pointer.
    LabelList* labels = nullptr;
    if (control) m_attachedLabels.Lookup(control, &labels);
    return labels;
}

// A column runs across controls in m_controls order until a NewColumn label starts the next.
// Labels of widths 40 and 70 followed by a NewColumn label of 30 end up with column widths 70, 70
// and 30.
void VTCompositeWnd::ArrangeAttachedLabels() {
    std::vector<VTControlAttachedLabelInfo*> column;
    int width = 0;
    for (int index = 0; index < m_controls.GetCount(); ++index) {
        LabelList* labels = FindLabels(m_controls[index]->control);
        if (!labels) continue;
        for (VTControlAttachedLabelInfo* info : *labels) {
            if (!IsColumnKind(info->kind)) continue;
            if (info->kind == LabelKind::NewColumn) {
                column.clear();
                width = 0;
            }
            column.push_back(info);
            width = std::max(width, GetPreferredWidth(info->label));
            for (VTControlAttachedLabelInfo* member : column) member->columnWidth = width;
        }
    }
}

std::vector<VTCompositeWnd::VTControlAttachedLabelInfo> VTCompositeWnd::GetArrangedLabels(const VTWndPtr& control) {
    LabelList* labels = FindLabels(control);
    if (!labels) return {};
    // One unmeasured column label is enough to arrange the columns of all controls again, since
    // its width depends on labels of other controls.
    const bool arranged = std::none_of(labels->begin(), labels->end(), [](const VTControlAttachedLabelInfo* info) {
        return IsColumnKind(info->kind) && info->columnWidth == VTControlAttachedLabelInfo::kNotArranged;
    });
    if (!arranged) ArrangeAttachedLabels();
    // Copies, which can be walked while the handlers that placing runs change the map.
    std::vector<VTControlAttachedLabelInfo> copies;
    for (const VTControlAttachedLabelInfo* info : *FindLabels(control)) copies.push_back(*info);
    return copies;
}

int VTCompositeWnd::GetWidthBeside(const VTControlAttachedLabelInfo& info) {
    const int gap = Scaled(kLayoutGap);
    // Needs a width from ArrangeAttachedLabels, so pass entries from GetArrangedLabels. Above
    // labels fall through to 0.
    if (IsColumnKind(info.kind)) return gap + info.columnWidth;
    if (info.kind == LabelKind::Left || info.kind == LabelKind::Right) return gap + GetPreferredWidth(info.label);
    return 0;
}

int VTCompositeWnd::GetPreferredHeight(VTWndPtr control, int width) {
    int above = 0;
    // Labels count in attachment order, as in placing: at width 200, a Left label that takes 60
    // leaves 140 for an Above label after it, while an Above label before it is measured at 200.
    for (const VTControlAttachedLabelInfo& info : GetArrangedLabels(control)) {
        if (info.kind == LabelKind::Above) {
            above += Scaled(kGapAboveControl) + GetPreferredHeight(info.label, width);
        } else if (IsBesideKind(info.kind)) {
            width -= GetWidthBeside(info);
        }
    }
    // A null control, or one without a preferred height, counts as one default button.
    const int height =
        control ? control->GetIdealSize({width, kNoPreference, VTSizeRequest::Wanted::Height}).cy : kNoPreference;
    return above + (height == kNoPreference ? GetDefaultButtonHeight() : height);
}

int VTCompositeWnd::GetPreferredWidth(VTWndPtr control) {
    int width = VTLayoutWnd::GetPreferredWidth(control);
    for (const VTControlAttachedLabelInfo& info : GetArrangedLabels(control)) width += GetWidthBeside(info);
    return width;
}

bool VTCompositeWnd::PlaceAttachedLabels(VTWndPtr control, CLayoutHelper& layout) {
    const VTWndDeleteProbe probe(this);
    for (const VTControlAttachedLabelInfo& info : GetArrangedLabels(control)) {
        PlaceLabel(info, layout);
        // Placing can run handlers that delete this window. After false the caller must not touch
        // it.
        if (probe.IsDeleted()) return false;
    }
    return true;
}

void VTCompositeWnd::PlaceLabel(const VTControlAttachedLabelInfo& info, CLayoutHelper& layout) {
    switch (info.kind) {
        case LabelKind::Above: LayoutTop(info.label, layout, Scaled(kGapAboveControl)); return;
        case LabelKind::Right: LayoutRight(info.label, layout, Scaled(kLayoutGap)); return;
        case LabelKind::Column:
        case LabelKind::NewColumn:
        case LabelKind::Left: {
            // With a default button height of 24 the limit is 36: a remaining height of 36 centres
            // the label, 37 fills.
            const long tall = std::lround(kTallControl * GetDefaultButtonHeight());
            const VerticalMode mode = Height(layout.remaining) > tall ? VerticalMode::Fill : VerticalMode::Centre;
            LayoutLeft(info.label, layout, Scaled(kLayoutGap), mode);
            // The control starts at the column's edge, however narrow its own label is.
            if (IsColumnKind(info.kind) && info.label) {
                // Read after LayoutLeft has placed the label. In a column of 70, a label 40 wide
                // moves the left edge 30 further.
                const int width = Width(info.label->GetRectInParent());
                if (width < info.columnWidth) layout.remaining.left += info.columnWidth - width;
            }
            return;
        }
    }
}

void VTCompositeWnd::RemoveLabelsOf(const VTWndPtr& control) {
    LabelList* labels = FindLabels(control);
    if (!labels) return;
    // The pointers are copied first because RemoveKey drops the list. The entry goes before the
    // labels do, so a call that comes back for this control finds nothing.
    std::vector<VTWndPtr> removed;
    for (const VTControlAttachedLabelInfo* info : *labels) removed.push_back(info->label);
    m_attachedLabels.RemoveKey(control);
    for (const VTWndPtr& label : removed) RemoveControl(label);
}

// Tab navigation

void VTCompositeWnd::GetTabOrder(VTPointerArray<CControl>& out) const {
    out.RemoveAll();
    // Sorts a copy of the pointers. m_controls keeps its own order, on which the label columns
    // depend.
    for (CControl* record : m_controls) out.Add(record);
    CCompare compare;
    VTQSort<CControl*>().SortArray(out.GetData(), out.GetCount(), &compare, /*useWorkerThread=*/false);
}

void VTCompositeWnd::CollectFocusableControls(VTTypedWndPtrArray<VTWnd>& out) const {
    VTPointerArray<CControl> order;
    GetTabOrder(order);
    for (const CControl* record : order) {
        VTWnd* control = record->control.Get();
        if (!control) continue;
        if (control->CanTakeFocus()) out.Add(control);
        // A nested host's controls follow it directly, even when it cannot take the focus itself,
        // so their order values compete only within that host.
        const VTCompositeWnd* host = WndCast<VTCompositeWnd>(control);
        if (host && !host->m_controls.IsEmpty()) host->CollectFocusableControls(out);
    }
}

bool VTCompositeWnd::MoveFocus(bool backwards) {
    if (GetStyle() & WS_CHILD) {
        // The outer host navigates over the whole tree.
        const VTWndPtr parent = GetParent();
        const VTCompositeWnd* outer = WndCast<VTCompositeWnd>(parent.Get());
        if (outer && outer->m_tabNavigation) return false;
    }
    const VTWndPtr focus = GetFocusWindow(/*includeControls=*/true);
    if (!focus.Exists() || focus->WantsKey(VK_TAB)) return false;

    VTTypedWndPtrArray<VTWnd> controls;
    controls.Reserve(kFocusListCapacity);
    CollectFocusableControls(controls);
    const int count = controls.GetCount();
    if (count == 0) return false;

    const int current = IndexOfFocus(controls, focus);
    // From no focused entry, forwards is the first and backwards the one before the last.
    int next = backwards ? current - 1 : current + 1;
    while (next < 0) next += count;
    // With 5 entries, forwards from 4 gives 5 and wraps to 0, and backwards from 0 gives -1 and
    // wraps to 4. With one entry and none focused, -2 takes two additions to reach 0.
    next %= count;
    if (next == current || !*controls[next]) return false;
    (*controls[next])->SetFocus();
    return true;
}
