/*
 * Keeps the display state of one list item on one board and answers drawing, hit tests and
 * in-place editing from it. Layout is lazy: SetRect marks it stale, and Draw, DrawBorder and
 * GetLabels call UpdateLayout first, while the label finders and HitTest use the labels as they
 * stand. Colours and selection come from the list item through the plain mListItem pointer, with
 * fallbacks when it is null. Editing turns on mActiveControl, which the activation methods move
 * and HitTest consults.
 */
#include "model/boards/SVItem.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/text/colors/SVThemes.h"
#include "model/boards/base/SVBoundaryLocation.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <algorithm>
#include <utility>

namespace {

// The control of a Plotwall beat's body.
constexpr int kBodyControl = 2;
// HitTest's bits of its own.
constexpr int kHitFixedSize = 0x1;
constexpr int kHitMovable = 0x2;
constexpr int kHitText = 0x40;

bool IsUnset(const SVGenericRange<int>& range)
{
    return range.start == INT_MAX;
}

} // namespace

SVItem::SVItem(SVItemType type) : mType(type) {}

SVItem::~SVItem() = default;

const SVUUID& SVItem::GetID() const
{
    return mListItem ? mListItem->GetID() : SVDisplayData::GetID();
}

SVBoardScript* SVItem::GetScript() const
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    return board ? board->GetScript() : nullptr;
}

void SVItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    UpdateLayout();
    graphics.FillRect(rect, GetBackgroundColor());
}

void SVItem::DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    UpdateLayout();
    const int width = GetBorderWidth();
    if (width == 0)
        return;
    SVGenericRect<int> frame = rect;
    // A width of 4 on a 100 by 50 rect at (0, 0) gives the frame (2, 2, 96, 46); a width of 3 is
    // inset by 1, as the halving drops the remainder.
    if (width > 1) {
        const int inset = width / 2;
        frame = {rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset};
    }
    graphics.DrawRect(frame, SVPen(width, width, GetBorderColor(), SVPen::kSolid), SVBrush::Transparent());
}

SVColor SVItem::GetBackgroundColor() const
{
    // A list item without the attribute gets the display data's colour, while one that holds
    // NoColor gets the theme's default.
    const SVAttributeValue<SVColor>* colour = mListItem ? mListItem->FindAttribute(sv::attributes::Color) : nullptr;
    if (!colour)
        return SVDisplayData::GetBackgroundColor();
    return colour->GetValue() == SVColor::NoColor() ? GetDefaultColor() : colour->GetValue();
}

const SVGenericRect<int>& SVItem::SetRect(const SVGenericRect<int>& rect)
{
    const SVGenericRect<int>& stored = SVDisplayData::SetRect(rect);
    InvalidateLayout();
    return stored;
}

void SVItem::SetLayoutValid()
{
    if (const SVAttributeValue<bool>* selected = mListItem ? mListItem->FindAttribute(sv::attributes::IsSelected) : nullptr)
        SetSelected(selected->GetValue());
    SVDisplayData::SetLayoutValid();
}

const SVItem::LabelMap& SVItem::GetLabels()
{
    UpdateLayout();
    return mLabels;
}

SVLabelSpec* SVItem::FindLabel(const std::string& name)
{
    const auto found = mLabels.find(name);
    return found == mLabels.end() ? nullptr : &found->second;
}

SVLabelSpec* SVItem::FindLabelByControlID(int id)
{
    for (auto& [name, label] : mLabels) {
        if (label.controlID == id)
            return &label;
    }
    return nullptr;
}

SVLabelSpec* SVItem::FindLabelAt(const SVGenericPoint<int>& point)
{
    for (auto& [name, label] : mLabels) {
        const SVGenericRect<int>& frame = label.frame;
        // The right and bottom borders are outside the frame, so labels that touch never both
        // claim a point. If frames overlap, the map's unspecified order decides which label is
        // found.
        if (point.x >= frame.x && point.x < frame.Right() && point.y >= frame.y && point.y < frame.Bottom())
            return &label;
    }
    return nullptr;
}

