/*
 * Searches a text for a pattern and replaces matches, carrying one position, mPosition, from call
 * to call. Find runs a search step, asks IsAcceptableMatch about the candidate and selects the
 * first one accepted. The step records mSearchRange before it searches, so that after a miss Find
 * can tell which end was reached and pick the handler. If the handler requests a wrap, Find calls
 * itself once and WrapAround moves the position. ReplaceAll drives the same Find from offset 0
 * inside a scope object that pairs the batch and hold calls.
 */
#include "model/find/SVFindReplace.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVTextProcessor.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace {

// Marks a unit that is not in the pattern; stored shifts are capped at 0xFFFE so that none can
// equal it.
constexpr std::uint16_t kAbsent = 0xFFFF;

char16_t StraightQuote(char16_t unit)
{
    switch (unit) {
    case 0x2018:
    case 0x2019:
        return u'\'';
    case 0x201C:
    case 0x201D:
        return u'"';
    default:
        return unit;
    }
}

// The unit at `which` (0 lead, 1 trail) of the upper-case form of the code point.
char16_t UpperUnitOf(UChar32 codePoint, int which)
{
    const UChar32 upper = u_toupper(codePoint);
    if (upper <= 0xFFFF)
        return which == 0 ? static_cast<char16_t>(upper) : static_cast<char16_t>(0xFFFF);
    return which == 0 ? static_cast<char16_t>(U16_LEAD(upper)) : static_cast<char16_t>(U16_TRAIL(upper));
}

// The comparison form of a unit whose neighbours are read through `at` (0xFFFF outside).
template <class At>
char16_t Normalize(char16_t unit, bool matchCase, const At& at, int index)
{
    // Quotes are straightened before the case test, so a curly apostrophe matches a straight one
    // even with match case on.
    unit = StraightQuote(unit);
    if (matchCase)
        return unit;
    // Each half of a pair reads its partner, maps the whole code point and keeps its own half of
    // the result. A half without a partner is compared as it stands.
    if (sv::IsHighSurrogate(unit)) {
        const char16_t next = at(index + 1);
        if (sv::IsLowSurrogate(next))
            return UpperUnitOf(sv::CodePointFromSurrogates(unit, next), 0);
        return unit;
    }
    if (sv::IsLowSurrogate(unit)) {
        const char16_t before = at(index - 1);
        if (sv::IsHighSurrogate(before))
            return UpperUnitOf(sv::CodePointFromSurrogates(before, unit), 1);
        return unit;
    }
    return UpperUnitOf(unit, 0);
}

// Releases what ReplaceAll took, also when a replacement throws.
class ReplaceAllScope {
public:
    ReplaceAllScope(SVFindReplace& walker, const SVGenericRange<int>& saved) : mWalker(walker), mSaved(saved)
    {
        mWalker.BeginBatch();
        SVTextProcessor::Hold();
    }
    // Runs in the reverse order of the constructor: the processors are released while the batch is
    // still open, and the batch closes last.
    ~ReplaceAllScope()
    {
        mWalker.SetSearchRange(mSaved);
        SVTextProcessor::Release();
        mWalker.EndBatch();
    }
    ReplaceAllScope(const ReplaceAllScope&) = delete;
    ReplaceAllScope& operator=(const ReplaceAllScope&) = delete;

private:
    SVFindReplace& mWalker;
    // A copy, because the constructor receives a reference to the walker's own mSearchRange, which
    // ReplaceAll then overwrites.
    SVGenericRange<int> mSaved;
};

} // namespace

SVFindReplace::SVFindReplace() : mShiftTable(0x10000, kAbsent) {}

SVFindReplace::~SVFindReplace() = default;

char16_t SVFindReplace::NormalizeUnit(const std::u16string& text, int index, bool matchCase)
{
    const auto at = [&text](int i) {
        return i >= 0 && i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : char16_t(0xFFFF);
    };
    return Normalize(at(index), matchCase, at, index);
}

