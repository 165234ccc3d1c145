/*
 * Runs reads and edits against a text held in memory. The accessor resolves each range spec and
 * Clamped brings it inside the text; reads then cut that piece out, while edits hand it to
 * Replace, which writes the content back and sets the caret. Offsets count UTF-16 units, so UTF-8
 * strings are converted on the way in and out.
 */
#include "support/fakes/SVFakeText.h"

#include "core/graphics/SVGraphics.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <algorithm>

SVFakeText::SVFakeText(std::u16string text) : mAccessor(std::move(text)) {}

SVFakeText::SVFakeText(const std::string& utf8) : SVFakeText(sv::ToUTF16(utf8)) {}

SVGenericRange<int> SVFakeText::Clamped(const SVRangeSpec& range) const {
    const SVGenericRange<int> resolved = mAccessor.GetRange(range);
    // Tested before clamping, which would turn the marker into an ordinary offset. Through an
    // unresolved spec a read is empty and an edit inserts at the start of the text.
    if (resolved.start == kUnresolvedRangeStart)
        return SVGenericRange<int>(0, 0, false);
    const int size = GetTextSize();
    // A resolved range may run backwards or past the end: in a text of 5 units, 9 to 3 becomes 3
    // to 5.
    const int start = std::clamp(std::min(resolved.start, resolved.end), 0, size);
    const int end = std::clamp(std::max(resolved.start, resolved.end), 0, size);
    return SVGenericRange<int>(start, end, false);
}

// Expects a range from Clamped: a negative start or length would become a huge unsigned value in
// the casts. Replacing 1 to 3 of "hello" with "XYZ" gives "hXYZlo", a caret at 4 and the result 1
// to 4.
SVGenericRange<int> SVFakeText::Replace(const SVGenericRange<int>& range, const std::u16string& text) {
    std::u16string content = GetContent();
    content.replace(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start), text);
    mAccessor.SetText(std::move(content));
    const int end = range.start + static_cast<int>(text.size());
    mAccessor.Select(end, end);
    return SVGenericRange<int>(range.start, end, false);
}

std::string SVFakeText::ImpGetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                                   int expandMode) const {
    return sv::ToUTF8(ImpGetText16(range, caseStyles, removePlaceholders, hiddenMode, expandMode));
}

std::u16string SVFakeText::ImpGetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders,
                                        int hiddenMode, int expandMode) const {
    // Counts reads of unresolved specs too. The options are only recorded; they do not alter the
    // text returned.
    ++mReads;
    mLastOptions = {caseStyles, removePlaceholders, hiddenMode, expandMode};
    const SVGenericRange<int> r = Clamped(range);
    return GetContent().substr(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.end - r.start));
}

void SVFakeText::SetText(const std::string& text, const SVRangeSpec& range, bool, bool) {
    Replace(Clamped(range), sv::ToUTF16(text));
}

char16_t SVFakeText::GetCharacterAt(const int& offset) const {
    // The offset just past the last unit also answers a space.
    if (offset < 0 || offset >= GetTextSize())
        return u' ';
    return GetContent()[static_cast<std::size_t>(offset)];
}

int SVFakeText::DeleteText(const SVRangeSpec& range, short) {
    const SVGenericRange<int> r = Clamped(range);
    Replace(r, std::u16string());
    // The number of units removed after clamping, which can be less than the spec asked for.
    return r.end - r.start;
}

void SVFakeText::PasteText(SVTextInterface* source, const SVRangeSpec& range, bool, bool, short) {
    if (source)
        Replace(Clamped(range), source->GetText16(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0));
}

SVFontDesc SVFakeText::GetFontDesc(const SVRangeSpec&) const { return SVFontDesc(); }

void SVFakeText::SetFontDesc(const SVFontDesc&, const SVRangeSpec&, bool) {}

void SVFakeText::SetParagraphDesc(const SVParagraphDesc&, const SVRangeSpec&) {}

SVStyleSheetID SVFakeText::GetStyleSheetID(const SVRangeSpec&) const { return SVStyleSheetID(); }

void SVFakeText::DefineStyle(const SVFontSpec&, const SVParagraphSpec&, bool) {}

void SVFakeText::ApplyStyleSheetAt(const SVStyleSheetID&, const SVPositionSpec&, bool) {}

SVGraphics SVFakeText::GetGraphics() { return SVGraphics(); }

// Skips Clamped, so callers can see the unresolved marker.
SVGenericRange<int> SVFakeText::GetRange(const SVRangeSpec& range) const { return mAccessor.GetRange(range); }

int SVFakeText::GetPosition(const SVPositionSpec& position) const { return mAccessor.GetPosition(position); }

void SVFakeText::SetSelection(const SVRangeSpec& range, bool) {
    const SVGenericRange<int> r = Clamped(range);
    mAccessor.Select(r.start, r.end);
}

bool SVFakeText::MoveSelection(int kind, int direction, bool extend) {
    // Only kind 0 moves, by one UTF-16 unit; other kinds report success and leave the selection
    // unchanged.
    if (kind != 0)
        return true;
    const SVGenericRange<int> selection = mAccessor.GetSelectionRange();
    if (direction != 0) {
        if (selection.end >= GetTextSize())
            return false;
        // From 2 to 5, extending gives 2 to 6; otherwise the caret lands at 6.
        if (extend)
            mAccessor.Select(selection.start, selection.end + 1);
        else
            mAccessor.Select(selection.end + 1, selection.end + 1);
    } else {
        if (selection.start <= 0)
            return false;
        // The far end goes first, where ExtendSelection passes the anchor: 2 to 5 is extended as 5
        // to 1.
        if (extend)
            mAccessor.Select(selection.end, selection.start - 1);
        else
            mAccessor.Select(selection.start - 1, selection.start - 1);
    }
    return true;
}

void SVFakeText::ExtendSelection(int offset, bool) {
    mAccessor.Select(mAccessor.GetAnchor(), std::clamp(offset, 0, GetTextSize()));
}

void SVFakeText::InvalidateView() { mSurface.InvalidateRect(mSurface.GetBounds()); }

void SVFakeText::BeginUpdate() { ++mUpdates; }

void SVFakeText::EndUpdate(int) {
    // An unmatched end must not take the depth below zero, or IsUpdating would miss the next
    // BeginUpdate.
    if (mUpdates > 0)
        --mUpdates;
}

void SVFakeText::SetPaintSurface(const SVPaintSurface& surface, bool force) {
    if (!force && surface == mSurface)
        return;
    mSurface = surface;
}

SVGenericRange<int> SVFakeText::ScrapMemoryPaste(const SVMemObject&, const SVRangeSpec&) {
    return SVGenericRange<int>(kUnresolvedRangeStart, 0, false);
}

SVGenericRange<int> SVFakeText::InsertString(const std::string& text, const SVRangeSpec& range) {
    // Units inside the range are overwritten; an empty range makes this a plain insertion.
    return Replace(Clamped(range), sv::ToUTF16(text));
}

void SVFakeText::InvalidateRange(const SVRangeSpec&) {}

void SVFakeText::DropImages(const DropData&, int) {}
