/*
 * Keeps a sorted list of page runs for one text and turns it into page labels and back. An offset
 * is matched to a run by binary search, the text's layout tells how many pages lie between the
 * two, and the label is built from the run's level and index. Operations that change the list then
 * fill in missing labels, lay the text out again, or both. Edits of the text reach the list
 * through ShiftPageStarts. Lists from a stream or a document go through Cleaned, so the lookups
 * can rely on ascending starts.
 */
#include "model/pagination/locks/SVLockedPageMgr.h"

#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVAdjustPageChooser.h"
#include "model/pagination/locks/SVLockedPageOwner.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// 'A' for 0, 'B' for 1 ... 'Z', then "AA", "AB" ... so that any index gives letters.
std::string PageLetters(std::int64_t index)
{
    // A position before the first run can lie on an earlier page than that run, which gives a
    // negative index here.
    if (index < 0)
        index = 0;
    std::string letters;
    do {
        // The last letter comes from the remainder, and the step down by 1 is needed because these
        // digits have no zero. Index 27 gives 'B', then 27 / 26 - 1 = 0 puts 'A' in front: "AB".
        letters.insert(letters.begin(), static_cast<char>('A' + index % 26));
        index = index / 26 - 1;
    } while (index >= 0);
    return letters;
}

// The number a label starts with; false when it starts with no digit.
bool LeadingNumber(const std::string& label, long long& number)
{
    const char* begin = label.data();
    const char* end = begin + label.size();
    // Reading stops at the first character that is not part of the number, so "12A" gives 12. A
    // number too large for long long counts as no number.
    const auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && stop != begin;
}

std::string PlainPageNumber(std::int64_t number)
{
    return std::to_string(number);
}

void FormatPlainPageNumber(std::string& out, const int& number)
{
    out = std::to_string(number);
}

int ParsePlainPageNumber(const std::string& label)
{
    return sv::ParseInt(label);
}

} // namespace

SVLockedPageMgr::SVLockedPageMgr(SVMultiPageText& text) : mText(text)
{
    InstallLabelFunctions();
}

SVLockedPageMgr::~SVLockedPageMgr()
{
    // The text may outlive the manager: it gets its plain page numbers back.
    mText.SetPageLabelFunctions(FormatPlainPageNumber, ParsePlainPageNumber);
}

void SVLockedPageMgr::InstallLabelFunctions()
{
    // Both functions capture this manager's address, so they must not stay on the text once the
    // manager is gone.
    mText.SetPageLabelFunctions(
        [this](std::string& out, const int& number) {
            if (mRuns.empty()) {
                out = std::to_string(number);
                return;
            }
            // With a first page number of 1, number 5 is page index 4. Numbers before the first
            // page get the first page's label. The difference is taken in 64 bits so that it
            // cannot overflow before it is clamped.
            const int pageIndex = static_cast<int>(std::clamp<std::int64_t>(
                std::int64_t{number} - GetFirstPageNumber(), 0, INT_MAX));
            out = GetPageLabelAt(PageStart(pageIndex), 1);
        },
        [this](const std::string& label) -> int {
            if (mRuns.empty())
                return sv::ParseInt(label);
            // Only a label some page really carries names a page.
            const int start = FindPageByLabel(label);
            // FindPageByLabel falls back to a nearby page when no label matches, so the label of
            // the page it found is compared once more. INT_MIN stands for no such page.
            const int pageIndex = PageOf(start, 1);
            if (GetPageLabelAt(PageStart(pageIndex), 1) != label)
                return INT_MIN;
            return static_cast<int>(
                std::clamp<std::int64_t>(std::int64_t{pageIndex} + GetFirstPageNumber(), INT_MIN, INT_MAX));
        });
}

// ---- streams ----

