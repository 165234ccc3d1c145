/*
 * Reads, counts and rewrites the tag numbers carried by the style runs of the script's text, and
 * keeps the script's named filter set managers. Work on a text range starts with TagRange, which
 * turns the range spec into offsets; when it answers nothing, the caller returns an empty result
 * or changes nothing. Clearing and replacing hand a rule to RewriteRunTags, which writes plain
 * runs during its walk and dual dialogue columns after it, through SetColumnTagNumber. The old
 * number is announced with kTagNumberWritten before the new one is written, because afterwards the
 * run no longer holds it.
 */
#include "model/script/SVScript.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/script/filters/SVFilterSetManagerBase.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagUndoRecords.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

// The range resolved against the script's text; nullopt without a text or for an unresolved or
// empty range.
std::optional<SVGenericRange<int>> TagRange(const SVScript& script, const SVRangeSpec& range)
{
    SVSPText* text = script.GetText();
    if (!text)
        return std::nullopt;
    const SVGenericRange<int> resolved = text->ResolveRange(range);
    if (resolved.start == kUnresolvedRangeStart || resolved.IsEmpty())
        return std::nullopt;
    return resolved;
}

// Announces the run's old number with its range, then gives the run the new one. The walker
// clips its runs to the walked range, so nothing outside it changes.
void SetRunTag(SVScript& script, SVStyleRun& run, std::uint16_t number)
{
    const std::uint16_t old = run.GetTagValue();
    // A value that is no valid tag is recorded as 0, so the record's old number is either a real
    // tag or 0. The record is a local whose address goes to the notice, so it lasts only until
    // this function returns.
    SVTagNumberRecord record{SVTagManager::IsValidTagNumber(old) ? old : std::uint16_t{0}, run.GetRange(),
                             script.GetText()};
    script.NotifyUndoStep(sv::tags::kTagNumberWritten, &record);
    run.SetTagValue(number);
}

// Gives each non-empty run of the range the number the rewrite answers for its own (nothing: the
// run keeps it), the runs of a dual dialogue's columns included. The column texts last only for
// the walk, so their runs are kept by their place in the dual dialogue and written afterwards
// through the script into the dual dialogue's record.
void RewriteRunTags(SVScript& script, const SVGenericRange<int>& range,
                    const std::function<std::optional<std::uint16_t>(std::uint16_t)>& rewrite)
{
    // One postponed column write. The range counts from the start of the column's own text, not
    // the script's, so it means something only together with dualDialogue (the offset in the
    // script text) and column. The old number is kept as well because the notice that needs it is
    // sent after the walk.
    struct ColumnRun {
        int dualDialogue;
        int column;
        SVGenericRange<int> range;
        std::uint16_t old;
        std::uint16_t number;
    };
    std::vector<ColumnRun> columnRuns;
    SVSPText& text = *script.GetText();
    SVStyleWalker walker(text, SVRangeSpec(range));
    while (SVStyleRun* run = walker.Next()) {
        if (run->GetLength() <= 0)
            continue;
        if (const memory_ref record = run->GetEmbedRecord()) {
            const int at = run->GetStart();
            int column = 0;
            const bool visited = text.VisitEmbeddedColumns(record, at, [&](SVGalleyText& columnText) {
                // Covers the column from 0 to its full size: a dual dialogue met in the range has
                // both its columns rewritten whole, whatever part of the surrounding text was
                // asked for.
                SVStyleWalker inner(columnText, SVRangeSpec(0, columnText.GetTextSize()));
                while (SVStyleRun* part = inner.Next()) {
                    if (part->GetLength() <= 0)
                        continue;
                    if (const auto number = rewrite(part->GetTagValue()))
                        columnRuns.push_back({at, column, part->GetRange(), part->GetTagValue(), *number});
                }
                ++column;
                return kVisitorContinue;
            });
            // Once columns were visited, the run that holds the dual dialogue keeps its own
            // number. An embedded object without columns falls through and is rewritten like
            // ordinary text.
            if (visited && column > 0)
                continue;
        }
        if (const auto number = rewrite(run->GetTagValue()))
            SetRunTag(script, *run, *number);
    }
    for (const ColumnRun& run : columnRuns) {
        // The text pointer is null here, unlike in SetRunTag; the dual dialogue's offset and the
        // column index say where the range belongs.
        SVTagNumberRecord record{SVTagManager::IsValidTagNumber(run.old) ? run.old : std::uint16_t{0}, run.range,
                                 nullptr, run.dualDialogue, run.column};
        script.NotifyUndoStep(sv::tags::kTagNumberWritten, &record);
        script.SetColumnTagNumber(run.dualDialogue, run.column, run.range, run.number);
    }
}

} // namespace

