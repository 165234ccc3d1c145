#pragma once

#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// What the run manager asks of its text, kept out of this header so that it stays light.
namespace svparagraphdata {

// The offset of the position in the text; without a text an absolute position gives its own
// offset and a relative one throws std::invalid_argument.
int ResolveOffset(const SVGalleyText* text, const SVPositionSpec& at);
int TextSize(const SVGalleyText& text);
int SelectionStart(const SVGalleyText& text);
// The text's own removal test, when it has one, in *removed; false when it has none.
bool TextRemovalTest(const SVGalleyText& text, const SVAbstractParagraphRun& run, bool* removed);
// Tells the text's own removal notice of the run; false when the text has none.
bool TextRemovalNotice(const SVGalleyText& text, const SVAbstractParagraphRun& run);
bool HasTextRemovalTest(const SVGalleyText& text);

// A read-only view of owned runs that hands out references. Written out rather than built from a
// ranges adaptor so that every compiler the project builds with (the fuzz build uses clang) reads
// it alike.
template <typename Run>
class RunsView {
public:
    using Owners = std::vector<std::unique_ptr<Run>>;

    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Run;
        using difference_type = std::ptrdiff_t;
        using pointer = const Run*;
        using reference = const Run&;

        Iterator() = default;
        explicit Iterator(typename Owners::const_iterator at) : mAt(at) {}
        const Run& operator*() const { return **mAt; }
        const Run* operator->() const { return mAt->get(); }
        const Run& operator[](difference_type n) const { return *mAt[n]; }
        Iterator& operator++() { ++mAt; return *this; }
        Iterator operator++(int) { Iterator was = *this; ++mAt; return was; }
        Iterator& operator--() { --mAt; return *this; }
        Iterator operator--(int) { Iterator was = *this; --mAt; return was; }
        Iterator& operator+=(difference_type n) { mAt += n; return *this; }
        Iterator& operator-=(difference_type n) { mAt -= n; return *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.mAt - b.mAt; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.mAt == b.mAt; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.mAt <=> b.mAt; }

    private:
        typename Owners::const_iterator mAt{};
    };

    explicit RunsView(const Owners& runs) : mRuns(&runs) {}
    Iterator begin() const { return Iterator(mRuns->begin()); }
    Iterator end() const { return Iterator(mRuns->end()); }
    std::size_t size() const { return mRuns->size(); }
    bool empty() const { return mRuns->empty(); }
    const Run& operator[](std::size_t index) const { return *(*mRuns)[index]; }

private:
    const Owners* mRuns;
};

} // namespace svparagraphdata

// The paragraph runs of a text, one per paragraph that has data, kept in offset order, and
// moved, re-fitted, merged and removed as the text changes (TextChanged, which the text calls
// after every insertion and deletion).
//
// Every run has its own place in memory, which it keeps until it is removed: a pointer to a run
// stays valid while other runs come and go. The list of runs grows by 256 places at a time and is
// shrunk only once 257 or more places stand spare; "Paragraph Runs Changed" is posted when runs
// were removed or the list grew, as listeners rely on. A run is empty when its first offset is
// not below its last. Run must derive from SVAbstractParagraphRun, be default-constructible and
// offer Assign(const Run&). The manager tells each run it re-fits of the edit (AdjustForEdit,
// which moves offsets kept within the paragraph) and each run a deletion removes
// (OnRemovedByEdit), unless the text has its own removal notice.
//
// While every run fits its paragraph (the manager followed every edit of its text since the runs
// were fitted), an edit changes only the runs that meet it and moves the later ones by its
// length. A run whose range came from elsewhere (InsertRunAt, a list read or restored through
// MutableRuns), a fitted run that meets another, or an edit the manager was not told of (the
// text's length differs from the one it last followed) leaves the runs out of step: the next
// deletion fits every run to its paragraph again and merges runs that then coincide. So does
// every deletion while the text has its own removal test, which may remove any run.
//
// Text appended at the end of the text, as a read builds it, fits the last run again only while
// the fitting at the previous append could have changed: a run left as that fitting left it, on a
// paragraph that ended before the text then appended, keeps its range.
template <class Run>
class SVParagraphDataMgr : public SVAbstractParagraphDataMgr {
    static_assert(std::is_base_of_v<SVAbstractParagraphRun, Run>, "paragraph runs derive from SVAbstractParagraphRun");

public:
    // The vector grows by this many runs at a time.
    static constexpr std::size_t kGrowth = 256;