void SVLockedPageMgr::Read(SVIStream& stream)
{
    std::vector<SVPageRun> runs;
    SVStreamObjectVector<SVPageRun> stored(runs);
    stored.Read(stream);
    if (!runs.empty() && runs.back().IsTerminator())
        runs.pop_back();
    SetLockedPages(std::move(runs));
}

void SVLockedPageMgr::Write(SVOStream& stream) const
{
    std::vector<SVPageRun> runs = mRuns;
    // The terminator goes onto a copy, so the list that the lookups search stays as it is.
    if (!runs.empty())
        runs.push_back(SVPageRun::Terminator());
    const SVStreamObjectVector<SVPageRun> stored(std::as_const(runs));
    stored.Write(stream);
}

std::vector<SVPageRun> SVLockedPageMgr::Cleaned(std::vector<SVPageRun> runs) const
{
    const int size = mText.GetTextSize();
    // A start equal to the text size is kept: a run may stand at the very end of the text.
    std::erase_if(runs, [size](const SVPageRun& run) { return run.GetStart() < 0 || run.GetStart() > size; });
    // Level and index -1 mark a page not yet numbered, which the next lock numbers.
    for (SVPageRun& run : runs) {
        run.SetLevel(std::clamp(run.GetLevel(), -1, kMaxLevel));
        run.SetIndex(std::clamp(run.GetIndex(), -1, kMaxIndex));
        if (run.GetMergedPages() < 0)
            run.SetMergedPages(0);
    }
    // Runs with equal starts keep their given order, which matters because LastRunAtOrBefore picks
    // the last of them.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const SVPageRun& a, const SVPageRun& b) { return a.GetStart() < b.GetStart(); });
    // A run repeated exactly (among the runs of its start) is kept once, the first time.
    std::vector<SVPageRun> unique;
    unique.reserve(runs.size());
    // Index in unique where the runs of the current start begin. With starts 0, 40, 40 it is 1 for
    // both runs at 40, so each is compared with its own group only.
    std::size_t sameStart = 0;
    for (SVPageRun& run : runs) {
        if (unique.empty() || unique.back().GetStart() != run.GetStart())
            sameStart = unique.size();
        if (std::find(unique.begin() + static_cast<std::ptrdiff_t>(sameStart), unique.end(), run) == unique.end())
            unique.push_back(std::move(run));
    }
    return unique;
}

// ---- lookups by halves ----

int SVLockedPageMgr::LastRunAtOrBefore(int offset) const
{
    // With starts 0, 40, 80, offset 40 gives 1, offset 39 gives 0 and a negative offset gives -1.
    const auto after = std::upper_bound(mRuns.begin(), mRuns.end(), offset,
                                        [](int value, const SVPageRun& run) { return value < run.GetStart(); });
    return static_cast<int>(after - mRuns.begin()) - 1;
}

int SVLockedPageMgr::FirstRunAfter(int offset) const
{
    return LastRunAtOrBefore(offset) + 1;
}

int SVLockedPageMgr::FirstRunAtOrAfter(int offset) const
{
    // Among equal starts this finds the first run, where LastRunAtOrBefore finds the last, so
    // InsertPageBreak puts its new run in front of them all.
    const auto first = std::lower_bound(mRuns.begin(), mRuns.end(), offset,
                                        [](const SVPageRun& run, int value) { return run.GetStart() < value; });
    return static_cast<int>(first - mRuns.begin());
}

int SVLockedPageMgr::HighestLevelZeroIndex() const
{
    // Starting from -1 lets callers add 1 and get index 0 when there is no level-0 run.
    int highest = -1;
    for (const SVPageRun& run : mRuns)
        if (run.GetLevel() == 0)
            highest = std::max(highest, run.GetIndex());
    return highest;
}

int SVLockedPageMgr::PageOf(int offset, int mode) const
{
    return mText.GetPageIndexAt(SVPositionSpec(offset), mode);
}

int SVLockedPageMgr::PageStart(int pageIndex) const
{
    return mText.GetRange(SVPageRangeSpec(pageIndex)).start;
}

