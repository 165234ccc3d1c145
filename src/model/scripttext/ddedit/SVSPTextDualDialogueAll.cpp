// Every dual dialogue of the script text turned into paragraphs around a whole-document
// operation (export, element-list replacement, page layout, comparison) and made again after it.
#include "model/scripttext/SVSPText.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/regions/SVRangeRegion.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/scrap/SVSmartCopyPasteState.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/undo/SVUnrecordedEditScope.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPTextNoteHooks.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kDualDialoguesRestored[] = "Dual Dialogues Restored";
// The redraw mode of an update bracket that draws nothing when it closes.
constexpr std::uint8_t kExpandAllNoRedraw = 0;

// The stored form of an engine record: its data block, version and size.
struct RecordForm {
    const unsigned char* bytes = nullptr;
    std::int64_t size = 0;
    std::int64_t version = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Calls the visitor with the record's stored form, locked for the call.
template <typename Visitor>
void VisitRecordForm(memory_ref record, Visitor&& visitor)
{
    if (!record)
        return;
    const gal_locked<gal_embed_rec> embed(record);
    RecordForm form{nullptr, 0, embed->record_version, embed->width, embed->height};
    if (!embed->data) {
        visitor(form);
        return;
    }
    form.size = gal_get_byte_size(embed->data);
    const gal_locked<const unsigned char> bytes(embed->data);
    form.bytes = bytes.get();
    visitor(form);
}

// What a paste could change in a column: its text's engine revision (every change of its
// characters and formats) and the scrap's paste state.
struct ColumnState {
    std::uint64_t revision = 0;
    SVSmartCopyPasteState state;
    bool leadingSpaceAdded = false;
    bool trailingBreakRemoved = false;
    bool pasteAtParagraphEnd = false;

    bool operator==(const ColumnState& other) const
    {
        return revision == other.revision && state == other.state && leadingSpaceAdded == other.leadingSpaceAdded &&
               trailingBreakRemoved == other.trailingBreakRemoved && pasteAtParagraphEnd == other.pasteAtParagraphEnd;
    }
};

// Whether both columns are of the current stored form: the paste converts older ones.
bool CurrentColumns(const SVEmbeddedDualDialogue& object)
{
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const std::shared_ptr<SVSPScrapText> scrap = object.GetColumnScrap(partition);
        if (!scrap || scrap->GetStreamVersion() <= 11)
            return false;
    }
    return true;
}

std::array<ColumnState, 2> ColumnStates(const SVEmbeddedDualDialogue& object)
{
    std::array<ColumnState, 2> states;
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const std::shared_ptr<SVSPScrapText> scrap = object.GetColumnScrap(partition);
        if (!scrap)
            continue;
        ColumnState& state = states[partition == kDualDialogueLeft ? 0 : 1];
        if (const SVGalleyText* text = scrap->GetText())
            state.revision = gal_get_revision(text->GetGalleyRef());
        state.state = scrap->GetState();
        state.leadingSpaceAdded = scrap->GetLeadingSpaceAdded();
        state.trailingBreakRemoved = scrap->GetTrailingBreakRemoved();
        state.pasteAtParagraphEnd = scrap->GetPasteAtParagraphEnd();
    }
    return states;
}

} // namespace

// The collapse gives an object back the record it had before the expansion, instead of copying
// its paragraphs into new columns and writing them, when that is what copying and writing would
// give: a full collapse gave those very bytes back for the same paragraphs (a fixed point; the
// first collapse after a making need not be one), and nothing has changed since. "Nothing" is
// the text's engine revision (every change of its characters and formats), its element list
// (which the columns store) and everything else the copy takes from the paragraphs: their runs
// and alternates, notes, smart ranges, ignored spelling ranges and tracked-deletion points.
// Neither a layout nor a print changes any of them; any edit takes the full road.

std::string SVSPText::DualDialogueElementsForm()
{
    SVMemObject form;
    {
        SVOStream stream(form);
        stream.WriteObject(GetElementList());
    }
    return std::string(reinterpret_cast<const char*>(form.GetData()), static_cast<std::size_t>(form.GetSize()));
}