std::u16string SVFindReplace::NormalizePattern(const std::string& pattern, bool matchCase)
{
    const std::u16string units = sv::ToUTF16(pattern);
    std::u16string normalized(units.size(), u'\0');
    for (int i = 0; i < static_cast<int>(units.size()); ++i)
        normalized[static_cast<std::size_t>(i)] = NormalizeUnit(units, i, matchCase);
    return normalized;
}

char16_t SVFindReplace::NormalizedCharAt(int offset, bool matchCase) const
{
    if (const std::u16string* units = GetUnits())
        return NormalizeUnit(*units, offset, matchCase);
    const char16_t unit = GetChar(offset);
    // Only a surrogate needs its neighbours for case mapping, so other units skip the document
    // range call and get a reader that answers 0xFFFF.
    if (matchCase || (!sv::IsHighSurrogate(unit) && !sv::IsLowSurrogate(unit)))
        return Normalize(unit, matchCase, [](int) { return char16_t(0xFFFF); }, offset);
    const SVGenericRange<int> document = GetDocumentRange();
    const auto at = [this, &document](int i) {
        return i >= 0 && i < document.end ? GetChar(i) : char16_t(0xFFFF);
    };
    return Normalize(unit, matchCase, at, offset);
}

int SVFindReplace::GetShift(char16_t unit) const
{
    const std::uint16_t shift = mShiftTable[unit];
    return shift == kAbsent ? -1 : shift;
}

void SVFindReplace::BuildShiftTable(const std::u16string& normalized)
{
    for (const char16_t unit : mShiftUnits)
        mShiftTable[unit] = kAbsent;
    mShiftUnits.clear();
    const int n = static_cast<int>(normalized.size());
    for (int i = 0; i < n; ++i) {
        const char16_t unit = normalized[static_cast<std::size_t>(i)];
        if (mShiftTable[unit] == kAbsent)
            mShiftUnits.push_back(unit);
        // Stores the distance to the pattern's last unit. A repeated unit ends with its rightmost,
        // smallest distance: in ABCA, B gets 2, C gets 1, and A gets 3 first and then 0.
        mShiftTable[unit] = static_cast<std::uint16_t>(std::min(n - 1 - i, 0xFFFE));
    }
}

void SVFindReplace::Reset()
{
    mPosition = GetSelectionRange().end;
    mEndBound = GetDocumentRange().end;
    mFromTop = false;
    mWrapRequested = false;
    mAuxiliaryCounter = 0;
    mReplaceCount = 0;
}

// The from-top mode lasts until Reset. While it is on, Find calls this class's own search step and
// bypasses overrides.
void SVFindReplace::StartFromTop()
{
    const SVRangeSpec caret(0, 0);
    SetSelection(caret);
    mPosition = 0;
    mFromTop = true;
}

int SVFindReplace::FindIncludingEmbeddedRefs(std::string pattern, bool matchCase, SV::Direction direction)
{
    return SVFindReplace::FindString(std::move(pattern), matchCase, direction);
}

int SVFindReplace::FindString(std::string pattern, bool matchCase, SV::Direction direction)
{
    if (direction == SV::kBackward)
        return FindBackward(std::move(pattern), matchCase);
    const std::u16string normalized = NormalizePattern(pattern, matchCase);
    BuildShiftTable(normalized);
    const SVGenericRange<int> selection = GetSelectionRange();
    // A position at the start of the selection moves past it, so that the match already selected
    // is not found again.
    if (mPosition == selection.start)
        mPosition = selection.end;
    mSearchRange = SVGenericRange<int>(mPosition, mEndBound, false);
    if (normalized.empty())
        return mPosition;
    return SearchForward(normalized, matchCase);
}