int SVLockedPageMgr::ResolvePosition(const SVPositionSpec& position) const
{
    return mText.ResolvePosition(position);
}

void SVLockedPageMgr::CloseDDsInEdit()
{
    if (mOwner)
        mOwner->CloseDDsInEdit();
}

// ---- queries ----

bool SVLockedPageMgr::IsLockedPageStart(const SVPositionSpec& position) const
{
    return IsPageStartAt(ResolvePosition(position));
}

int SVLockedPageMgr::NextLockedPageStart(int after, const SVRangeSpec& range) const
{
    if (mRuns.size() < 2)
        return -1;
    return NextLockedPageStart(after, mText.GetRange(range));
}

int SVLockedPageMgr::NextLockedPageStart(int after, const SVGenericRange<int>& range) const
{
    if (mRuns.size() < 2)
        return -1;
    // INT_MAX is set apart because adding 1 would overflow; the test start > after below still
    // turns down a run that starts exactly there.
    const int from = after == INT_MAX ? INT_MAX : std::max(after + 1, range.start);
    const int index = std::max(FirstRunAtOrAfter(from), 1);
    if (index >= GetRunCount())
        return -1;
    const int start = mRuns[index].GetStart();
    return start > after && start >= range.start && start < range.end ? start : -1;
}

std::string SVLockedPageMgr::GetPageLabel(const SVPositionSpec& position, int mode) const
{
    if (mRuns.empty())
        return std::string();
    return GetPageLabelAt(ResolvePosition(position), mode);
}

std::string SVLockedPageMgr::GetPageLabelAt(int p, int mode) const
{
    if (mRuns.empty())
        return std::string();
    const int count = GetRunCount();
    // A position before the first run is labelled from run 0.
    const int r = std::max(LastRunAtOrBefore(p), 0);
    const SVPageRun& run = mRuns[r];
    // A position at the run's own start lies on the run's page without asking the layout.
    const int e = PageOf(run.GetStart(), mode);
    // The page indexes of the run (e) and of the position (d): their difference is the number of
    // pages the position lies behind the run's own page.
    const int d = p == run.GetStart() ? e : PageOf(p, mode);
    const int next = FirstRunAfter(p); // the first run starting after p, or the count
    const std::int64_t first = GetFirstPageNumber();

    if (d == e) {
        // A later run on page 0 means that runs 0 to next - 1 share that page. With a first page
        // number of 1 and next at 3, the label below becomes "1-3".
        if (e != 0 || r == 0) {
            std::string label = GetRunLabel(r);
            // Emptied runs between r and the next run after p fold into the label.
            int last = r;
            while (last + 1 < count && mRuns[last + 1].GetStart() == -1)
                ++last;
            if (last != r) {
                label += '-';
                label += GetRunLabel(last);
            }
            return label;
        }
        // Several runs ended up on the first page.
        return PlainPageNumber(first) + "-" + PlainPageNumber(first - 1 + next);
    }

    if (next >= count) {
        // Pages the text grew into behind the last locked page continue its count, from the
        // level-0 page that run belongs to.
        int base = r;
        while (base > 0 && mRuns[base].GetLevel() > 0)
            --base;
        // With a first page number of 1, a base index of 9 (page 10) and a position two pages
        // further on, this gives 1 + 9 + 2 = 12.
        return PlainPageNumber(first + mRuns[base].GetIndex() + (std::int64_t{d} - e));
    }
    // Between two runs the page is an inserted one: the first page after run "5" gets
    // PageLetters(0) and becomes "5A", the second becomes "5B".
    std::string label = GetRunLabel(r);
    const int nextLevel = run.GetLevel() + 1;
    // A run one level deeper with index 0 already holds the letter A, so each such run adds an
    // 'a': a new page between "5" and a locked "5A" becomes "5aA".
    for (int k = r + 1; k < count && mRuns[k].GetLevel() > run.GetLevel(); ++k)
        if (mRuns[k].GetLevel() == nextLevel && mRuns[k].GetIndex() <= 0)
            label += 'a';
    return label + PageLetters(std::int64_t{d} - e - 1);
}