SVScript::TagLocations SVScript::LocateTagsInRange(const SVRangeSpec& range)
{
    TagLocations located;
    const auto resolved = TagRange(*this, range);
    if (!resolved)
        return located;
    // The position stored is the one the dive reports, not the run's own start.
    SVStyleDiver().PerformDive(mText.get(), SVRangeSpec(*resolved), [&](SVStyleRun* run, SVGalleyText*, int position) {
        const std::uint16_t number = run->GetTagValue();
        if (SVTagManager::IsValidTagNumber(number))
            located.emplace(number, position);
        return kDiveContinue;
    });
    return located;
}

std::set<std::uint16_t> SVScript::GetTagNumsInRange(const SVRangeSpec& range)
{
    std::set<std::uint16_t> numbers;
    const auto resolved = TagRange(*this, range);
    if (!resolved)
        return numbers;
    SVStyleDiver().PerformDive(mText.get(), SVRangeSpec(*resolved), [&](SVStyleRun* run, SVGalleyText*, int) {
        if (SVTagManager::IsValidTagNumber(run->GetTagValue()))
            numbers.insert(run->GetTagValue());
        return kDiveContinue;
    });
    return numbers;
}

std::vector<SVTaggedRun> SVScript::GetTaggedRuns(const SVRangeSpec& range)
{
    std::vector<SVTaggedRun> runs;
    const auto resolved = TagRange(*this, range);
    if (!resolved)
        return runs;
    // From the start of the text: every tagged run up to the end of the range, and those that
    // continue straight after it up to the first untagged one.
    SVStyleWalker walker(*mText, SVDocumentRangeSpec());
    while (SVStyleRun* run = walker.Next()) {
        if (run->GetLength() <= 0)
            continue;
        const bool tagged = SVTagManager::IsValidTagNumber(run->GetTagValue());
        // With a range of 10 to 20, tagged runs at 18-25 and 25-30 are both listed; an untagged
        // run at 30-40 then ends the walk, so a tagged run at 40-45 is not. A tagged run at 2-5 is
        // listed too, as the walk starts before the range.
        if (run->GetStart() > resolved->end && !tagged)
            break;
        if (tagged)
            runs.push_back({run->GetTagValue(), run->GetRange()});
    }
    return runs;
}

std::uint16_t SVScript::GetTagNumAt(const SVRangeSpec& range)
{
    const auto resolved = TagRange(*this, range);
    if (!resolved)
        return 0;
    SVStyleWalker walker(*mText, SVRangeSpec(*resolved));
    const SVStyleRun* run = walker.Next();
    // Answers a number only when one run fills the range. For 5 to 9 inside a run at 0-20, the
    // walker clips the run to 5-9 and it matches; with a run boundary at 7 the first run is 5-7
    // and the answer is 0.
    if (!run || run->GetRange().start != resolved->start || run->GetRange().end != resolved->end)
        return 0;
    return SVTagManager::IsValidTagNumber(run->GetTagValue()) ? run->GetTagValue() : 0;
}

int SVScript::CountTaggedRuns(const SVRangeSpec& range)
{
    const auto resolved = TagRange(*this, range);
    if (!resolved)
        return 0;
    int count = 0;
    SVStyleWalker walker(*mText, SVRangeSpec(*resolved));
    while (const SVStyleRun* run = walker.Next()) {
        // Counts runs, not distinct numbers: the same number on two separate runs adds two.
        if (run->GetLength() > 0 && SVTagManager::IsValidTagNumber(run->GetTagValue()))
            ++count;
    }
    return count;
}