int SVItem::GetControlIDAt(const SVGenericPoint<int>& point)
{
    const SVLabelSpec* label = FindLabelAt(point);
    return label ? label->controlID : -1;
}

const SVItemControlSpec* SVItem::GetControlSpec(const std::string& attribute) const
{
    const auto found = mControls.find(attribute);
    return found == mControls.end() ? nullptr : &found->second;
}

void SVItem::SetActiveControlID(int id)
{
    // Activating the active control again must change nothing, or the repeated call would wipe the
    // last valid selection and record the usage event twice.
    if (id == mActiveControl)
        return;
    mActiveControl = id;
    if (id == -1)
        return;
    mLastActiveControl = id;
    mLastValidSelection = kUnsetSelection;
    if (id == kBodyControl)
        TrackUsageEvent("EditBeatBody", "Plotwall");
}

// Walks the control ids from start by a step of 1 or -1 and activates the first editable label.
// Ids are expected to run from 0 to count - 1; a gap ends the walk with nothing changed. Adding
// count keeps the remainder from going negative: with 3 labels, a step back from 0 is (0 - 1 + 3)
// % 3 = 2.
void SVItem::ActivateControlFrom(int start, int step)
{
    const int count = static_cast<int>(mLabels.size());
    const int current = mActiveControl;
    for (int visited = 0, id = start; visited < count; ++visited, id = (id + step + count) % count) {
        if (visited > 0 && id == current)
            return;
        SVLabelSpec* label = FindLabelByControlID(id);
        if (!label)
            return;
        if (label->IsEditable()) {
            SetActiveControlID(id);
            return;
        }
    }
}

void SVItem::ActivateNextControl()
{
    const int count = static_cast<int>(mLabels.size());
    if (count == 0)
        return;
    ActivateControlFrom(mActiveControl == -1 ? 0 : (mActiveControl + 1) % count, 1);
}

void SVItem::ActivatePreviousControl()
{
    const int count = static_cast<int>(mLabels.size());
    if (count == 0)
        return;
    const int start = mActiveControl == -1 ? std::max(count - 2, 0) : (mActiveControl + count - 1) % count;
    ActivateControlFrom(start, -1);
}

void SVItem::SetSavedSelection(const SVGenericRange<int>& range)
{
    mSelection = range;
    // After (4, 9) and then (0, 0), the saved selection is (0, 0) but the last valid one is still
    // (4, 9).
    if (!IsUnset(range) && !(range.start == 0 && range.end == 0))
        mLastValidSelection = range;
}

void SVItem::ClearLastValidSelection()
{
    mLastActiveControl = -1;
    mLastValidSelection = kUnsetSelection;
}

void SVItem::ReplaceAttributes(ShownAttributes attributes)
{
    mShownAttributes = std::move(attributes);
    mAttributesChanged = true;
}

SVGenericPoint<int> SVItem::GetDraggedOrigin(const SVGenericPoint<int>& point) const
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!board)
        return point;
    const SVGenericPoint<int> down = board->GetMouseDownPoint();
    // The item moves by as much as the mouse has since it went down: with its origin at (100, 50),
    // mouse down at (110, 60) and the point at (130, 65), the result is (120, 55).
    return {GetRect().x + point.x - down.x, GetRect().y + point.y - down.y};
}

SVColor SVItem::GetDefaultColor() const
{
    const SVThemes* themes = SVThemes::GetInstance().get();
    return themes ? themes->GetColor(nullptr, GetColorRoleKey()) : SVColor::White();
}

bool SVItem::ColorDiffersFromTheme() const
{
    const SVAttributeValue<SVColor>* colour = mListItem ? mListItem->FindAttribute(sv::attributes::Color) : nullptr;
    const SVThemes* themes = SVThemes::GetInstance().get();
    if (!colour || !themes)
        return false;
    const SVColor fallback = GetDefaultColor();
    // True when the item carries its default colour and that default is not the theme's. With
    // GetDefaultColor as defined here both sides are the same lookup, so the answer is false
    // unless a subclass overrides it.
    return colour->GetValue() == fallback && fallback != themes->GetColor(nullptr, GetColorRoleKey());
}