// Builds a missing label from the deepest level upwards. With a first page number of 1, take a run
// of level 2 and index 1 behind a level-1 run of index 0 and a level-0 run of index 4: level 2
// gives "B", level 1 puts "A" in front, and the number is 1 + 4, so the label is "5AB".
std::string SVLockedPageMgr::GetRunLabel(int index) const
{
    if (index < 0 || index >= GetRunCount())
        return std::string();
    const SVPageRun& run = mRuns[index];
    if (!run.GetLabel().empty())
        return run.GetLabel();
    std::string suffix;
    int cursor = index;
    for (int level = run.GetLevel(); level >= 1 && cursor >= 0; --level) {
        // Looks back for the nearest run of this level, passing over deeper ones; a shallower run
        // ends the search.
        int j = cursor;
        while (j >= 0 && mRuns[j].GetLevel() > level)
            --j;
        if (j < 0 || mRuns[j].GetLevel() < level)
            continue; // no page of this level before: nothing to add for it
        std::string part;
        // Later runs of the same level with an equal or lower index would end up with the same or
        // an earlier letter, so each adds an 'a' here. The group ends at the first run of a lower
        // level.
        for (int k = j + 1; k < GetRunCount() && mRuns[k].GetLevel() >= level; ++k)
            if (mRuns[k].GetLevel() == level && mRuns[k].GetIndex() <= mRuns[j].GetIndex())
                part += 'a';
        part += PageLetters(mRuns[j].GetIndex());
        suffix.insert(0, part);
        cursor = j - 1;
    }
    // The number comes from the nearest level-0 run in front of the letters. For a level-0 run the
    // loop above does nothing, so base is the run itself. Without any level-0 run the first page
    // number is used.
    int base = std::min(cursor, index);
    while (base >= 0 && mRuns[base].GetLevel() != 0)
        --base;
    if (base < 0)
        return PlainPageNumber(GetFirstPageNumber()) + suffix;
    const SVPageRun& levelZero = mRuns[base];
    if (!levelZero.GetLabel().empty())
        return levelZero.GetLabel() + suffix;
    return PlainPageNumber(GetFirstPageNumber() + levelZero.GetIndex()) + suffix;
}

int SVLockedPageMgr::FindPageByLabel(const std::string& label) const
{
    long long sought = 0;
    const bool soughtHasNumber = LeadingNumber(label, sought);
    const int pages = mText.CountPages(0);
    int previous = -1;
    for (int page = 0; page <= pages; ++page) {
        const int start = PageStart(page);
        if (page > 0 && start == previous)
            return start; // the end of the text
        const std::string pageLabel = GetPageLabelAt(start, 1);
        if (pageLabel == label)
            return start;
        long long number = 0;
        // The sought number has been passed, so the page before is the closest one: "7" among "5",
        // "6", "8" gives the start of "6".
        if (soughtHasNumber && LeadingNumber(pageLabel, number) && number > sought)
            return previous >= 0 ? previous : start;
        previous = start;
    }
    return std::max(previous, 0);
}

bool SVLockedPageMgr::HasInsertedPages() const
{
    return std::any_of(mRuns.begin(), mRuns.end(), [](const SVPageRun& run) { return run.GetLevel() > 0; });
}

int SVLockedPageMgr::GetFirstPageNumber() const
{
    return mText.GetHeaderMgr().GetStartingPage() + 1;
}

int SVLockedPageMgr::GetLockedPageIndex(int pageIndex) const
{
    const int r = LastRunAtOrBefore(PageStart(pageIndex));
    if (r < 0)
        return pageIndex;
    return std::min(PageOf(mRuns[r].GetStart(), 1), pageIndex);
}