void SVScript::ClearTagsInRange(const SVRangeSpec& range, const std::set<std::uint16_t>& numbers)
{
    const auto resolved = TagRange(*this, range);
    // An empty set clears nothing; it does not stand for all tags.
    if (!resolved || numbers.empty())
        return;
    RewriteRunTags(*this, *resolved, [&](std::uint16_t number) -> std::optional<std::uint16_t> {
        if (SVTagManager::IsValidTagNumber(number) && numbers.count(number) != 0)
            return std::uint16_t{0};
        return std::nullopt;
    });
}

void SVScript::ReplaceTagNumberInRange(const SVRangeSpec& range, std::uint16_t from, std::uint16_t to)
{
    const auto resolved = TagRange(*this, range);
    // Equal numbers would only send notices for writes that change nothing, and an invalid number
    // to replace could match runs that carry no tag.
    if (!resolved || from == to || !SVTagManager::IsValidTagNumber(from))
        return;
    RewriteRunTags(*this, *resolved, [&](std::uint16_t number) -> std::optional<std::uint16_t> {
        if (number == from)
            return to;
        return std::nullopt;
    });
}

void SVScript::SetTagAtRange(const SVRangeSpec& range, std::uint16_t number)
{
    const auto resolved = TagRange(*this, range);
    if (!resolved)
        return;
    SVStyleWalker walker(*mText, SVRangeSpec(*resolved));
    SVStyleRun* run = walker.Next();
    // The same one-run condition as in GetTagNumAt: a range that spans several runs is left as it
    // is, without a notice.
    if (run && run->GetRange().start == resolved->start && run->GetRange().end == resolved->end)
        SetRunTag(*this, *run, number);
}

std::uint16_t SVScript::GetColumnTagNumber(int dualDialogue, int column, const SVGenericRange<int>& range)
{
    if (!mText || column < 0 || column > 1)
        return 0;
    const std::vector<SVGalleyText*> columns = SVDualDialogueColumns::Columns(*mText, dualDialogue);
    if (columns.size() != 2 || !columns[static_cast<std::size_t>(column)])
        return 0;
    const int number = columns[static_cast<std::size_t>(column)]->GetFontSpec(SVRangeSpec(range)).GetTagNumber();
    // The number is checked while still an int, before it is narrowed to 16 bits.
    return SVTagManager::IsValidTagNumber(number) ? static_cast<std::uint16_t>(number) : 0;
}

// Sends no undo notice itself; RewriteRunTags does so just before calling it. A column other than
// 0 or 1, or an offset that does not yield two columns, changes nothing.
void SVScript::SetColumnTagNumber(int dualDialogue, int column, const SVGenericRange<int>& range, std::uint16_t number)
{
    if (!mText || column < 0 || column > 1)
        return;
    const std::vector<SVGalleyText*> columns = SVDualDialogueColumns::Columns(*mText, dualDialogue);
    SVGalleyText* text = columns.size() == 2 ? columns[static_cast<std::size_t>(column)] : nullptr;
    if (!text)
        return;
    text->BeginUpdate();
    text->SetFontDesc(SVFontDesc::OnlyTagNumber(number), SVRangeSpec(range), false);
    text->EndUpdate(1);
    // The record is the columns' only lasting home.
    SVDualDialogueColumns::Refit(*mText, dualDialogue);
}

SVFilterSetManagerBase* SVScript::AddFilterSetManager(const std::string& name,
                                                      std::unique_ptr<SVFilterSetManagerBase>& manager)
{
    // On refusal, for a null manager or a name already taken, the caller's pointer is left
    // untouched and still owns its manager.
    if (!manager || mFilterSetManagers.count(name) != 0)
        return nullptr;
    // Taken before the move, which empties the caller's pointer. The script owns the manager from
    // then on, and the returned pointer only refers to it.
    SVFilterSetManagerBase* added = manager.get();
    mFilterSetManagers.emplace(name, std::move(manager));
    return added;
}

SVFilterSetManagerBase* SVScript::GetFilterSetManager(const std::string& name) const
{
    const auto found = mFilterSetManagers.find(name);
    return found == mFilterSetManagers.end() ? nullptr : found->second.get();
}