std::string SVSPText::DualDialogueSurroundings(const SVGenericRange<int>& range)
{
    const auto inside = [&range](int start, int end) { return start >= range.start && end <= range.end; };
    SVMemObject form;
    {
        SVOStream stream(form);
        if (mParagraphDataMgr) {
            mParagraphDataMgr->VisitRuns(range, [&](SVSPParagraphRun& run) {
                const SVGenericRange<int>& at = run.GetRange();
                if (!inside(at.start, at.end))
                    return true;
                stream.WriteInt(at.start - range.start);
                stream.WriteInt(at.end - range.start);
                stream.WriteObject(run);
                for (const std::int32_t id : run.GetAltIds()) {
                    stream.WriteInt(id);
                    if (const SVGalleyText* alternate = mAltManager.GetAltText(id))
                        stream.WriteObject(*alternate);
                }
                stream.WriteInt(static_cast<int>(run.GetLinks().size()));
                return true;
            });
        }
        stream.WriteInt(-1);
        for (const SVGenericRange<int>& smart : GetSmartRanges()) {
            if (inside(smart.start, smart.end)) {
                stream.WriteInt(smart.start - range.start);
                stream.WriteInt(smart.end - range.start);
            }
        }
        stream.WriteInt(-1);
        for (const SVGenericRange<int>& ignored : GetSpellCheckDocData().GetIgnoredRanges()) {
            if (inside(ignored.start, ignored.end)) {
                stream.WriteInt(ignored.start - range.start);
                stream.WriteInt(ignored.end - range.start);
            }
        }
        stream.WriteInt(-1);
        if (const SVDeletionMgr* deletions = mOwner ? mOwner->GetDeletionMgr() : nullptr) {
            for (const SVDeletionRun& run : deletions->GetRuns()) {
                if (inside(run.GetPosition(), run.GetPosition())) {
                    stream.WriteInt(run.GetPosition() - range.start);
                    stream.WriteInt(run.GetRevisionID());
                }
            }
        }
        stream.WriteInt(-1);
        if (mNoteHooks) {
            SVSPScrapText notes;
            mNoteHooks->CopyNotesToScrap(notes, range, range.start);
            for (const SVSPScrapText::NoteItem& note : notes.GetScriptNotes()) {
                if (note)
                    stream.WriteObject(*note);
            }
        }
    }
    return std::string(reinterpret_cast<const char*>(form.GetData()), static_cast<std::size_t>(form.GetSize()));
}

std::shared_ptr<SVEmbeddedDualDialogue> SVSPText::TakeReadDualDialogue(std::uint64_t key,
                                                                      const std::vector<unsigned char>& bytes)
{
    const auto [first, last] = mDDExpansion.reads.equal_range(key);
    for (auto entry = first; entry != last; ++entry) {
        // Nothing may have changed the columns while they were kept.
        const std::array<ColumnState, 2> now = ColumnStates(*entry->second.object);
        const std::array<std::uint64_t, 2> revisions{now[0].revision, now[1].revision};
        if (entry->second.bytes == bytes && revisions == entry->second.revisions) {
            std::shared_ptr<SVEmbeddedDualDialogue> object = std::move(entry->second.object);
            mDDExpansion.reads.erase(entry);
            return object;
        }
    }
    return nullptr;
}