int SVLockedPageMgr::GetPageRevisionLevel(int pageIndex) const
{
    if (!mOwner)
        return -1;
    const SVGenericRange<int> page = mText.GetRange(SVPageRangeSpec(pageIndex));
    // Starting at the locked page means that a revision on page 5 also counts for the pages 5A and
    // 5B that follow it.
    const int from = PageStart(GetLockedPageIndex(pageIndex));
    return mOwner->GetRevisionLevelInRange(SVGenericRange<int>(std::min(from, page.start), page.end));
}

int SVLockedPageMgr::GetMaxLevel() const
{
    // Runs of level -1, still waiting for their number, do not lower the result: it is at least 0.
    int highest = 0;
    for (const SVPageRun& run : mRuns)
        highest = std::max(highest, run.GetLevel());
    return highest;
}

int SVLockedPageMgr::GetMaxIndex() const
{
    int highest = 0;
    for (const SVPageRun& run : mRuns)
        highest = std::max(highest, run.GetIndex());
    return highest;
}

bool SVLockedPageMgr::IsPageStartAt(int offset) const
{
    return FindRunAt(offset) != nullptr;
}

const SVPageRun* SVLockedPageMgr::FindRunAt(int offset) const
{
    if (offset < 0)
        return nullptr;
    const int r = LastRunAtOrBefore(offset);
    // The pointer leads into mRuns and is valid only until the list changes.
    return r >= 0 && mRuns[r].GetStart() == offset ? &mRuns[r] : nullptr;
}

int SVLockedPageMgr::GetPageRevision(int offset) const
{
    const SVPageRun* run = FindRunAt(offset);
    if (!run || run->GetRevision() < 0 || !mOwner)
        return -1;
    // The run stores the ID of the revision set, not its place in the list, so the place is looked
    // up at each call.
    return mOwner->GetRevisionIndexOfID(run->GetRevision());
}

std::int64_t SVLockedPageMgr::CountMergedPages(const SVGenericRange<int>& range) const
{
    const int firstIndex = FirstRunAtOrAfter(range.start);
    int lastIndex = -1;
    std::int64_t total = 0;
    for (int k = firstIndex; k < GetRunCount() && mRuns[k].GetStart() < range.end; ++k) {
        total += mRuns[k].GetMergedPages();
        lastIndex = k;
    }
    // Pages merged into the last run count only if the range goes on past that run's page. With 1
    // and 2 merged pages in two runs and a range ending on the second run's page, the result is 3
    // - 2 = 1.
    if (lastIndex >= 0 && mRuns[lastIndex].GetMergedPages() != 0) {
        const int endPage = PageOf(std::max(range.end - 1, range.start), 1);
        if (endPage == PageOf(mRuns[lastIndex].GetStart(), 1))
            total -= mRuns[lastIndex].GetMergedPages();
    }
    return total;
}

bool SVLockedPageMgr::HasLabel(const std::string& label) const
{
    return std::any_of(mRuns.begin(), mRuns.end(), [&label](const SVPageRun& run) { return run.GetLabel() == label; });
}

SVPageRun SVLockedPageMgr::GetRun(int index) const
{
    if (index < 0 || index >= GetRunCount())
        return SVPageRun();
    return mRuns[index];
}

bool SVLockedPageMgr::IsDeletionBlocked(const SVKeyEvent& event) const
{
    const std::uint32_t code = event.GetKey().GetCode();
    if (code != SVKey::kDelete && code != SVKey::kFwdDelete)
        return false;
    const SVGenericRange<int> selection = mText.GetRange(SVSelectionRangeSpec());
    // Deleting a selection is not refused here; ShiftPageStarts can fold the pages it empties.
    if (selection.start != selection.end)
        return false;
    // The page start that would lose the character before it. With a run at 40, Delete at caret 40
    // and FwdDelete at caret 39 both give 40.
    const int guarded = code == SVKey::kDelete ? selection.start : selection.start + 1;
    const int r = LastRunAtOrBefore(guarded);
    return r >= 1 && mRuns[r].GetStart() == guarded;
}

