#include "model/galleytext/text/SVGalleyText.h"

#include "core/graphics/SVPaintSurface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/render/gal_segment_bounds.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

using GalleyTextView::ClampToInt;

namespace {

bool Repeats(memory_ref doc)
{
    gal_doc_info info{};
    gal_get_doc_info(doc, &info);
    return (info.info_flags & (gal_info_repeat_down | gal_info_repeat_right)) != 0;
}

// The repetition holding a page-coordinate point; 0 when the page area does not repeat.
int PageAtPoint(memory_ref doc, const co_ordinate& point)
{
    if (!Repeats(doc))
        return 0;
    return static_cast<int>(gal_page_index(doc, &point, nullptr, nullptr, nullptr, nullptr, false));
}

// The engine keeps a paragraph's right indent as a distance from the page area's right edge, while
// a paragraph's format and a file give it as a position from the left edge. When the width changes
// by the difference, every right indent of the formats and the paragraph sheets moves by it, so
// that each stays where it was put from the left; one at the edge (0) stays at the edge, and one
// the new width no longer reaches ends at the edge. Formats and sheets move alike, so a paragraph
// that followed its sheet still does.
void KeepRightIndentsFromLeft(memory_ref doc, int64_t widthChange)
{
    gal_locked<galley_rec> record(doc);
    const int64_t count = gal_get_memory_size(record->pars);
    {
        gal_locked<par_info> pars(record->pars);
        for (int64_t i = 0; i < count; ++i) {
            int64_t& right = pars.get()[i].right_indent;
            if (right > 0)
                right = std::max<int64_t>(0, right + widthChange);
        }
    }
    gal_forget_format_index(record.get());
}

rectangle Union(const rectangle& a, const rectangle& b)
{
    rectangle out{};
    gal_union_rect(&a, &b, &out);
    return out;
}

bool Contains(const rectangle& rect, const co_ordinate& point)
{
    return point.v >= rect.top_left.v && point.v < rect.bot_right.v && point.h >= rect.top_left.h &&
           point.h < rect.bot_right.h;
}

// The page-coordinate rectangle of the character at the offset (its laid-out line's height).
rectangle CharacterRect(memory_ref doc, int64_t offset)
{
    rectangle rect{};
    gal_char_rect(doc, offset, true, false, &rect);
    return rect;
}

// The one-unit caret at the offset, in page coordinates.
rectangle CaretRect(memory_ref docRef, int64_t offset)
{
    rectangle rect{};
    gal_caret_rect(docRef, offset, &rect);
    const co_ordinate scroll = gal_locked<galley_rec>(docRef)->scroll_pos;
    gal_offset_rect(&rect, scroll.h, scroll.v);
    return rect;
}

// The laid-out line holding the offset, in page coordinates: from its first character's left to
// its last character's right, or the caret of an empty line.
rectangle LineRect(const SVGalleyWrapper& text, int offset, bool columnWidth)
{
    const memory_ref doc = text.GetGalleyRef();
    const SVGenericRange<int> line = text.GetLineRange(offset);
    rectangle rect = line.start < line.end ? Union(CharacterRect(doc, line.start), CharacterRect(doc, line.end - 1))
                                           : CaretRect(doc, offset);
    if (columnWidth) {
        rectangle page{};
        gal_get_areas(doc, &page, nullptr);
        rect.top_left.h = page.top_left.h;
        rect.bot_right.h = page.bot_right.h;
    }
    return rect;
}

// The end of the chain of linked texts, which answers the page questions; the holder keeps it
// alive for the call.
const SVGalleyText& ChainEnd(const SVGalleyText& text, std::shared_ptr<SVGalleyText>& holder)
{
    const SVGalleyText* end = &text;
    // A chain that loops back answers from the text it was asked of.
    for (int steps = 0; steps < 64; ++steps) {
        std::shared_ptr<SVGalleyText> next = end->GetLinkedText();
        if (!next || next.get() == &text)
            break;
        holder = std::move(next);
        end = holder.get();
    }
    return *end;
}

bool ValidOffset(const SVGalleyText& text, int offset)
{
    return offset >= 0 && offset <= text.SVGalleyWrapper::GetTextSize();
}

} // namespace

// ---- Page area and the visible area ---------------------------------------------------------