void SVSPText::ExpandAllDualDialogues()
{
    // One expansion at a time: a second one before the collapse would suspend tracking again.
    if (mDDExpansion.outstanding)
        return;
    // What the last collapse gave back unchanged holds only for the text it left.
    if (!mDDExpansion.settled.empty() && (gal_get_revision(GetGalleyRef()) != mDDExpansion.settledRevision ||
                                          DualDialogueElementsForm() != mDDExpansion.settledElements))
        mDDExpansion.settled.clear();
    mDDExpansion.outstanding = true;
    // The expansion and its collapse leave the text as it was: neither is a step of the undo
    // history (a step recording now takes the edits, and undoes them in order).
    const SVUnrecordedEditScope unrecorded(*this);
    mDDExpansion.suspendedTracker = false;
    mDDExpansion.objects.clear();
    mDDExpansion.kept.clear();
    if (SVChangeTracker* tracker = GetChangeTracker()) {
        tracker->SetSuspended(true);
        mDDExpansion.suspendedTracker = true;
    }
    SVRevisionMgr& revisions = GetRevisionMgr();
    const bool revisionMode = revisions.GetRevisionMode();
    revisions.SetRevisionMode(false);
    const SVGenericRange<int> selection = GetSelectionRange();

    int offset = 0;
    while (offset < GetTextSize()) {
        const SVEmbeddedRef found = FindEmbeddedRef(offset, kEmbeddedDualDialogue);
        if (found.GetKind() != kEmbeddedDualDialogue)
            break;
        mDDExpansion.objects.emplace_back(offset);
        offset += 2;
    }
    {
        SVTextUpdateGuard update(this, kExpandAllNoRedraw);
        // Nothing here needs the expanded lines: the work the expansion is for (a print, a page
        // layout) or the collapse after it lays out what waits, and questions lay out what they ask.
        LeaveBatchLayoutForLater();
        // From the last to the first, so the offsets before each stay valid.
        // A dual dialogue that stays (a tracked deletion) is not remembered: the collapse makes
        // only what the expansion took apart.
        std::vector<SVDualDialogueObject> expanded;
        std::vector<DualDialogueMarks> marks;
        // Untracked, each object is replaced by its paragraphs alone: its record is kept for the
        // collapse.
        const bool keep = !IsTrackingChanges();
        std::vector<DualDialogueKept> kept;
        std::unordered_multimap<std::uint64_t, DualDialogueRead> reads;
        for (auto it = mDDExpansion.objects.rbegin(); it != mDDExpansion.objects.rend(); ++it) {
            SVEmbeddedRef reference = GetEmbeddedRef(it->GetPosition());
            if (reference.GetKind() != kEmbeddedDualDialogue)
                continue;
            const DualDialogueMarks own = GetDualDialogueMarks(it->GetPosition());
            DualDialogueKept form;
            if (keep) {
                VisitRecordForm(reference.GetRecord(), [&form](const RecordForm& record) {
                    if (record.bytes)
                        form.bytes.assign(record.bytes, record.bytes + record.size);
                    form.version = record.version;
                    form.width = record.width;
                    form.height = record.height;
                });
                form.key = SVDualDialogueMeasureCache::RecordKey(reference.GetRecord());
            }
            const int before = GetTextSize();
            // Untracked, the expansion only pastes the columns; bytes read before and pasted
            // without a change give the same columns without a second read.
            const bool reusable = keep && form.version == gal_embed_record_version && !form.bytes.empty();
            std::shared_ptr<SVEmbeddedDualDialogue> object = reusable ? TakeReadDualDialogue(form.key, form.bytes) : nullptr;
            if (object) {
                object->SetRecord(reference.GetRecord());
                object->SetOwner(this);
            } else {
                object = std::make_shared<SVEmbeddedDualDialogue>(this, reference.GetRecord());
            }
            const std::array<ColumnState, 2> read = ColumnStates(*object);
            if (ExpandDualDialogue(*object, SVPositionSpec(it->GetPosition()), 0, &reference, false, false) >= 0) {
                expanded.push_back(*it);
                marks.push_back(own);
                if (reusable && CurrentColumns(*object) && ColumnStates(*object) == read) {
                    // Kept idle, the columns hold no pointer to the owner's tracker.
                    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
                        if (SVGalleyText* text = object->GetColumnText(partition))
                            text->SetChangeTracker(nullptr);
                    }
                    reads.emplace(form.key, DualDialogueRead{form.bytes, std::move(object), {read[0].revision, read[1].revision}});
                }
                if (keep) {
                    form.expanded = SVGenericRange<int>(it->GetPosition(), it->GetPosition() + GetTextSize() - before + 2, false);
                    kept.push_back(std::move(form));
                }
            }
        }
        mDDExpansion.reads = std::move(reads);
        std::reverse(expanded.begin(), expanded.end());
        std::reverse(marks.begin(), marks.end());
        std::reverse(kept.begin(), kept.end());
        // Each range was taken before the objects ahead of it were expanded: they lengthened the
        // text by their paragraphs less their two characters.
        int shift = 0;
        for (DualDialogueKept& form : kept) {
            const int length = form.expanded.end - form.expanded.start;
            form.expanded.start += shift;
            form.expanded.end += shift;
            shift += length - 2;
            form.around = DualDialogueSurroundings(form.expanded);
            const auto [first, last] = mDDExpansion.settled.equal_range(form.key);
            form.settled = form.version == gal_embed_record_version &&
                           std::any_of(first, last, [&form](const auto& entry) { return entry.second == form.around; });
        }
        mDDExpansion.objects = std::move(expanded);
        mDDExpansion.marks = std::move(marks);
        mDDExpansion.kept = std::move(kept);
        const int size = GetTextSize();
        SetSelection(SVRangeSpec(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size)), false);
    }
    revisions.SetRevisionMode(revisionMode);
    const bool anySettled = std::any_of(mDDExpansion.kept.begin(), mDDExpansion.kept.end(),
                                        [](const DualDialogueKept& form) { return form.settled; });
    mDDExpansion.revision = gal_get_revision(GetGalleyRef());
    mDDExpansion.elements = anySettled ? DualDialogueElementsForm() : std::string();
}

