// The tag manager's work on text: tagging ranges, writing tag numbers, and the operations that
// ask the script about its whole text.
#include "model/tags/SVTagManager.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/tags/SVCustomNavWindowInterface.h"
#include "model/tags/SVTagScript.h"

#include <algorithm>
#include <utility>

namespace {

// Ranges are half-open, so neighbours that only touch do not overlap: for 0–5 and 5–9 the second
// test is 5 < 5. An empty range strictly inside another does count as overlapping.
bool TagRangesOverlap(const SVGenericRange<int>& a, const SVGenericRange<int>& b)
{
    return a.start < b.end && b.start < a.end;
}

// Adds to the set without emptying it, so several texts can be gathered into one. Runs without a
// valid number, such as untagged ones carrying 0, are skipped, and a null text adds nothing.
void CollectRunTagNumbers(SVGalleyText* text, std::set<std::uint16_t>& numbers)
{
    if (!text)
        return;
    SVStyleDiver().PerformDive(text, SVDocumentRangeSpec(), [&](SVStyleRun* run, SVGalleyText*, int) {
        if (SVTagManager::IsValidTagNumber(run->GetTagValue()))
            numbers.insert(run->GetTagValue());
        return kDiveContinue;
    });
}

} // namespace

std::set<std::uint16_t> SVTagManager::CollectTextTagNumbers() const
{
    // With a script, its answer stands alone. Without one, the script text and the target text are
    // walked here, either of which may be null.
    if (mScript)
        return mScript->GetTagNumsInRange(SVDocumentRangeSpec());
    std::set<std::uint16_t> numbers;
    CollectRunTagNumbers(mScriptText, numbers);
    if (mTargetText != mScriptText)
        CollectRunTagNumbers(mTargetText, numbers);
    return numbers;
}

std::vector<SVUUID> SVTagManager::LinkClosure(const SVUUID& definition) const
{
    // Depth first in link order, each definition once; an explicit stack, as link chains come
    // from files.
    std::vector<SVUUID> closure;
    // Starting with the definition itself ends cycles: with A linking to B and B back to A, the
    // closure of A is just B.
    std::set<SVUUID> met{definition};
    const SVTagDefinition* start = FindTagDefinition(definition);
    if (!start)
        return closure;
    using Cursor = std::pair<const SVTagDefinition*, std::set<SVUUID>::const_iterator>;
    std::vector<Cursor> stack{{start, start->GetLinks().begin()}};
    while (!stack.empty()) {
        Cursor& top = stack.back();
        if (top.second == top.first->GetLinks().end()) {
            stack.pop_back();
            continue;
        }
        // The cursor advances before anything is pushed, because emplace_back below may reallocate
        // the stack and leave top dangling.
        const SVUUID linked = *top.second++;
        if (!met.insert(linked).second)
            continue;
        // A link to a definition the manager does not hold is passed over, and nothing is followed
        // through it.
        const SVTagDefinition* next = FindTagDefinition(linked);
        if (!next)
            continue;
        // Listed on first meeting, before its own links: if A links to B and C, and B to D, the
        // result is B, D, C when B sorts before C.
        closure.push_back(linked);
        stack.emplace_back(next, next->GetLinks().begin());
    }
    return closure;
}

bool SVTagManager::AddTag(std::uint16_t number, const SVUUID& definition, bool includeLinks)
{
    // Checked before a number is taken, so an unknown definition uses up no number and makes no
    // instance.
    if (!FindTagDefinition(definition))
        return false;
    if (number == 0 && !ReserveTagNumbers(1))
        return false;
    const std::uint16_t tag = AllocateTagNumber(number);
    std::vector<SVUUID> adding = includeLinks ? LinkClosure(definition) : std::vector<SVUUID>();
    adding.push_back(definition);
    if (mInstances.find(tag) == mInstances.end())
        AddTagInstance(tag);
    // Results are ignored on purpose of the return value: a definition the instance already lists
    // is not added twice, and the call still answers true.
    for (const SVUUID& id : adding)
        AddDefinitionToTagNumber(tag, id);
    return true;
}