const std::string& SVItem::GetColorRoleKey() const
{
    static const std::string role = sv::themes::kBeatBkgColor;
    return role;
}

int SVItem::HitTestEdges(const SVGenericPoint<int>& point) const
{
    using namespace sv::display;
    const int width = GetRect().width;
    const int height = GetRect().height;
    if (point.x < 0 || point.x >= width || point.y < 0 || point.y >= height)
        return 0;
    const std::vector<int>& handles = GetResizeHandles();
    const auto has = [&handles](int code) { return std::find(handles.begin(), handles.end(), code) != handles.end(); };
    int bits = 0;
    // One vertical and one horizontal edge can combine, so a corner gives two bits. In an item 100
    // high, y from 0 to 9 is the top and 91 to 99 the bottom. Where the zones of a small item
    // overlap, top wins over bottom and right over left, even if the winning edge has no handle.
    if (point.y < kEdgeTolerance)
        bits = has(kBoundaryTopEdge) ? kEdgeTop : 0;
    else if (point.y > height - kEdgeTolerance)
        bits = has(kBoundaryBottomEdge) ? kEdgeBottom : 0;
    if (point.x > width - kEdgeTolerance) {
        if (has(kBoundaryRightEdge))
            bits |= kEdgeRight;
    } else if (point.x < kEdgeTolerance && has(kBoundaryLeftEdge)) {
        bits |= kEdgeLeft;
    }
    return bits;
}

const SVGalleyText* SVItem::GetLabelText(const std::string& name) const
{
    if (!mListItem)
        return nullptr;
    const auto texts = [&name](const SVKeyBase& key) { return key.GetName() == name; };
    const SVGalleyText* found = nullptr;
    mListItem->ForEachAttribute([&](const SVKeyBase& key, SVValueBase& value) {
        // The callback cannot stop the iteration, so attributes after the match are skipped here.
        // The pointer found is borrowed from the attribute; a match of another value type leaves
        // it null.
        if (found || !texts(key))
            return;
        if (const auto* text = dynamic_cast<const SVAttributeValue<std::shared_ptr<SVGalleyText>>*>(&value))
            found = text->GetValue().get();
    });
    return found;
}

int SVItem::HitTest(const SVGenericPoint<int>& point)
{
    int bits = 0;
    if (CanResize()) {
        bits = HitTestEdges(point);
        if (bits != 0)
            return bits;
    }
    // While a control is active, an editable label under the point decides the result even if it
    // is not the active one, and the fixed-size and movable bits are left out.
    if (IsControlActive()) {
        for (auto& [name, label] : mLabels) {
            const SVGenericRect<int>& frame = label.frame;
            if (!(point.x >= frame.x && point.x < frame.Right() && point.y >= frame.y && point.y < frame.Bottom()))
                continue;
            // A label that cannot be edited counts as the item's body, so the point falls through
            // to the fixed-size and movable bits.
            if (!label.IsEditable())
                break;
            if (label.kind == SVLabelSpec::kSingleLine)
                return bits | kHitText;
            const SVGalleyText* text = GetLabelText(name);
            // The text is asked in coordinates relative to the label's frame. A missing text
            // object gives 3, which counts as a miss, and a miss returns 0 because edge hits have
            // already left.
            const int hit = text ? text->HitTest({point.x - frame.x, point.y - frame.y}) : 3;
            const bool overText = hit == 1 || hit == 2;
            return overText ? bits | kHitText : bits;
        }
    }
    return bits | (HasFixedSize() ? kHitFixedSize : 0) | (CanMove() ? kHitMovable : 0);
}

const std::vector<int>& SVItem::GetResizeHandles() const
{
    using namespace sv::display;
    // HitTestEdges looks only for the four edges in this list; kBoundaryMovable has no effect
    // there.
    static const std::vector<int> handles{kBoundaryLeftEdge, kBoundaryRightEdge, kBoundaryBottomEdge,
                                          kBoundaryTopEdge, kBoundaryMovable};
    return handles;
}

void SVItem::UpdateLayout()
{
    if (IsLayoutValid())
        return;
    SetLayoutValid();
    mAttributesChanged = false;
}