void SVSPText::CollapseAllDualDialogues()
{
    // Which objects get their kept records back (see above).
    std::vector<DualDialogueKept>& kept = mDDExpansion.kept;
    const bool keptAll = kept.size() == mDDExpansion.objects.size();
    std::vector<bool> giveBack(mDDExpansion.objects.size(), false);
    if (keptAll && std::any_of(kept.begin(), kept.end(), [](const DualDialogueKept& form) { return form.settled; }) &&
        gal_get_revision(GetGalleyRef()) == mDDExpansion.revision && DualDialogueElementsForm() == mDDExpansion.elements) {
        for (std::size_t i = 0; i < kept.size(); ++i)
            giveBack[i] = kept[i].settled && DualDialogueSurroundings(kept[i].expanded) == kept[i].around;
    }
    std::unordered_multimap<std::uint64_t, std::string> settled;
    const SVUnrecordedEditScope unrecorded(*this);
    SVRevisionMgr& revisions = GetRevisionMgr();
    const bool revisionMode = revisions.GetRevisionMode();
    revisions.SetRevisionMode(false);
    const SVGenericRange<int> selection = GetSelectionRange();
    {
        SVTextUpdateGuard update(this, kExpandAllNoRedraw);
        // The lines of the made objects wait, as the expansion's did: the next drawing, print
        // or question lays out what it needs, and idle time the rest.
        LeaveBatchLayoutForLater();
        // Forward: the text before each remembered offset is already back in its collapsed form.
        for (std::size_t i = 0; i < mDDExpansion.objects.size(); ++i) {
            const int at = InsertDualDialogue(SVPositionSpec(mDDExpansion.objects[i].GetPosition()), true, 0, false,
                                              giveBack[i] ? &kept[i] : nullptr);
            if (at >= 0 && i < mDDExpansion.marks.size())
                PutBackDualDialogueMarks(at, mDDExpansion.marks[i]);
            if (!keptAll || at < 0)
                continue;
            // A record made again with the very bytes, version and size it had is a fixed point.
            bool same = giveBack[i];
            if (!same) {
                const DualDialogueKept& form = kept[i];
                VisitRecordForm(GetEmbedRecordAt(at), [&form, &same](const RecordForm& record) {
                    same = record.version == form.version && record.width == form.width &&
                           record.height == form.height && record.size == static_cast<std::int64_t>(form.bytes.size()) &&
                           (record.size == 0 || std::memcmp(record.bytes, form.bytes.data(), form.bytes.size()) == 0);
                });
            }
            if (same)
                settled.emplace(kept[i].key, std::move(kept[i].around));
        }
        mDDExpansion.objects.clear();
        mDDExpansion.marks.clear();
        mDDExpansion.kept.clear();
    }
    const int size = GetTextSize();
    const SVRangeSpec restored(std::clamp(selection.start, 0, size), std::clamp(selection.end, 0, size));
    ScrollToRange(0, restored);
    SetSelection(restored, false);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(SVGalleyTextNotifications::kScrollPositionChanged, this);
    if (mOwner)
        mOwner->ForceBuildSceneList();
    centre.PostNotification(kDualDialoguesRestored, this);
    revisions.SetRevisionMode(revisionMode);
    // Only the suspension the expansion raised is lowered.
    if (mDDExpansion.suspendedTracker) {
        if (SVChangeTracker* tracker = GetChangeTracker())
            tracker->SetSuspended(false);
    }
    mDDExpansion.suspendedTracker = false;
    mDDExpansion.outstanding = false;
    mDDExpansion.settled = std::move(settled);
    mDDExpansion.settledRevision = gal_get_revision(GetGalleyRef());
    mDDExpansion.settledElements = mDDExpansion.settled.empty() ? std::string() : DualDialogueElementsForm();
}

SVSPText::DualDialogueMarks SVSPText::GetDualDialogueMarks(int offset) const
{
    const SVFontDesc format = GetFontDesc(SVRangeSpec(offset, offset + 1));
    return {format.GetTrackedAdditionNumber(), format.GetTrackedAdditionTimestamp(),
            format.GetTrackedDeletionNumber(), format.GetTrackedDeletionTimestamp()};
}

void SVSPText::PutBackDualDialogueMarks(int offset, const DualDialogueMarks& marks)
{
    if (marks.added == 0 && marks.deleted == 0)
        return;
    SVFontDesc format;
    format.SetTrackedAdditionNumber(marks.added);
    format.SetTrackedAdditionTimestamp(marks.addedAt);
    format.SetTrackedDeletionNumber(marks.deleted);
    format.SetTrackedDeletionTimestamp(marks.deletedAt);
    SVGalleyText::SetFontDesc(format, SVRangeSpec(offset, offset + 2), false, false);
}