    explicit SVParagraphDataMgr(SVGalleyText* text = nullptr) : SVAbstractParagraphDataMgr(text) {}

    // amount characters were inserted (amount > 0) or deleted (amount <= 0) at the position;
    // the text holds its new content already.
    void TextChanged(int amount, const SVPositionSpec& at) override;
    void TextChangedAt(int amount, int offset) override;

    // -1 without runs. byEnd: the first run whose last offset is after the position, or the run
    // count when none is. Otherwise the last run that starts at or before the position (-1 when
    // the first starts after it).
    int GetRunIndex(const SVPositionSpec& at, bool byEnd) const;
    // A new run at the offset holding a copy of the data, fitted to the paragraph at the offset
    // when there is a text.
    Run& SetRunData(const Run& data, int offset);
    // A new default run before the first run whose last offset is after the position (at the
    // end when none is). References to runs are invalid afterwards.
    Run& InsertRunAt(const SVPositionSpec& at);
    // The empty run that starts at the position, or the run that holds it; null when none does.
    Run* FindRun(const SVPositionSpec& at);
    // FindRun at the offset.
    Run* FindRunAt(int offset);
    // The runs that meet the range {s, e}, in order: an empty run that starts at e, and every
    // other run that neither ends before s nor starts after e - 1 (after e when s = e).
    std::vector<Run*> GetRunsInRange(const SVGenericRange<int>& range);
    // The run at the index (null when out of range) and the run count.
    std::pair<Run*, int> GetRunAt(int index);

    // Calls the visitor with every run that meets the range, as GetRunsInRange lists them, until
    // it answers false.
    void VisitRuns(const SVGenericRange<int>& range, const std::function<bool(Run&)>& visitor);

    int GetRunCount() const { return static_cast<int>(mRuns.size()); }
    // The places the list holds before it grows again.
    std::size_t GetRunCapacity() const { return mRuns.capacity(); }
    // The runs in offset order, as a view of references.
    svparagraphdata::RunsView<Run> GetRuns() const { return svparagraphdata::RunsView<Run>(mRuns); }

    SVAbstractParagraphRun* FindParagraphRun(const SVPositionSpec& at) override { return FindRun(at); }
    SVAbstractParagraphRun* FindParagraphRunAt(int offset) override { return FindRunAt(offset); }
    std::vector<SVAbstractParagraphRun*> GetParagraphRunsInRange(const SVGenericRange<int>& range) override;
    // A run of another class throws std::bad_cast.
    SVAbstractParagraphRun& AddParagraphRun(const SVAbstractParagraphRun& run, const SVPositionSpec& at) override;
    SVAbstractParagraphRun& NewParagraphRun(const SVPositionSpec& at) override;
    SVAbstractParagraphRun& NewParagraphRunAt(int offset) override;

private:
    static bool IsEmptyRun(const Run& run) { return run.GetRange().IsEmpty(); }
    int Offset(const SVPositionSpec& at) const { return svparagraphdata::ResolveOffset(GetText(), at); }
    // The index of a new default run placed before the first run whose last offset is after
    // the offset.
    std::size_t InsertAt(int offset);
    // Fits the run at the index to the paragraph at the offset when there is a text.
    void FitToParagraph(std::size_t index, int offset);
    // Whether the runs fit their paragraphs in a text of the given length.
    bool InStep(int textSize) const { return mInStepText != nullptr && mInStepText == GetText() && mInStepSize == textSize; }
    void SetInStep(bool inStep);
    // SetInStep with the text's length known.
    void SetInStep(bool inStep, int textSize);