// ---- changes ----

void SVLockedPageMgr::LockPages()
{
    CloseDDsInEdit();
    const int pages = mText.CountPages(0);
    // The first lock makes one level-0 run per page, with the page index as its index. Later locks
    // only add runs for pages that have none.
    if (mRuns.empty()) {
        mRuns.reserve(static_cast<std::size_t>(std::max(pages, 0)));
        for (int page = 0; page < pages; ++page)
            mRuns.emplace_back(PageStart(page), page, 0, std::string());
    } else {
        for (int page = 0; page < pages; ++page) {
            const int start = PageStart(page);
            if (IsPageStartAt(start))
                continue;
            const int before = FirstRunAfter(start);
            if (before < GetRunCount()) {
                // The new page is only marked with -1 here, because its level and index depend on
                // its neighbours, which are complete after this loop.
                SVPageRun added(start, -1, -1, std::string());
                // A page without revisions has level -1, for which the owner answers -1: no mark.
                if (mOwner)
                    added.SetRevision(mOwner->GetRevisionID(GetPageRevisionLevel(page)));
                mRuns.insert(mRuns.begin() + before, std::move(added));
            } else {
                // A page behind the last run continues the count of the first lock's pages.
                mRuns.emplace_back(start, HighestLevelZeroIndex() + 1, 0, std::string());
            }
        }
        // New pages in a row share the level below the numbered run before them and count from 0.
        // Two of them after "5" get level 1 with indexes 0 and 1, labelled "5A" and "5B"; one
        // after "5A" gets level 2 and becomes "5AA".
        int lastLevel = 0;
        int position = 0;
        for (SVPageRun& run : mRuns) {
            if (run.GetLevel() == -1) {
                run.SetLevel(std::min(lastLevel + 1, kMaxLevel));
                run.SetIndex(position++);
            } else {
                lastLevel = run.GetLevel();
                position = 0;
            }
        }
    }
    CompleteLabels();
}

void SVLockedPageMgr::UnlockPages(bool all)
{
    if (all || !HasInsertedPages()) {
        mRuns.clear();
        return;
    }
    // Inserted pages exist at this point, so highest is at least 1 and the level-0 runs stay.
    const int highest = GetMaxLevel();
    std::erase_if(mRuns, [highest](const SVPageRun& run) { return run.GetLevel() == highest; });
}

void SVLockedPageMgr::RelockPagesAfter(const SVPositionSpec& position)
{
    CloseDDsInEdit();
    const int p = ResolvePosition(position);
    const int after = FirstRunAfter(p);
    // When no run starts behind the position, the last run is dropped instead.
    if (after < GetRunCount())
        mRuns.erase(mRuns.begin() + after, mRuns.end());
    else if (!mRuns.empty())
        mRuns.pop_back();
    // The layout must be redone between dropping the old runs and counting the pages, since the
    // new runs take their starts from it.
    mText.Relayout(SVDocumentRangeSpec());
    const int pages = mText.CountPages(0);
    // Pages that had letters come back with plain numbers: if the highest level-0 index left is 4,
    // the new runs get 5, 6 and so on.
    for (int page = PageOf(p, 1) + 1; page < pages; ++page) {
        const int start = PageStart(page);
        mRuns.emplace_back(start, HighestLevelZeroIndex() + 1, 0, std::string());
    }
    CompleteLabels();
}