int SVFindReplace::SearchForward(const std::u16string& normalized, bool matchCase)
{
    const SVGenericRange<int> document = GetDocumentRange();
    if (document.start == kNoText)
        return -1;
    const int end = document.end;
    const int n = static_cast<int>(normalized.size());
    // k is the text offset under the pattern's last unit; i and j walk back from there while units
    // agree. Starting at document.start or later keeps i from running below the document.
    int k = std::max(mPosition, document.start) + n - 1;
    int i = k;
    int j = n - 1;
    while (true) {
        if (i >= end)
            return -1;
        const char16_t unit = NormalizedCharAt(i, matchCase);
        if (unit == normalized[static_cast<std::size_t>(j)]) {
            if (j == 0)
                return i;
            --i;
            --j;
            continue;
        }
        const std::uint16_t entry = mShiftTable[unit];
        const int s = entry == kAbsent ? n : entry;
        // The stored distance counts from the pattern's end, so the units already matched are
        // taken off. For ABC in XABABC, k goes 2, 3, 5 and the match starts at 3. For ABB against
        // BBB the result is 0 - 2, and the minimum of 1 keeps the search moving forward.
        k += std::max(1, s - (n - 1 - j));
        if (k >= end)
            return -1;
        i = k;
        j = n - 1;
    }
}

int SVFindReplace::FindBackward(std::string pattern, bool matchCase)
{
    const SVGenericRange<int> selection = GetSelectionRange();
    // The mirror of the forward rule: the search starts before the selected match instead of
    // finding it again.
    if (mPosition == selection.end)
        mPosition = selection.start;
    const std::u16string normalized = NormalizePattern(pattern, matchCase);
    const int n = static_cast<int>(normalized.size());
    mSearchRange = SVGenericRange<int>(0, mPosition, false);
    const SVGenericRange<int> document = GetDocumentRange();
    if (mPosition == kNoText || document.start == kNoText)
        return -1;
    const int from = std::min(mPosition, document.end);
    // l is the offset just after the candidate, so a match must end at or before the position. For
    // AB in ABAB from 4, the answer is 2, and from 2 it is 0.
    for (int l = from; l >= 1 && l - n >= document.start; --l) {
        int matched = 0;
        while (matched < n &&
               NormalizedCharAt(l - 1 - matched, matchCase) == normalized[static_cast<std::size_t>(n - 1 - matched)])
            ++matched;
        if (matched == n)
            return l - n;
    }
    return -1;
}

void SVFindReplace::WrapAround(SV::Direction direction)
{
    mWrapRequested = false;
    const SVGenericRange<int> document = GetDocumentRange();
    // A range that already touched the document's end restarts at the opposite end; otherwise the
    // search goes on into the part beyond the range. In a document of 0 to 100, going forward, 40
    // to 100 restarts at 0, while 40 to 60 continues from 60.
    if (direction == SV::kBackward) {
        mSearchRange.end = mSearchRange.start == document.start ? document.end : mSearchRange.start;
        mSearchRange.start = document.start;
        mPosition = mSearchRange.end;
        return;
    }
    if (mSearchRange.end == document.end) {
        mSearchRange.start = document.start;
    } else {
        mSearchRange.start = mSearchRange.end;
        mSearchRange.end = document.end;
    }
    mPosition = mSearchRange.start;
}