    // Moves the runs from the index on by amount; every run lives in its own place, so the walk
    // asks for the runs ahead early.
    void ShiftRuns(std::size_t from, int amount, bool clearFlags);
    void FollowInsertion(int amount, int at);
    void FollowDeletion(int start, int end);
    // Whether a deletion of [start, end) removes the run; formerEnd is the text's length before.
    bool IsSwallowed(const Run& run, int start, int end, int formerEnd) const;
    void NoticeRemoval(const Run& run) const;
    static void AdjustUserData(Run& run, int amount, int at);
    // The index of the first run whose last offset is at or after the offset. The runs are
    // disjoint and in order, so their last offsets ascend.
    std::size_t FirstEndingAtOrAfter(int offset) const;

protected:
    // VisitRuns with the visitor called directly.
    template <class Visitor>
    void ForEachRunMeeting(const SVGenericRange<int>& range, Visitor&& visitor);

    // The runs themselves, for managers that read or rebuild the whole list; the next deletion
    // fits them all again.
    std::vector<std::unique_ptr<Run>>& MutableRuns()
    {
        SetInStep(false);
        mAppendedRun = nullptr;
        return mRuns;
    }

private:
    std::vector<std::unique_ptr<Run>> mRuns;
    // The text and its length at which every run was last known to fit its paragraph.
    const SVGalleyText* mInStepText = nullptr;
    int mInStepSize = -1;
    // The last run as fitting it to its paragraph after text appended at the end left it, with
    // where that text began and the text's length after it (FollowInsertion).
    const Run* mAppendedRun = nullptr;
    SVGenericRange<int> mAppendedRange;
    int mAppendedFrom = -1;
    int mAppendedSize = -1;
};

template <class Run>
void SVParagraphDataMgr<Run>::SetInStep(bool inStep)
{
    SetInStep(inStep, inStep && GetText() ? svparagraphdata::TextSize(*GetText()) : -1);
}

template <class Run>
void SVParagraphDataMgr<Run>::SetInStep(bool inStep, int textSize)
{
    mInStepText = inStep ? GetText() : nullptr;
    mInStepSize = inStep && mInStepText ? textSize : -1;
}

template <class Run>
void SVParagraphDataMgr<Run>::TextChanged(int amount, const SVPositionSpec& at)
{
    // The runs follow the text they are bound to; an unbound manager has no text to follow.
    if (mRuns.empty() || !GetText())
        return;
    SVParagraphDataMgr<Run>::TextChangedAt(amount, Offset(at));
}

template <class Run>
void SVParagraphDataMgr<Run>::TextChangedAt(int amount, int offset)
{
    if (mRuns.empty() || !GetText())
        return;
    if (amount > 0)
        FollowInsertion(amount, offset);
    else
        FollowDeletion(offset, offset - amount);
}

template <class Run>
void SVParagraphDataMgr<Run>::FollowInsertion(int amount, int at)
{
    const int size = svparagraphdata::TextSize(*GetText());
    const bool inStep = InStep(size - amount);
    std::size_t index = FirstEndingAtOrAfter(at);
    while (index < mRuns.size()) {
        const SVGenericRange<int>& range = mRuns[index]->GetRange();
        if (at < range.end || (range.IsEmpty() && range.start == at))
            break;
        ++index;
    }
    const bool contained = index < mRuns.size();
    if (!contained)
        index = mRuns.size() - 1;
    Run& run = *mRuns[index];
    const int first = run.GetRange().start;
    const SVGenericRange<int>& range = run.GetRange();
    const bool appended = !contained && at + amount == size;
    if (appended && &run == mAppendedRun && at == mAppendedSize && range.start == mAppendedRange.start
        && range.end == mAppendedRange.end && range.flag == mAppendedRange.flag && range.start < range.end
        && range.end <= mAppendedFrom) {
        // Text appended at the end again, the run standing as fitting it at the last append left
        // it, on a paragraph that ended before the text appended then: no edit since (every edit
        // comes here) changed a character of that paragraph or the one before it, nor did that
        // append's formatting of its own text, so fitting the run again finds the same range.
        run.SetRange({range.start, range.end, false});
        run.SetStateFlag(0);
    } else if (contained) {
        ResetRunToParagraph(run, true, amount, first);
    } else if (at + amount == svparagraphdata::SelectionStart(*GetText())) {
        ResetRunToParagraph(run, true, amount, at);
    } else {
        ResetRunToParagraph(run, true, 0, first);
    }
    AdjustUserData(run, amount, at);
    ShiftRuns(index + 1, amount, false);
    SetInStep(inStep, size);
    mAppendedRun = appended ? &run : nullptr;
    mAppendedRange = run.GetRange();
    mAppendedFrom = at;
    mAppendedSize = size;
}