std::uint16_t SVTagManager::CopyTagInstance(std::uint16_t number)
{
    const auto it = mInstances.find(number);
    // The instance is looked up first, so a number without one answers 0 before any free number is
    // asked for.
    if (it == mInstances.end() || !ReserveTagNumbers(1))
        return 0;
    const std::vector<SVUUID> definitions = it->second;
    const std::uint16_t copy = AllocateTagNumber(0);
    // Links are not followed, so the copy gains nothing the original did not list, even if links
    // were added since.
    for (const SVUUID& definition : definitions)
        AddTag(copy, definition, false);
    return copy;
}

// Works in three steps: collect the runs, give each its own number and instance, then write the
// numbers. Nothing changes until the runs are known and enough numbers are reserved, and the
// instances exist before any text carries their numbers.
std::uint16_t SVTagManager::AddTag(const SVUUID& definition, const SVGenericRange<int>& range, bool includeLinks)
{
    SVGalleyText* target = GetTargetText();
    if (!target || !FindTagDefinition(definition))
        return 0;
    // The runs first. A dual dialogue's columns are walked where they stand; the column texts
    // last only for the walk, so their runs are kept by their place in the dual dialogue and
    // written through the script into the dual dialogue's record.
    struct Run {
        // For a column run these are positions in the column's own text, not in the script text.
        SVGenericRange<int> range;
        std::uint16_t tag;
        // The start of the dual dialogue's run in the script text, or -1 for a plain run.
        // ApplyTagNumber chooses its way of writing by this sign.
        int dualDialogue;
        int column;
    };
    std::vector<Run> runs;
    const SVGenericRange<int> resolved = target->ResolveRange(SVRangeSpec(range));
    if (resolved.start == kUnresolvedRangeStart || resolved.IsEmpty())
        return 0;
    SVStyleWalker walker(*target, SVRangeSpec(resolved));
    while (SVStyleRun* run = walker.Next()) {
        if (run->GetLength() <= 0)
            continue;
        // Columns are entered only when the target is the script text and a script is connected,
        // since their numbers are written back through the script.
        if (const memory_ref record = run->GetEmbedRecord(); record && mScript && target == mScriptText) {
            const int at = run->GetStart();
            int column = 0;
            const bool columns = target->VisitEmbeddedColumns(record, at, [&](SVGalleyText& text) {
                SVStyleWalker inner(text, SVRangeSpec(0, text.GetTextSize()));
                while (SVStyleRun* part = inner.Next()) {
                    if (part->GetLength() > 0)
                        runs.push_back({part->GetRange(), part->GetTagValue(), at, column});
                }
                // Counted even when the column gave no runs, so that the index keeps matching the
                // column's place.
                ++column;
                return kVisitorContinue;
            });
            // An embedded record that yields no columns falls through and is tagged as a plain
            // run.
            if (columns && column > 0)
                continue;
        }
        runs.push_back({run->GetRange(), run->GetTagValue(), -1, 0});
    }
    // All numbers are reserved together, so a range is never tagged halfway: three runs with two
    // numbers free leave everything as it was.
    if (runs.empty() || !ReserveTagNumbers(static_cast<int>(runs.size())))
        return 0;

    std::vector<SVTagNumberRecord> pieces;
    std::uint16_t last = 0;
    for (const Run& run : runs) {
        const bool hasInstance = IsValidTagNumber(run.tag) && mInstances.find(run.tag) != mInstances.end();
        // The run's old instance is left alone, as text outside the range may carry it too. With 9
        // the highest number, runs carrying 4 and 0 get 10, a copy of instance 4, and 11, which
        // starts empty; the answer is 11.
        const std::uint16_t tag = hasInstance ? CopyTagInstance(run.tag) : AllocateTagNumber(0);
        AddTag(tag, definition, includeLinks);
        // A run whose number had no instance may be handed that same number, and then its text
        // needs no writing.
        if (tag != run.tag)
            pieces.push_back({tag, run.range, target, run.dualDialogue, run.column});
        last = tag;
    }
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        ApplyTagNumber(*piece);
    return last;
}