bool SVFindReplace::Find(const std::string& text, bool matchCase, bool wholeWords, bool continuing,
                         SV::Direction direction, bool noWrap)
{
    if (text.empty())
        return false;
    // Remembered before WrapAround clears the request, because a call that began with a wrap must
    // not wrap again.
    const bool wrapped = mWrapRequested;
    if (wrapped)
        WrapAround(direction);
    const int n = static_cast<int>(NormalizePattern(text, matchCase).size());
    while (true) {
        const int m = mFromTop ? SVFindReplace::FindIncludingEmbeddedRefs(text, matchCase, direction)
                               : FindIncludingEmbeddedRefs(text, matchCase, direction);
        // A miss leaves -1 here, which WrapAround replaces if the search goes on.
        mPosition = m;
        if (m == -1)
            break;
        const SVGenericRange<int> candidate(m, m + n, false);
        if (direction == SV::kBackward) {
            if (IsAcceptableMatch(wholeWords, candidate)) {
                const SVRangeSpec found(mPosition, mPosition + n);
                SetSelection(found);
                ShowSelection();
                return true;
            }
            // The position stays at the refused match's start, so the next step looks only before
            // it; going forward it is set past the match instead.
            continue;
        }
        mPosition = m + n;
        if (IsAcceptableMatch(wholeWords, candidate)) {
            const SVRangeSpec found(mPosition - n, mPosition);
            SetSelection(found);
            ShowSelection();
            return true;
        }
    }
    // With noWrap no handler runs. A request raised during the search step itself stays pending,
    // and the next Find starts with the wrap.
    if (noWrap || wrapped || mWrapRequested)
        return false;
    const SVGenericRange<int> document = GetDocumentRange();
    if (direction == SV::kBackward) {
        if (mSearchRange.start == document.start)
            OnStartOfDocument();
        else
            OnStartOfRange();
    } else if (mSearchRange.end < document.end) {
        OnEndOfRange();
    } else {
        OnEndOfDocument();
    }
    if (!mWrapRequested)
        return false;
    (void)continuing;
    // The pending request makes this inner call wrap first, and its own miss then returns false,
    // so the recursion is one level deep.
    return Find(text, matchCase, wholeWords, true, direction, false);
}

bool SVFindReplace::Replace(const std::string& text, const std::string& replacement)
{
    if (text.empty())
        return false;
    const int before = GetDocumentRange().end;
    const bool replaced = ReplaceSelection(replacement, text);
    const int delta = GetDocumentRange().end - before;
    // Keeps the position and the bound on the same text after a length change: when a match at 10
    // to 13 becomes five units, position 13 becomes 15.
    mPosition += delta;
    mEndBound += delta;
    mReplaceCount = replaced ? 1 : 0;
    return replaced;
}

int SVFindReplace::ReplaceAll(const std::string& text, const std::string& replacement, bool matchCase,
                              bool wholeWords)
{
    if (text.empty())
        return 0;
    const SVGenericRange<int> unset = UnsetAnchorRange();
    const bool anchorUnset = mAnchorRange.start == unset.start && mAnchorRange.end == unset.end;
    // Taken before the search moves the position; a set anchor takes precedence over it.
    const int caret = anchorUnset ? mPosition : mAnchorRange.start;
    const int before = GetDocumentRange().end;
    int handled = 0;
    int replaced = 0;
    {
        // The block ends the scope before the caret is placed, so the final selection is set after
        // the batch has closed.
        const ReplaceAllScope scope(*this, mSearchRange);
        mPosition = 0;
        mReplaceCount = 0;
        mSearchRange = GetDocumentRange();
        StartFromTop();
        while (Find(text, matchCase, wholeWords, true, SV::kForward, true)) {
            // Counts matches found, even those ReplaceSelection declines, because Find has moved
            // the selection and the caret must be put back.
            ++handled;
            if (ReplaceSelection(replacement, text))
                ++replaced;
            // The next forward step sees the position at the selection's start and jumps to its
            // end, so inserted text is not searched: replacing a with aa terminates.
            mPosition = GetSelectionRange().start;
        }
    }
    mReplaceCount = replaced;
    if (handled > 0) {
        // The caret shifts by the change in document length: 20 becomes 14 when the text shrinks
        // by 6. A caret at 0 stays there, and large deletions cannot push it below 0.
        const int moved = caret == 0 ? 0 : std::max(0, caret + (GetDocumentRange().end - before));
        mPosition = moved;
        const SVRangeSpec at(moved, moved);
        SetSelection(at);
        ShowSelection();
    }
    return replaced;
}