void SVLockedPageMgr::InsertPageBreak(const SVPositionSpec& position)
{
    CloseDDsInEdit();
    const int p = ResolvePosition(position);
    const int at = FirstRunAtOrAfter(p);
    if (at >= GetRunCount()) {
        mRuns.emplace_back(p, HighestLevelZeroIndex() + 1, 0, std::string());
    } else {
        // The new run takes the level of the run before it and the index of the run behind it, and
        // later runs of that level move up by 1. With level-0 indexes 0, 1, 2 at starts 0, 40, 80,
        // a break at 60 gets index 2 and the run at 80 gets 3.
        const int level = at > 0 ? mRuns[at - 1].GetLevel() : 0;
        mRuns.insert(mRuns.begin() + at, SVPageRun(p, mRuns[at].GetIndex(), level, std::string()));
        for (int k = at + 1; k < GetRunCount() && mRuns[k].GetLevel() >= level; ++k)
            if (mRuns[k].GetLevel() == level)
                mRuns[k].SetIndex(std::min(mRuns[k].GetIndex() + 1, kMaxIndex));
    }
    CompleteLabels();
    mText.Relayout(SVSelectionRangeSpec());
}

void SVLockedPageMgr::AdjustPage(const SVPositionSpec& position, SVAdjustPageChooser& chooser)
{
    CloseDDsInEdit();
    const int p = ResolvePosition(position);
    if (mRuns.empty())
        return;
    // The rows are the run holding the position and the one after it, or a single row behind the
    // last run. The position lies between the two, so moving either of them there keeps the starts
    // in order.
    const int from = std::max(LastRunAtOrBefore(p), 0);
    const int to = std::min(FirstRunAfter(p), GetRunCount() - 1);
    std::vector<std::string> labels;
    for (int k = from; k <= to; ++k)
        labels.push_back(GetRunLabel(k));
    const SVAdjustPageChoice choice = chooser.ChoosePage(labels);
    if (choice.mDialogResponse != 0)
        return;
    // Confirmed: a row moves its page; without a row nothing moves, and the text is laid out
    // again either way.
    if (choice.mIndex >= 0 && choice.mIndex < static_cast<int>(labels.size())) {
        SVPageRun& run = mRuns[from + choice.mIndex];
        // The first page is recognised by level 0 and index 0, not by its place in the list.
        if (run.GetLevel() == 0 && run.GetIndex() == 0) {
            // The first page always starts the text.
            if (SVUserLiason* liaison = SVUserLiason::GetInstance().get())
                liaison->Beep(0);
        } else {
            run.SetStart(p);
        }
    }
    mText.Relayout(SVDocumentRangeSpec());
}

void SVLockedPageMgr::SetPageLabel(const SVPositionSpec& position, const std::string& label)
{
    const int r = LastRunAtOrBefore(ResolvePosition(position));
    // An empty label makes GetRunLabel compute one again, and the next CompleteLabels stores it.
    if (r >= 0)
        mRuns[r].SetLabel(label);
}

void SVLockedPageMgr::UnlockPageAt(const SVPositionSpec& position)
{
    CloseDDsInEdit();
    const int r = LastRunAtOrBefore(ResolvePosition(position));
    if (r < 0)
        return;
    if (r == 0) {
        // The first page always starts the text.
        if (SVUserLiason* liaison = SVUserLiason::GetInstance().get())
            liaison->Beep(0);
        return;
    }
    mRuns.erase(mRuns.begin() + r);
    mText.Relayout(SVDocumentRangeSpec());
}

void SVLockedPageMgr::SetRunRevision(int index, std::int32_t revision)
{
    if (index >= 0 && index < GetRunCount())
        mRuns[static_cast<std::size_t>(index)].SetRevision(revision);
}

void SVLockedPageMgr::SetLockedPages(std::vector<SVPageRun> runs)
{
    // Starts are checked against the present text size, so the text must be in place before its
    // runs are set or read.
    mRuns = Cleaned(std::move(runs));
    CompleteLabels();
}