std::uint16_t SVTagManager::AddTagInText(SVGalleyText* text, const SVUUID& definition,
                                         const SVGenericRange<int>& range, bool includeLinks)
{
    SVGalleyText* previous = mTargetText;
    // AddTag works on whatever GetTargetText answers, so the target is swapped for the call and
    // put back after it. A null text therefore means the script text.
    mTargetText = text;
    const std::uint16_t tag = AddTag(definition, range, includeLinks);
    mTargetText = previous;
    return tag;
}

SVTagNumberRecord SVTagManager::ApplyTagNumber(const SVTagNumberRecord& record)
{
    // The answer keeps the place and swaps only the number, so applying it writes the earlier
    // number back.
    SVTagNumberRecord previous = record;
    previous.tagNumber = 0;
    if (record.dualDialogue >= 0) {
        // A column of a dual dialogue of the script text.
        if (!mScript)
            return previous;
        const int carried = mScript->GetColumnTagNumber(record.dualDialogue, record.column, record.range);
        previous.tagNumber = IsValidTagNumber(carried) ? static_cast<std::uint16_t>(carried) : 0;
        // Announced before the write, with the number about to be overwritten.
        Announce(sv::tags::kTagNumberWritten, &previous);
        mScript->SetColumnTagNumber(record.dualDialogue, record.column, record.range, record.tagNumber);
        return previous;
    }
    SVGalleyText* text = record.text ? record.text : GetTargetText();
    if (!text)
        return previous;
    const int carried = text->GetFontSpec(SVRangeSpec(record.range)).GetTagNumber();
    // Anything outside 1 to 65535 is recorded as 0, meaning no tag.
    previous.tagNumber = IsValidTagNumber(carried) ? static_cast<std::uint16_t>(carried) : 0;
    Announce(sv::tags::kTagNumberWritten, &previous);
    const SVFontDesc desc = SVFontDesc::OnlyTagNumber(record.tagNumber);
    text->BeginUpdate();
    text->SetFontDesc(desc, SVRangeSpec(record.range), false);
    text->EndUpdate(1);
    return previous;
}

// ---- operations that ask the script ----

void SVTagManager::ClearTagNumbersFromText(const std::set<std::uint16_t>& numbers)
{
    if (!mScript || numbers.empty())
        return;
    mScript->ClearTagNumbersInRange(SVDocumentRangeSpec(), numbers);
    if (SVCustomNavWindowInterface* navigator = GetNavigatorWindowInterface())
        navigator->RedrawScriptText(*mScript);
}

void SVTagManager::RemoveTagFromRange(const SVGenericRange<int>& range, const SVUUID& definition)
{
    if (!mScript || range.start == kUnresolvedRangeStart || range.IsEmpty())
        return;
    // A number whose runs all lie in the range loses the definition itself; one that text outside
    // the range shares keeps it there, and its runs inside get a copy without the definition (or
    // no number when nothing else is left).
    const std::vector<SVTaggedRun> tagged = mScript->GetTaggedRuns(SVDocumentRangeSpec());
    // A run that only partly leaves the range counts as outside: for the range 10–20, a run at
    // 15–25 makes its number shared.
    const auto sharedOutside = [&](std::uint16_t number) {
        return std::any_of(tagged.begin(), tagged.end(), [&](const SVTaggedRun& run) {
            return run.tagNumber == number && (run.range.start < range.start || run.range.end > range.end);
        });
    };
    std::set<std::uint16_t> emptied;
    bool replaced = false;
    for (const std::uint16_t number : mScript->GetTagNumsInRange(SVRangeSpec(range))) {
        const auto instance = mInstances.find(number);
        if (instance == mInstances.end() ||
            std::find(instance->second.begin(), instance->second.end(), definition) == instance->second.end())
            continue;
        if (!sharedOutside(number)) {
            // The text is not cleared here; emptied numbers are collected and cleared in one pass
            // after the loop.
            if (RemoveDefinitionFromInstance(definition, number, false))
                emptied.insert(number);
            continue;
        }
        std::uint16_t copy = 0;
        // When this is the only definition listed, copy stays 0 and the runs inside become
        // untagged. With no number free for a copy, they keep their old number.
        if (instance->second.size() > 1) {
            copy = CopyTagInstance(number);
            if (copy == 0)
                continue;
            RemoveFromInstanceList(definition, copy);
        }
        mScript->ReplaceTagNumberInRange(SVRangeSpec(range), number, copy);
        replaced = true;
    }
    // ClearTagNumbersFromText redraws the navigator itself, so the other branch redraws only when
    // nothing was cleared.
    if (!emptied.empty())
        ClearTagNumbersFromText(emptied);
    else if (replaced) {
        if (SVCustomNavWindowInterface* navigator = GetNavigatorWindowInterface())
            navigator->RedrawScriptText(*mScript);
    }
    // Looks at all instances, not just those met in the range: a definition no instance lists any
    // more is erased with the links to it, even if the range never carried it.
    const bool stillUsed = std::any_of(mInstances.begin(), mInstances.end(), [&](const auto& instance) {
        return std::find(instance.second.begin(), instance.second.end(), definition) != instance.second.end();
    });
    if (!stillUsed)
        EraseDefinitionAndLinksToIt(definition);
}