template <class Run>
void SVParagraphDataMgr<Run>::ShiftRuns(std::size_t from, int amount, bool clearFlags)
{
    constexpr std::size_t ahead = 8;
    const std::size_t count = mRuns.size();
    for (std::size_t index = from; index < count; ++index) {
        if (index + ahead < count)
            __builtin_prefetch(mRuns[index + ahead].get(), 1);
        mRuns[index]->ShiftRange(amount, clearFlags);
    }
}

template <class Run>
bool SVParagraphDataMgr<Run>::IsSwallowed(const Run& run, int start, int end, int formerEnd) const
{
    bool removed = false;
    if (svparagraphdata::TextRemovalTest(*GetText(), run, &removed))
        return removed;
    const SVGenericRange<int>& range = run.GetRange();
    if (run.GetStateFlag() != 0 || range.start < start || range.end > end)
        return false;
    if (end > start && IsEmptyRun(run) && range.start == end)
        return false;
    return !(range.end == formerEnd && end == formerEnd);
}

template <class Run>
void SVParagraphDataMgr<Run>::NoticeRemoval(const Run& run) const
{
    if (svparagraphdata::TextRemovalNotice(*GetText(), run))
        return;
    run.OnRemovedByEdit();
}

template <class Run>
void SVParagraphDataMgr<Run>::AdjustUserData(Run& run, int amount, int at)
{
    run.AdjustForEdit(amount, at);
}

template <class Run>
std::size_t SVParagraphDataMgr<Run>::FirstEndingAtOrAfter(int offset) const
{
    const auto found = std::partition_point(mRuns.begin(), mRuns.end(), [offset](const std::unique_ptr<Run>& run) {
        return run->GetRange().end < offset;
    });
    return static_cast<std::size_t>(found - mRuns.begin());
}