SVGenericRect<int> SVGalleyText::GetPageRect() const
{
    std::scoped_lock lock(GetMutex());
    rectangle page{};
    gal_get_areas(GetGalleyRef(), &page, nullptr);
    return GalleyRectToRect(page);
}

bool SVGalleyText::PlacePageRect(const SVGenericRect<int>& rect)
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    rectangle old{};
    gal_get_areas(doc, &old, nullptr);
    const rectangle wanted = RectToGalleyRect(rect);
    if (GalleyRectToRect(old) == rect)
        return false;
    // The bottom of a page area that does not repeat follows the laid-out text, so the width
    // alone says whether the lines can stay as they are.
    const bool sameWidth = wanted.bot_right.h - wanted.top_left.h == old.bot_right.h - old.top_left.h;
    if (sameWidth && (wanted.top_left.h != old.top_left.h || wanted.top_left.v != old.top_left.v)) {
        // Moving the laid-out lines with the page is a scroll of the text, not a new layout;
        // the selection and its anchor stay as they were.
        int64_t start = 0;
        int64_t end = 0;
        gal_get_selection_range(doc, &start, &end);
        const int64_t anchor = gal_locked<galley_rec>(doc)->anchor;
        gal_offset_areas(doc, wanted.top_left.h - old.top_left.h, wanted.top_left.v - old.top_left.v, true, false,
                         true);
        gal_set_selection(doc, start, end, 0, gal_draw_none);
        gal_locked<galley_rec>(doc)->anchor = anchor;
    }
    const int64_t widthChange = (wanted.bot_right.h - wanted.top_left.h) - (old.bot_right.h - old.top_left.h);
    if (widthChange != 0)
        KeepRightIndentsFromLeft(doc, widthChange);
    // A new width lays the text out again; a new bottom alone does not.
    gal_set_area_rects(doc, &wanted, nullptr);
    return true;
}

void SVGalleyText::SetPageRect(const SVGenericRect<int>& rect)
{
    if (!PlacePageRect(rect))
        return;
    UpdateScrollExtent();
    if (ShouldLock(true))
        InvalidateDisplay();
}

void SVGalleyText::SetPageRectLeavingLayout(const SVGenericRect<int>& rect)
{
    if (!PlacePageRect(rect))
        return;
    UpdateScrollSteps();
    if (ShouldLock(true))
        InvalidateDisplay();
}

void SVGalleyText::MovePageLeftEdge(int left)
{
    SVGenericRect<int> page = GetPageRect();
    if (page.x == left || page.width < 0)
        return;
    page.x = left;
    PlacePageRect(page);
}

SVGenericRect<int> SVGalleyText::GetViewRect() const
{
    std::scoped_lock lock(GetMutex());
    return mPaintSurface->GetBounds();
}

SVGenericRect<int> SVGalleyText::GetVisibleRect() const
{
    std::scoped_lock lock(GetMutex());
    return GalleyRectToRect(GalleyTextView::VisiblePageRect(GetGalleyRef()));
}

void SVGalleyText::SetVisibleRect(const SVGenericRect<int>& rect)
{
    std::scoped_lock lock(GetMutex());
    const rectangle visible = RectToGalleyRect(rect);
    gal_set_area_rects(GetGalleyRef(), nullptr, &visible);
}

SVGenericRect<int> SVGalleyText::GetPaintSurfaceRect() const
{
    std::scoped_lock lock(GetMutex());
    // Without a view, a full redraw covers the visible area the text draws into.
    if (mPaintSurface->IsValid() && mPaintSurface->GetView())
        return mPaintSurface->GetBounds();
    rectangle visible{};
    gal_get_areas(GetGalleyRef(), nullptr, &visible);
    return GalleyRectToRect(visible);
}

// ---- Pages -------------------------------------------------------------------------------------

int SVGalleyText::GetPageGap() const
{
    std::scoped_lock lock(GetMutex());
    gal_doc_info info{};
    gal_get_doc_info(GetGalleyRef(), &info);
    return ClampToInt(info.page_gap_v);
}

void SVGalleyText::SetPageGap(int gap)
{
    {
        std::scoped_lock lock(GetMutex());
        const memory_ref doc = GetGalleyRef();
        gal_doc_info info{};
        gal_get_doc_info(doc, &info);
        if (info.page_gap_v == gap)
            return;
        info.page_gap_v = gap;
        const int16_t mode = GalleyTextView::DrawMode(*this);
        const GalleyPortScope scope(mode != gal_draw_none ? doc : nullptr);
        gal_set_doc_info(doc, &info, true, mode);
    }
    UpdateScrollExtent();
}