void SVTagManager::RemoveTagFromScene(int sceneIndex, const SVUUID& definition)
{
    if (mScript)
        RemoveTagFromRange(mScript->GetSceneRange(sceneIndex), definition);
}

void SVTagManager::RemoveUnusedTagInstances()
{
    if (!mScript)
        return;
    const std::set<std::uint16_t> used = mScript->GetTagNumsInRange(SVDocumentRangeSpec());
    // Gathered first, because removing an instance while iterating would change the map under the
    // loop. An instance with an empty list stays as long as text carries its number.
    std::vector<std::uint16_t> unused;
    for (const auto& [number, definitions] : mInstances) {
        if (used.find(number) == used.end())
            unused.push_back(number);
    }
    for (const std::uint16_t number : unused)
        RemoveTagInstance(number);
}

SVTagManager::LocatedDefinitions SVTagManager::LocateDefinitionsInRange(const SVGenericRange<int>& range) const
{
    LocatedDefinitions located;
    if (!mScript)
        return located;
    const std::vector<SVTaggedRun> runs = mScript->GetTaggedRuns(SVRangeSpec(range));
    const auto lists = [&](std::size_t index, const SVUUID& definition) {
        const auto instance = mInstances.find(runs[index].tagNumber);
        return instance != mInstances.end() &&
               std::find(instance->second.begin(), instance->second.end(), definition) != instance->second.end();
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const SVGenericRange<int>& run = runs[i].range;
        const auto instance = mInstances.find(runs[i].tagNumber);
        if (!TagRangesOverlap(run, range) || instance == mInstances.end())
            continue;
        for (const SVUUID& definition : instance->second) {
            // A run already inside a stretch found for this definition is skipped, so each stretch
            // is built once, from its first overlapping run.
            const bool covered = std::any_of(located.begin(), located.end(), [&](const LocatedDefinition& entry) {
                return entry.second == definition && TagRangesOverlap(entry.first, run);
            });
            if (covered)
                continue;
            SVGenericRange<int> stretch = run;
            // Grows over directly adjoining runs that list the definition, whatever their numbers.
            // Runs 0–5 with A, 5–9 with A and B, and 12–15 with A give A at 0–9 and 12–15, and B
            // at 5–9.
            for (std::size_t j = i; j > 0 && runs[j - 1].range.end == stretch.start && lists(j - 1, definition); --j)
                stretch.start = runs[j - 1].range.start;
            for (std::size_t j = i + 1; j < runs.size() && runs[j].range.start == stretch.end && lists(j, definition);
                 ++j)
                stretch.end = runs[j].range.end;
            located.emplace(stretch, definition);
        }
    }
    return located;
}