template <class Run>
void SVParagraphDataMgr<Run>::FollowDeletion(int start, int end)
{
    mAppendedRun = nullptr;
    const int deleted = end - start;
    const int formerEnd = svparagraphdata::TextSize(*GetText()) + deleted;
    const bool whole = !InStep(formerEnd) || svparagraphdata::HasTextRemovalTest(*GetText());

    // The runs [first, last) meet the deletion: they end at or after its start and start at or
    // before its end. The runs before keep their paragraphs, the runs after move back with theirs.
    const std::size_t first = whole ? 0 : FirstEndingAtOrAfter(start);
    std::size_t last = first;
    while (last < mRuns.size() && (whole || mRuns[last]->GetRange().start <= end))
        ++last;

    std::size_t kept = first;
    for (std::size_t index = first; index < last; ++index) {
        if (IsSwallowed(*mRuns[index], start, end, formerEnd)) {
            NoticeRemoval(*mRuns[index]);
            continue;
        }
        if (kept != index)
            mRuns[kept] = std::move(mRuns[index]);
        ++kept;
    }
    if (kept != last) {
        mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(kept), mRuns.begin() + static_cast<std::ptrdiff_t>(last));
        last = kept;
        RunsChanged();
    }

    for (std::size_t index = first; index < last; ++index) {
        Run& run = *mRuns[index];
        const int x = run.GetRange().start;
        const int mapped = x <= start ? x : (x > end ? x - deleted : start);
        ResetRunToParagraph(run, false, 0, mapped);
        AdjustUserData(run, -deleted, start);
    }
    ShiftRuns(last, -deleted, true);

    // Runs fitted to one paragraph become one; only the fitted runs and their neighbours can meet.
    const std::size_t from = first > 0 ? first - 1 : 0;
    const std::size_t to = std::min(last + 1, mRuns.size());
    const auto begin = mRuns.begin() + static_cast<std::ptrdiff_t>(from);
    const auto stop = mRuns.begin() + static_cast<std::ptrdiff_t>(to);
    const auto unique = std::unique(begin, stop, [](const std::unique_ptr<Run>& a, const std::unique_ptr<Run>& b) {
        return a->GetRange().start == b->GetRange().start && a->GetRange().end == b->GetRange().end;
    });
    if (unique != stop) {
        mRuns.erase(unique, stop);
        RunsChanged();
    }

    if (mRuns.capacity() - mRuns.size() > kGrowth) {
        try {
            mRuns.shrink_to_fit();
        } catch (const std::bad_alloc&) {
            // The spare room stays: the runs are intact either way.
        }
    }
    SetInStep(true);
}

template <class Run>
int SVParagraphDataMgr<Run>::GetRunIndex(const SVPositionSpec& at, bool byEnd) const
{
    if (mRuns.empty())
        return -1;
    const int offset = Offset(at);
    const int count = static_cast<int>(mRuns.size());
    if (byEnd) {
        for (int index = 0; index < count; ++index)
            if (mRuns[static_cast<std::size_t>(index)]->GetRange().end > offset)
                return index;
        return count;
    }
    for (int index = 0; index < count; ++index)
        if (mRuns[static_cast<std::size_t>(index)]->GetRange().start > offset)
            return index - 1;
    return count - 1;
}

template <class Run>
Run& SVParagraphDataMgr<Run>::SetRunData(const Run& data, int offset)
{
    const std::size_t index = InsertAt(offset);
    Run& run = *mRuns[index];
    run.Assign(data);
    FitToParagraph(index, offset);
    return run;
}

template <class Run>
Run& SVParagraphDataMgr<Run>::InsertRunAt(const SVPositionSpec& at)
{
    const std::size_t index = InsertAt(Offset(at));
    SetInStep(false);
    return *mRuns[index];
}

template <class Run>
void SVParagraphDataMgr<Run>::FitToParagraph(std::size_t index, int offset)
{
    if (!GetText())
        return;
    const bool inStep = mRuns.size() == 1 || InStep(svparagraphdata::TextSize(*GetText()));
    Run& run = *mRuns[index];
    ResetRunToParagraph(run, false, 0, offset);
    // The fitted run keeps the runs in step when it lies apart from its neighbours, before and
    // after its own paragraph.
    const SVGenericRange<int>& range = run.GetRange();
    const bool apart = (index == 0 || (mRuns[index - 1]->GetRange().end <= range.start && mRuns[index - 1]->GetRange().start < range.start))
        && (index + 1 == mRuns.size() || (range.end <= mRuns[index + 1]->GetRange().start && range.start < mRuns[index + 1]->GetRange().start));
    SetInStep(inStep && apart);
}

template <class Run>
std::size_t SVParagraphDataMgr<Run>::InsertAt(int offset)
{
    mAppendedRun = nullptr;
    if (mRuns.size() == mRuns.capacity()) {
        mRuns.reserve(mRuns.capacity() + kGrowth);
        RunsChanged();
    }
    // The first run ending after the offset; the runs are in order, so a halving search finds it.
    const auto before = std::partition_point(mRuns.begin(), mRuns.end(), [offset](const std::unique_ptr<Run>& existing) {
        return existing->GetRange().end <= offset;
    });
    return static_cast<std::size_t>(mRuns.insert(before, std::make_unique<Run>()) - mRuns.begin());
}