int SVGalleyText::CountPages(int flag)
{
    if (flag == 1)
        ScrollRangeIntoView(0, SVSelectionRangeSpec());
    std::shared_ptr<SVGalleyText> holder;
    const SVGalleyText& root = ChainEnd(*this, holder);
    std::scoped_lock lock(root.GetMutex());
    return ClampToInt(1 + root.GetPageTable().LastPage());
}

bool SVGalleyText::HasPage(int page) const
{
    if (page < 0)
        return false;
    std::shared_ptr<SVGalleyText> holder;
    const SVGalleyText& last = ChainEnd(*this, holder);
    std::scoped_lock lock(last.GetMutex());
    return last.GetPageTable().LastPage() >= page;
}

int SVGalleyText::GetPageIndexAt(const SVPositionSpec& position, int) const
{
    std::shared_ptr<SVGalleyText> holder;
    const SVGalleyText& text = ChainEnd(*this, holder);
    std::scoped_lock lock(text.GetMutex());
    const int offset = std::clamp(text.ResolvePosition(position), 0, text.SVGalleyWrapper::GetTextSize());
    return ClampToInt(text.GetPageTable().PageAt(offset));
}

int SVGalleyText::GetTopVisiblePage() const
{
    std::scoped_lock lock(GetMutex());
    const rectangle visible = GalleyTextView::VisiblePageRect(GetGalleyRef());
    return PageAtPoint(GetGalleyRef(), visible.top_left);
}

int SVGalleyText::GetLastVisiblePage() const
{
    std::scoped_lock lock(GetMutex());
    const rectangle visible = GalleyTextView::VisiblePageRect(GetGalleyRef());
    const co_ordinate bottom{std::max(visible.top_left.v, visible.bot_right.v - 1), visible.top_left.h};
    const int page = PageAtPoint(GetGalleyRef(), bottom);
    // A view reaching below the text shows no page after the text's last one.
    return std::min(page, ClampToInt(GetPageTable().LastPage()));
}

std::string SVGalleyText::GetPageLabel(int page, int) const
{
    return std::to_string(static_cast<long long>(page) + 1);
}

std::string SVGalleyText::GetPageLabelAt(const SVPositionSpec& position, int flag) const
{
    return GetPageLabel(GetPageIndexAt(position, flag), flag);
}

