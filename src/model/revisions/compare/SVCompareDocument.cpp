/*
 * Merges two scripts into one result text: text of the first alone is red and struck out, text of
 * the second alone blue, shared text black. CompareSequences matches paragraphs first; a gap with
 * text on both sides goes through CompareRanges to be matched again word by word. CopyRun holds
 * back one run so that neighbours can join it, and FlushRun pastes and colours it, so a last
 * FlushRun must come before the result is finished. mMode tells the shared steps whether
 * paragraphs (1) or words (2) are being compared.
 */
#include "model/revisions/compare/SVCompareDocument.h"

#include "core/services/dialogs/SVProgressDialog.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVTrackingSuspension.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/textutils/ClearSourceReferences.h"
#include "model/revisions/compare/SVExpandDualDialoguesScope.h"
#include "model/revisions/compare/SVLongestCommonSubsequence.h"
#include "model/script/SVRevisionModeSuspendScope.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <vector>

namespace sv::compare {

namespace {

constexpr int kProgressText = 430;
constexpr int kParagraphPassStatus = 432;
constexpr int kWordGapStatus = 434;
constexpr int kProgressCaption = 435;
constexpr std::uint64_t kStrikeOut = 0x800;

std::string Additional(int index)
{
    return sv::GetString(SVStringID(sv::strings::kAdditionalSet, index));
}

// Keeps the result text from recording undo steps for the scope: the result is made whole, and
// the new document starts with nothing to undo.
class UndoRecordingOff {
public:
    // The manager is fetched before the text is detached from it, so the destructor can hand it
    // back on every way out of Compare, a cancelled one included.
    explicit UndoRecordingOff(SVSPText* text) : mText(text), mManager(text->GetUndoMgr())
    {
        mText->SetOwnerUndoMgr(nullptr);
    }
    ~UndoRecordingOff() { mText->SetOwnerUndoMgr(mManager); }
    // A copy would put the manager back when it died, while the original scope was still running.
    UndoRecordingOff(const UndoRecordingOff&) = delete;
    UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

private:
    SVSPText* mText;
    SVUndoMgr* mManager;
};

// The position where the gap at ix begins or ends. Past the last element it is the end of that
// element, so x must not be empty.
template <class Element>
int StartOrEnd(const SVSequence<Element>& x, std::size_t ix)
{
    return ix < x.size() ? x[ix].GetStart() : x.back().GetEnd();
}

// Moves x to the first element equal to c's element, or to the end of X (at once when c is at
// the end of C).
template <class Element>
void AdvanceToMatch(const SVSequence<Element>& x, std::size_t& ix, const SVSequence<Element>& c, std::size_t ic)
{
    if (ic >= c.size()) {
        ix = x.size();
        return;
    }
    // Taking the earliest match is enough because c is a subsequence of x: for x = P Q P R and c =
    // P R, the first search stops at 0 and the next, started at 1, stops at 3.
    while (ix < x.size() && !(x[ix] == c[ic]))
        ++ix;
}

} // namespace

SVCompareDocument::SVCompareDocument(SVScript* first, SVScript* second, SVSPText* result)
    : mFirst(first), mSecond(second), mResult(result),
      mProgress(MakeComparisonProgress(Additional(kProgressCaption), Additional(kProgressText)))
{
    if (mResult)
        mResult->SetComparison();
}

// The progress display stays from construction until this object goes, not just until Compare
// returns.
SVCompareDocument::~SVCompareDocument()
{
    if (mProgress)
        mProgress->Close();
}

void SVCompareDocument::SetStatus(const std::string& text) { SetComparisonProgressCaption(mProgress.get(), text); }

bool SVCompareDocument::IsCancelled() const { return IsComparisonCancelled(mProgress.get()); }

std::string SVCompareDocument::GetStatusText() const
{
    // A word pass starts with an empty caption; the gap steps then set their own.
    return mMode == 1 ? Additional(kParagraphPassStatus) : std::string();
}

bool SVCompareDocument::Compare()
{
    if (!mFirst || !mSecond || !mResult)
        return false;
    SVNotificationScope quiet;
    auto* resultScript = dynamic_cast<SVScript*>(mResult->GetScript());
    // Nothing written here is a revision or a tracked change, whatever the result document
    // starts with.
    SVRevisionModeSuspendScope revisionsOff(resultScript);
    const SVTrackingSuspension trackingOff(mResult->GetChangeTracker());
    UndoRecordingOff noUndo(mResult);
    // One batch of changes, redrawn at its end only when the comparison finished.
    SVTextUpdateGuard batch(mResult, 0);
    MergeElementLists();
    // This scope must last through the final FlushRun: runs are stored as positions in the source
    // texts and copied from them later, so the texts may not change in between.
    SVExpandDualDialoguesScope expanded(mFirst->GetText(), mSecond->GetText());
    if (!CompareAll())
        return false;
    // The last run is still pending here, and pasting it decides both the size and
    // mEndsWithAddedBreak read below.
    FlushRun();
    const int size = mResult->GetTextSize();
    // The break was added only to separate paragraphs that might follow; nothing did, so it goes.
    if (size > 0 && mEndsWithAddedBreak)
        mResult->SetText(std::string(), SVRangeSpec(size - 1, size), false, false);
    ClearRevisionMarks();
    mResult->SetSelection(SVRangeSpec(0), false);
    if (const SVMoreContinued* settings = mFirst->GetText()->GetMoreContinued())
        mResult->SetMoreContinued(*settings);
    batch.End(1);
    return true;
}

bool SVCompareDocument::CompareAll()
{
    SVParagraphSequence a;
    BuildParagraphSequence(mFirst, a, {0, mFirst->GetText()->GetTextSize()}, kFirstScript);
    if (IsCancelled())
        return false;
    SVParagraphSequence b;
    BuildParagraphSequence(mSecond, b, {0, mSecond->GetText()->GetTextSize()}, kSecondScript);
    if (IsCancelled())
        return false;
    return CompareSequences(a, b, 1);
}

// Elements are matched by name and the first script wins: Scene, Action merged with Action, Shot
// gives Scene, Action, Shot, with Action as the first script defines it. The style index is
// rebuilt once all are in.
void SVCompareDocument::MergeElementLists()
{
    std::vector<SVElement> merged;
    const SVElementList& first = mFirst->GetElementList();
    const SVElementList& second = mSecond->GetElementList();
    for (int k = 0; k < first.GetCount(); ++k)
        merged.push_back(*first.GetElement(k));
    for (int k = 0; k < second.GetCount(); ++k) {
        const SVElement& element = *second.GetElement(k);
        bool known = false;
        for (const SVElement& kept : merged)
            known = known || kept.GetName() == element.GetName();
        if (!known)
            merged.push_back(element);
    }
    SVElementList& result = mResult->GetElementList();
    result.Clear();
    for (const SVElement& element : merged)
        result.Append(element);
    result.RebuildStyleIndex();
}

// Walks both sequences along their common elements, handling the gap before each one and then the
// tail. For a = P X R and b = P Y R the common part is P R: P is copied, X and Y form a gap, and R
// is copied. The elements of c must carry positions in the first script, since CopyRun reads
// common runs from there.
template <class Element>
bool SVCompareDocument::CompareSequences(SVSequence<Element>& a, SVSequence<Element>& b, int mode)
{
    mMode = mode;
    SetStatus(GetStatusText());
    SVSequence<Element> c;
    LongestCommonSubsequence(a, b, c);
    for (Element& element : c)
        element.SetSide(kBothScripts);
    if (c.empty()) {
        // Without one common paragraph the whole texts are compared by words. The word pass never
        // calls CompareRanges again, so the nesting stops at two levels.
        if (mode == 1)
            return CompareRanges({0, mFirst->GetText()->GetTextSize()}, {0, mSecond->GetText()->GetTextSize()});
        SetStatus(Additional(kWordGapStatus));
        if (!a.empty())
            CopyRun(a, 0, a.size(), kOnlyFirst);
        if (!b.empty())
            CopyRun(b, 0, b.size(), kOnlySecond);
        return true;
    }
    std::size_t ia = 0;
    std::size_t ib = 0;
    std::size_t ic = 0;
    if (!ProcessGap(a, ia, b, ib, c, ic, a.front().GetStart(), b.front().GetStart()))
        return false;
    CopyRun(c, ic, ic + 1, kCommon);
    for (;;) {
        ia = std::min(ia + 1, a.size());
        ib = std::min(ib + 1, b.size());
        ++ic;
        if (ic >= c.size())
            break;
        // Each common paragraph's word comparison restores the paragraph mode for the next gap.
        mMode = mode;
        if (!ProcessGap(a, ia, b, ib, c, ic, StartOrEnd(a, ia), StartOrEnd(b, ib)))
            return false;
        CopyRun(c, ic, ic + 1, kCommon);
    }
    // ic is now past the end of c, so this gap takes whatever is left of both sequences.
    mMode = mode;
    return ProcessGap(a, ia, b, ib, c, ic, StartOrEnd(a, ia), StartOrEnd(b, ib));
}

// Handles the elements before the next common one and leaves ia and ib on their matches, which the
// caller steps over. With paragraphs, a gap from 40 to 40 in the first script and 40 to 55 in the
// second is copied whole as an addition; only when both ranges hold text are words compared. The
// first script's text goes in before the second's.
template <class Element>
bool SVCompareDocument::ProcessGap(const SVSequence<Element>& a, std::size_t& ia, const SVSequence<Element>& b,
                                   std::size_t& ib, const SVSequence<Element>& c, std::size_t ic, int fromA, int fromB)
{
    if (mMode == 2) {
        CopyGapRun(a, ia, c, ic, kOnlyFirst);
        CopyGapRun(b, ib, c, ic, kOnlySecond);
        return true;
    }
    const std::size_t startA = ia;
    const std::size_t startB = ib;
    AdvanceToMatch(a, ia, c, ic);
    const int toA = StartOrEnd(a, ia);
    AdvanceToMatch(b, ib, c, ic);
    const int toB = StartOrEnd(b, ib);
    if (fromA < toA && fromB < toB)
        return CompareRanges({fromA, toA}, {fromB, toB});
    if (fromA < toA)
        CopyRun(a, startA, ia, kOnlyFirst);
    if (fromB < toB)
        CopyRun(b, startB, ib, kOnlySecond);
    return true;
}

template <class Element>
void SVCompareDocument::CopyGapRun(const SVSequence<Element>& x, std::size_t& ix, const SVSequence<Element>& c,
                                   std::size_t ic, int kind)
{
    SetStatus(Additional(kWordGapStatus));
    const std::size_t start = ix;
    AdvanceToMatch(x, ix, c, ic);
    // CopyRun reads the element before the end, so it must not be given an empty run.
    if (ix != start)
        CopyRun(x, start, ix, kind);
}

// Once past the cancel checks this leaves mMode at 2, which is why CompareSequences sets it again
// before its later gaps.
bool SVCompareDocument::CompareRanges(const SVGenericRange<int>& first, const SVGenericRange<int>& second)
{
    if (IsCancelled())
        return false;
    SVWordSequence a;
    BuildWordSequence(mFirst, a, first, kFirstScript);
    if (IsCancelled())
        return false;
    SVWordSequence b;
    BuildWordSequence(mSecond, b, second, kSecondScript);
    if (IsCancelled())
        return false;
    return CompareSequences(a, b, 2);
}

template <class Element>
void SVCompareDocument::CopyRun(const SVSequence<Element>& x, std::size_t first, std::size_t end, int kind)
{
    const Element& last = x[end - 1];
    Run run;
    run.script = kind == kOnlySecond ? mSecond : mFirst;
    run.start = x[first].GetStart();
    run.end = last.GetEnd();
    run.kind = kind;
    run.lastOfDocument = last.IsLastOfDocument();
    run.paragraphLevel = mMode == 1;
    // Only runs that touch in the same script, with the same kind and level, are joined: common
    // words at 10 to 14 and 14 to 20 become one paste of 10 to 20. A run that ends its script
    // stays closed, so that FlushRun can act on its end.
    if (mHasPending && mPending.kind == run.kind && mPending.script == run.script && mPending.end == run.start &&
        mPending.paragraphLevel == run.paragraphLevel && !mPending.lastOfDocument) {
        mPending.end = run.end;
        mPending.lastOfDocument = run.lastOfDocument;
        return;
    }
    FlushRun();
    mPending = run;
    mHasPending = true;
}

void SVCompareDocument::FlushRun()
{
    if (!mHasPending)
        return;
    // Cleared before the copy is made, so a run that yields no copy is dropped and not tried
    // again.
    mHasPending = false;
    const Run run = mPending;
    std::unique_ptr<SVGalleyText> copy = run.script->GetText()->CreateTextFromRange(SVRangeSpec(run.start, run.end), true);
    if (!copy)
        return;
    ClearSourceReferences(*copy);
    // The sizes before and after the paste bound the new text: 120 and then 135 means {120, 135}
    // is coloured. The break below is added afterwards and so lies outside that range.
    const int p = mResult->GetTextSize();
    mResult->PasteText(copy.get(), SVRangeSpec(p), false, false, 0);
    const int q = mResult->GetTextSize();
    FormatRun(run.kind, {p, q});
    // A script's last paragraph has no paragraph end of its own: paragraphs copied after it
    // start a new one. Words copied after a script's last word stay in its paragraph.
    mEndsWithAddedBreak = run.lastOfDocument && run.paragraphLevel;
    if (mEndsWithAddedBreak)
        mResult->SetText("\r", SVRangeSpec(mResult->GetTextSize()), false, false);
}

void SVCompareDocument::FormatRun(int kind, const SVGenericRange<int>& range)
{
    if (range.end <= range.start)
        return;
    const SVRangeSpec spec(range.start, range.end);
    // Starts from the font the pasted text already has and changes only the marking on it.
    SVFontDesc desc = mResult->GetFontDesc(spec);
    desc.SetBackgroundColor(SVColor(65535, 65535, 65535));
    if (kind == kOnlySecond) {
        desc.SetTextColor(SVColor(0, 0, 65535));
    } else if (kind == kOnlyFirst) {
        desc.SetTextColor(SVColor(65535, 0, 0));
        desc.SetStyle(kStrikeOut);
    } else {
        desc.SetTextColor(SVColor(0, 0, 0));
    }
    mResult->SetFontDesc(desc, spec, true, true);
}

// Compare calls this after the last paste and the removal of the added break, so it covers the
// final text in one step; an empty result is left alone.
void SVCompareDocument::ClearRevisionMarks()
{
    const int size = mResult->GetTextSize();
    if (size <= 0)
        return;
    const SVRangeSpec whole(0, size);
    SVFontDesc desc = mResult->GetFontDesc(whole);
    desc.SetCustomStyle(0);
    mResult->SetFontDesc(desc, whole, true, true);
}

} // namespace sv::compare
