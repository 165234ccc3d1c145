/*
 * Keeps a script's paragraph runs in step with text edits and streams them. Both edit hooks first
 * queue the list items linked to the touched runs and then let the base class adjust the runs.
 * Code that replaces or removes runs works on MutableRuns directly and must call RunsChanged
 * afterwards.
 */
#include "model/runs/SVSPParagraphDataMgr.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataOwner.h"

#include <memory>
#include <utility>
#include <vector>

SVSPParagraphDataMgr::~SVSPParagraphDataMgr() = default;

void SVSPParagraphDataMgr::QueueLinkedItems(int delta, int at)
{
    // The runs still stand where they stood before the edit.
    const SVGenericRange<int> edited = delta > 0 ? SVGenericRange<int>{at, at + delta, false}
                                                 : SVGenericRange<int>{at, at - delta, false};
    ForEachRunMeeting(edited, [](SVSPParagraphRun& run) {
        run.ForEachLink([](SVSPParagraphRun::Link& link) {
            const std::shared_ptr<SVSPParagraphDataOwner> text = link.GetText().lock();
            // Links whose text is gone, has no script or no longer finds its item are passed over.
            // The sync is only scheduled here, by id, while the edit is still under way.
            if (text && text->HasScript() && link.Resolve())
                text->ScheduleListItemSync(link.GetID());
        });
        return true;
    });
}

void SVSPParagraphDataMgr::UpdateArray(int delta, const SVPositionSpec& position)
{
    // This must come before the base call, which takes the edit into account; afterwards the
    // offsets would no longer match the runs.
    if (GetRunCount() > 0 && GetText())
        QueueLinkedItems(delta, svparagraphdata::ResolveOffset(GetText(), position));
    SVParagraphDataMgr<SVSPParagraphRun>::TextChanged(delta, position);
}

void SVSPParagraphDataMgr::TextChangedAt(int amount, int offset)
{
    if (GetRunCount() > 0 && GetText())
        QueueLinkedItems(amount, offset);
    SVParagraphDataMgr<SVSPParagraphRun>::TextChangedAt(amount, offset);
}

void SVSPParagraphDataMgr::ClearParagraphDataInRange(SVSPParagraphDataOwner& owner, const SVRangeSpec& range)
{
    if (!GetText())
        return;
    const SVGenericRange<int> resolved = GetText()->GetRange(range);
    owner.DeleteScriptNotesInRange(resolved);
    VisitRuns(resolved, [&owner, &resolved](SVSPParagraphRun& run) {
        const SVGenericRange<int>& bounds = run.GetRange();
        // Only a run lying wholly inside the range gives up its alternates. For the range 0 to 30,
        // a run of 10 to 30 does and a run of 10 to 40 does not. The run itself is not removed
        // here.
        if (bounds.start >= resolved.start && bounds.end <= resolved.end) {
            for (const std::int32_t id : run.GetAltIds())
                owner.RemoveAlt(id);
        }
        return true;
    });
}

void SVSPParagraphDataMgr::RemoveEmptyRuns()
{
    std::vector<std::unique_ptr<SVSPParagraphRun>>& runs = MutableRuns();
    const auto kept = std::remove_if(runs.begin(), runs.end(),
                                     [](const std::unique_ptr<SVSPParagraphRun>& run) { return run->IsEmpty(); });
    // Without an empty run the list is untouched and no change is reported. Erasing destroys the
    // runs, so pointers to them end here.
    if (kept == runs.end())
        return;
    runs.erase(kept, runs.end());
    RunsChanged();
}

void SVSPParagraphDataMgr::RestoreRuns(std::vector<SVSPParagraphRun> runs)
{
    std::vector<std::unique_ptr<SVSPParagraphRun>> restored;
    restored.reserve(runs.size());
    for (SVSPParagraphRun& run : runs)
        restored.push_back(std::make_unique<SVSPParagraphRun>(std::move(run)));
    // The former runs go into the local vector and are destroyed when the method returns, so
    // pointers to them must not be kept.
    MutableRuns().swap(restored);
    RunsChanged();
}

void SVSPParagraphDataMgr::Read(SVIStream& stream)
{
    int count = 0;
    ReadNamedValue(stream, SVNamedValue(count, "VectorSize"));
    // Every run is at least its block length.
    if (count < 0 || count > stream.GetBytesLeft() / 4)
        sv::ThrowCorruptedFile();
    // Runs are gathered in a local list first; if the data turns out corrupt halfway, the manager
    // still has its former runs.
    std::vector<std::unique_ptr<SVSPParagraphRun>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (int number = 1; number <= count; ++number) {
        if (!stream.CanRead())
            sv::ThrowCorruptedFile();
        auto run = std::make_unique<SVSPParagraphRun>();
        ReadNamedValue(stream, SVNamedValue(*run, sv::ItemName("Object_", number)));
        read.push_back(std::move(run));
    }
    MutableRuns() = std::move(read);
    RunsChanged();
}

void SVSPParagraphDataMgr::Write(SVOStream& stream) const
{
    // The count is written ahead of the runs, so it has to leave out exactly the runs the second
    // loop skips, or Read would expect too many.
    int count = 0;
    for (const SVSPParagraphRun& run : GetRuns())
        count += run.IsEmpty() ? 0 : 1;
    WriteNamedValue(stream, SVNamedValue(count, "VectorSize"));
    int number = 0;
    for (const SVSPParagraphRun& run : GetRuns()) {
        if (run.IsEmpty())
            continue;
        // SVNamedValue is built on a mutable object, as Read fills one through it, hence the cast.
        // Numbers go to written runs only: with the second of three runs empty, the others become
        // Object_1 and Object_2.
        SVSPParagraphRun& written = const_cast<SVSPParagraphRun&>(run);
        WriteNamedValue(stream, SVNamedValue(written, sv::ItemName("Object_", ++number)));
    }
}