int SVGalleyText::PageLabelToIndex(const std::string& label) const
{
    // A label is a page number from 1, blanks around it allowed; anything else names no page.
    std::size_t first = 0;
    std::size_t last = label.size();
    while (first < last && std::isspace(static_cast<unsigned char>(label[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(label[last - 1])))
        --last;
    int number = 0;
    const char* begin = label.data() + first;
    const char* end = label.data() + last;
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (first == last || error != std::errc() || stop != end || number < 1)
        return -1;
    return number - 1;
}

// ---- Rectangles --------------------------------------------------------------------------------

SVGenericRect<int> SVGalleyText::GetCharRect(const SVGenericRect<int>& engineRect) const
{
    std::scoped_lock lock(GetMutex());
    return GalleyRectToRect(GalleyTextView::PageToView(GetGalleyRef(), RectToGalleyRect(engineRect)));
}

SVGenericRect<int> SVGalleyText::GetTextRect(const SVRangeSpec& range, bool viewCoordinates,
                                             bool fullLineHeight) const
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    const SVGenericRange<int> resolved = ResolveRange(range);
    if (!ValidOffset(*this, resolved.start) || !ValidOffset(*this, resolved.end))
        return {};
    rectangle rect{};
    if (resolved.IsEmpty()) {
        rect = CaretRect(doc, resolved.start);
    } else {
        // The first and last characters, and every line in between at its whole laid-out width.
        rect = Union(CharacterRect(doc, resolved.start), CharacterRect(doc, resolved.end - 1));
        for (int at = GetLineRange(resolved.start).end; at < resolved.end;) {
            const SVGenericRange<int> line = GetLineRange(at);
            if (line.end <= at)
                break;
            rect = Union(rect, Union(CharacterRect(doc, line.start), CharacterRect(doc, std::min(line.end, resolved.end) - 1)));
            at = line.end;
        }
    }
    if (fullLineHeight) {
        for (const int at : {resolved.start, std::max(resolved.start, resolved.end - 1)}) {
            const rectangle line = LineRect(*this, at, false);
            rect.top_left.v = std::min(rect.top_left.v, line.top_left.v);
            rect.bot_right.v = std::max(rect.bot_right.v, line.bot_right.v);
        }
    }
    if (viewCoordinates)
        rect = GalleyTextView::PageToView(doc, rect);
    return GalleyRectToRect(rect);
}

SVGenericRect<int> SVGalleyText::GetLineRect(const SVPositionSpec& position) const
{
    std::shared_ptr<SVGalleyText> holder;
    const SVGalleyText& root = ChainEnd(*this, holder);
    return root.GetLineRect(0, 0, position);
}

SVGenericRect<int> SVGalleyText::GetLineExtent(const SVPositionSpec& position) const
{
    std::shared_ptr<SVGalleyText> holder;
    const SVGalleyText& root = ChainEnd(*this, holder);
    std::scoped_lock lock(root.GetMutex());
    const int offset = root.ResolvePosition(position);
    if (!ValidOffset(root, offset))
        return {};
    const memory_ref doc = root.GetGalleyRef();
    const SVGenericRange<int> line = root.GetLineRange(offset);
    rectangle rect{};
    if (line.start < line.end) {
        rectangle last{};
        gal_segment_rect(doc, line.start, true, &rect);
        gal_segment_rect(doc, line.end - 1, true, &last);
        rect = Union(rect, last);
    } else {
        rect = CaretRect(doc, offset);
    }
    return {0, static_cast<int>(rect.top_left.v), 0, static_cast<int>(rect.bot_right.v - rect.top_left.v)};
}

SVGenericRect<int> SVGalleyText::GetLineRect(int option1, int option2, const SVPositionSpec& position) const
{
    std::scoped_lock lock(GetMutex());
    const int offset = ResolvePosition(position);
    if (!ValidOffset(*this, offset))
        return {};
    rectangle rect = LineRect(*this, offset, option2 != 0);
    if (option1 != 0)
        rect = GalleyTextView::PageToView(GetGalleyRef(), rect);
    return GalleyRectToRect(rect);
}

int SVGalleyText::GetLineHeight(const SVPositionSpec& position) const
{
    std::shared_ptr<SVGalleyText> holder;
    const SVGalleyText& root = ChainEnd(*this, holder);
    std::scoped_lock lock(root.GetMutex());
    const int offset = root.ResolvePosition(position);
    if (!ValidOffset(root, offset))
        return 0;
    // A line's rectangle is the union of its first and last characters' rectangles, whose
    // vertical extents are their segments'.
    const SVGenericRange<int> line = root.GetLineRange(offset);
    rectangle bounds{};
    if (line.start < line.end && gal_shared_segment_bounds(root.GetGalleyRef(), line.start, line.end - 1, &bounds))
        return GalleyRectToRect(bounds).height;
    return GalleyRectToRect(LineRect(root, offset, false)).height;
}

bool SVGalleyText::SumWalkedLineHeights(int start, int end, int& sum) const
{
    std::scoped_lock lock(GetMutex());
    if (GetLinkedText())
        return false;
    // The lines whose segments share one height are measured by the walk; the others afterwards
    // as GetLineHeight measures them, once the engine record is free again.
    struct Walk {
        int sum = 0;
        std::vector<int> others;
    } walk;
    const auto line = [](void* context, int64_t offset, int64_t, int64_t, const rectangle* shared) {
        auto& walked = *static_cast<Walk*>(context);
        if (shared)
            walked.sum += GalleyRectToRect(*shared).height;
        else
            walked.others.push_back(static_cast<int>(offset));
    };
    if (!gal_walk_lines(GetGalleyRef(), start, end, line, &walk))
        return false;
    for (const int offset : walk.others)
        walk.sum += GetLineHeight(SVPositionSpec(offset));
    sum = walk.sum;
    return true;
}

SVGenericRect<int> SVGalleyText::GetCaretRect(const SVPositionSpec& position) const
{
    return GetCharacterRect(1, 1, position);
}

SVGenericRect<int> SVGalleyText::GetCharacterRect(int option1, int option2, const SVPositionSpec& position) const
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    const int offset = ResolvePosition(position);
    if (!ValidOffset(*this, offset))
        return {};
    rectangle rect = option2 != 0 ? CaretRect(doc, offset) : CharacterRect(doc, offset);
    if (option1 != 0)
        rect = GalleyTextView::PageToView(doc, rect);
    return GalleyRectToRect(rect);
}