template <class Run>
Run* SVParagraphDataMgr<Run>::FindRun(const SVPositionSpec& at)
{
    if (mRuns.empty())
        return nullptr;
    return FindRunAt(Offset(at));
}

template <class Run>
Run* SVParagraphDataMgr<Run>::FindRunAt(int offset)
{
    if (mRuns.empty())
        return nullptr;
    Run& last = *mRuns.back();
    if (IsEmptyRun(last) && last.GetRange().start == offset)
        return &last;
    for (std::size_t index = FirstEndingAtOrAfter(offset); index < mRuns.size(); ++index) {
        Run& run = *mRuns[index];
        const SVGenericRange<int>& range = run.GetRange();
        if (IsEmptyRun(run) ? range.start == offset : (range.start <= offset && offset < range.end))
            return &run;
        if (range.start > offset)
            break;
    }
    return nullptr;
}

template <class Run>
std::vector<Run*> SVParagraphDataMgr<Run>::GetRunsInRange(const SVGenericRange<int>& range)
{
    std::vector<Run*> found;
    VisitRuns(range, [&found](Run& run) {
        found.push_back(&run);
        return true;
    });
    found.shrink_to_fit();
    return found;
}

template <class Run>
void SVParagraphDataMgr<Run>::VisitRuns(const SVGenericRange<int>& range, const std::function<bool(Run&)>& visitor)
{
    ForEachRunMeeting(range, visitor);
}

template <class Run>
template <class Visitor>
void SVParagraphDataMgr<Run>::ForEachRunMeeting(const SVGenericRange<int>& range, Visitor&& visitor)
{
    const int lastStart = range.start == range.end ? range.end : range.end - 1;
    // Runs ending before the range's start are not listed (an empty run at its end ends there).
    const std::size_t first = FirstEndingAtOrAfter(std::min(range.start, range.end));
    for (std::size_t index = first; index < mRuns.size(); ++index) {
        Run& run = *mRuns[index];
        const SVGenericRange<int>& bounds = run.GetRange();
        const bool atEnd = IsEmptyRun(run) && bounds.start == range.end;
        if (!atEnd && bounds.start > lastStart && bounds.start > range.end)
            break;
        const bool listed = atEnd || !(bounds.end < range.start || bounds.start > lastStart);
        if (listed && !visitor(run))
            return;
    }
}

template <class Run>
std::pair<Run*, int> SVParagraphDataMgr<Run>::GetRunAt(int index)
{
    const int count = static_cast<int>(mRuns.size());
    Run* run = index >= 0 && index < count ? mRuns[static_cast<std::size_t>(index)].get() : nullptr;
    return {run, count};
}

template <class Run>
std::vector<SVAbstractParagraphRun*> SVParagraphDataMgr<Run>::GetParagraphRunsInRange(const SVGenericRange<int>& range)
{
    const std::vector<Run*> runs = GetRunsInRange(range);
    return std::vector<SVAbstractParagraphRun*>(runs.begin(), runs.end());
}

template <class Run>
SVAbstractParagraphRun& SVParagraphDataMgr<Run>::AddParagraphRun(const SVAbstractParagraphRun& run,
                                                                  const SVPositionSpec& at)
{
    const Run& data = dynamic_cast<const Run&>(run);
    return SetRunData(data, Offset(at));
}

template <class Run>
SVAbstractParagraphRun& SVParagraphDataMgr<Run>::NewParagraphRun(const SVPositionSpec& at)
{
    return NewParagraphRunAt(Offset(at));
}

template <class Run>
SVAbstractParagraphRun& SVParagraphDataMgr<Run>::NewParagraphRunAt(int offset)
{
    const std::size_t index = InsertAt(offset);
    FitToParagraph(index, offset);
    return *mRuns[index];
}