void SVLockedPageMgr::ShiftPageStarts(int lengthChange, int offset)
{
    if (mRuns.empty())
        return;
    // End of the deleted stretch in old offsets: offset 10 and a change of -5 give 15. Starts 11
    // to 14 fall to 10, a start at 15 also arrives at 10, and one at 20 moves to 15.
    const std::int64_t deletedEnd = lengthChange < 0 ? std::int64_t{offset} - lengthChange : offset;
    // A run starting exactly at the offset stays, so text inserted at a page start joins that
    // page.
    for (int k = FirstRunAfter(offset); k < GetRunCount(); ++k) {
        SVPageRun& run = mRuns[k];
        if (run.GetStart() == -1)
            continue;
        if (lengthChange < 0 && run.GetStart() < deletedEnd)
            run.SetStart(offset);
        else
            run.SetStart(static_cast<int>(
                std::clamp<std::int64_t>(std::int64_t{run.GetStart()} + lengthChange, 0, INT_MAX)));
    }

    // This must already be the size after the change: a run starting there, or where the next run
    // starts, has no text left.
    const int size = mText.GetTextSize();
    bool labelled = false;
    int k = 0;
    // One run always remains, even when the text is empty.
    while (GetRunCount() >= 2 && k < GetRunCount()) {
        const bool last = k + 1 == GetRunCount();
        const int start = mRuns[k].GetStart();
        if (!(start == size || (!last && start == mRuns[k + 1].GetStart()))) {
            ++k;
            continue;
        }
        // Labels must be stored before the first fold, since CombineLabels needs both and removing
        // runs would change what is computed later.
        if (!labelled) {
            CompleteLabels();
            labelled = true;
        }
        // The page before takes over the number: an emptied "6" behind "5" makes "5-6". The first
        // run has no page before it, so the second one takes both numbers.
        if (k > 0)
            mRuns[k - 1].SetLabel(CombineLabels(mRuns[k - 1].GetLabel(), mRuns[k].GetLabel()));
        else
            mRuns[1].SetLabel(CombineLabels(mRuns[0].GetLabel(), mRuns[1].GetLabel()));
        mRuns[k].SetStart(-1);
        DropEmptiedRuns();
        // The removal gives the run before a new neighbour, so that run is tested again.
        k = std::max(k - 1, 0);
    }
}

void SVLockedPageMgr::CompleteLabels()
{
    // Runs are labelled in list order, so a level-0 label stored here is used by the lettered runs
    // behind it.
    for (int k = 0; k < GetRunCount(); ++k)
        if (mRuns[k].GetLabel().empty() && mRuns[k].GetStart() != -1)
            mRuns[k].SetLabel(GetPageLabelAt(mRuns[k].GetStart(), 1));
    DropEmptiedRuns();
}

void SVLockedPageMgr::DropEmptiedRuns()
{
    std::vector<SVPageRun> kept;
    kept.reserve(mRuns.size());
    std::int64_t pendingFirst = 0; // pages of emptied runs before any kept run
    for (SVPageRun& run : mRuns) {
        if (run.GetStart() != -1) {
            kept.push_back(std::move(run));
            if (pendingFirst != 0) {
                kept.back().SetMergedPages(kept.back().GetMergedPages() + pendingFirst);
                pendingFirst = 0;
            }
        } else if (!kept.empty()) {
            // A folded run counts itself and the pages it had taken in before: with 2 merged pages
            // it adds 3.
            kept.back().SetMergedPages(kept.back().GetMergedPages() + run.GetMergedPages() + 1);
        } else {
            // Emptied runs at the front have no run before them, so their pages wait for the first
            // kept run.
            pendingFirst += run.GetMergedPages() + 1;
        }
    }
    mRuns = std::move(kept);
}

std::string SVLockedPageMgr::CombineLabels(const std::string& a, const std::string& b)
{
    const std::size_t dashA = a.find('-');
    const std::size_t dashB = b.find('-');
    // Only the outer numbers survive: "5" and "6-7" give "5-7".
    return a.substr(0, dashA) + "-" + (dashB == std::string::npos ? b : b.substr(dashB + 1));
}