SVGenericRect<int> SVGalleyText::GetPositionRect(int option1, int option2, const SVPositionSpec& position) const
{
    return GetCharacterRect(option1, option2, position);
}

// ---- Hit testing -------------------------------------------------------------------------------

int SVGalleyText::HitTest(const SVGenericPoint<int>& point) const
{
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    rectangle area{};
    gal_get_areas(doc, &area, nullptr);
    {
        const gal_locked<galley_rec> locked(doc);
        rectangle bounds{};
        gal_doc_bounds(locked.get(), &bounds);
        area = Union(area, bounds);
    }
    if (!Contains(area, GalleyTextView::ViewPointToPage(doc, point)))
        return 3;
    const co_ordinate at{point.y, point.x};
    int64_t objectOffset = 0;
    if (gal_embed_at_point(doc, &at, &objectOffset, nullptr, false))
        return 0;
    const SVGenericRange<int> selection = GetSelectionRange();
    if (!selection.IsEmpty()) {
        const int offset = ClampToInt(gal_offset_at_point(doc, &at, nullptr));
        if (offset > selection.start && offset < selection.end)
            return 1;
        // At the edges, the character under the point decides.
        for (const int candidate : {offset, offset - 1}) {
            if (candidate < selection.start || candidate >= selection.end)
                continue;
            const rectangle character = GalleyTextView::PageToView(doc, CharacterRect(doc, candidate));
            if (Contains(character, at))
                return 1;
        }
    }
    return 2;
}

int SVGalleyText::GetOffsetAtViewPoint(const SVGenericPoint<int>& point) const
{
    std::scoped_lock lock(GetMutex());
    const co_ordinate at{point.y, point.x};
    return ClampToInt(gal_offset_at_point(GetGalleyRef(), &at, nullptr));
}

// ---- Layout ------------------------------------------------------------------------------------

void SVGalleyText::InvalidateRange(const SVRangeSpec& range)
{
    std::scoped_lock lock(GetMutex());
    // A linked text that links back here is invalidated once, not round the loop.
    if (const std::shared_ptr<SVGalleyText> linked = mLinkedText) {
        if (linked->GetLinkedText().get() == this)
            linked->InvalidateOwnRange(range);
        else
            linked->InvalidateRange(range);
    }
    InvalidateOwnRange(range);
}

void SVGalleyText::InvalidateOwnRange(const SVRangeSpec& range)
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> resolved = ResolveRange(range);
    const int size = SVGalleyWrapper::GetTextSize();
    if (resolved.start == kUnresolvedRangeStart || resolved.start > size)
        return;
    gal_invalidate_range(GetGalleyRef(), std::max(resolved.start, 0), std::clamp(resolved.end, 0, size));
}

void SVGalleyText::Relayout(const SVRangeSpec& range)
{
    InvalidateRange(range);
    LayOutPending();
}

void SVGalleyText::LayOutPending()
{
    {
        std::scoped_lock lock(GetMutex());
        gal_build_all_lines(gal_locked<galley_rec>(GetGalleyRef()).get());
    }
    UpdateScrollExtent();
    if (ShouldLock(true))
        InvalidateDisplay();
}

bool SVGalleyText::HasEmbeddedObjects() const
{
    std::scoped_lock lock(GetMutex());
    const gal_locked<galley_rec> doc(GetGalleyRef());
    const int64_t count = gal_get_memory_size(doc->styles);
    for (int64_t i = 0; i < count; ++i)
        if (static_cast<const style_info*>(gal_get_memory_record(doc->styles, i, false))->embed_object != 0)
            return true;
    return false;
}

void SVGalleyText::RecentrePage()
{
    SVGenericRect<int> page;
    {
        std::scoped_lock lock(GetMutex());
        const memory_ref doc = GetGalleyRef();
        rectangle visible{};
        gal_get_areas(doc, nullptr, &visible);
        page = GetPageRect();
        const int64_t viewWidth = GalleyTextView::ViewLengthToPage(doc, visible.bot_right.h - visible.top_left.h);
        page.x = ClampToInt(std::max<int64_t>(0, (viewWidth - page.width) / 2));
    }
    SetPageRect(page);
}
