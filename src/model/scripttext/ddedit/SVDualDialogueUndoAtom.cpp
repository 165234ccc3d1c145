/*
 * Snapshots the engine record of a dual dialogue and exchanges it with the live one on undo. The
 * public constructor takes the snapshot; Perform reads the live record, writes the snapshot over
 * it, has the engine apply the size and returns an atom with the replaced state, so undo and redo
 * share one path. The SVGalleyUndo members at the end gather such atoms for a range and must run
 * before the records change, since an atom saves what it finds.
 */
#include "model/scripttext/ddedit/SVDualDialogueUndoAtom.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/undo/SVGalleyUndo.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Unlocks an engine block when the scope ends.
class LockedBlock {
public:
    explicit LockedBlock(memory_ref block) : mBlock(block), mData(gal_lock_memory(block)) {}
    ~LockedBlock() { gal_unlock_memory(mBlock); }
    // A copy would unlock the same block a second time.
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    void* Get() const { return mData; }

private:
    memory_ref mBlock;
    void* mData;
};

memory_ref DualDialogueRecordAt(const SVGalleyText& text, int offset)
{
    // The bounds are checked before the text is asked for an object, and the kind before its
    // record is handed out, so that Write cannot overwrite another kind of embed. Null stands for
    // no dual dialogue here.
    if (offset < 0 || offset >= text.GetTextSize())
        return nullptr;
    if (text.GetEmbeddedRef(offset).GetKind() != kEmbeddedDualDialogue)
        return nullptr;
    return text.GetEmbedRecordAt(offset);
}

} // namespace

SVDualDialogueUndoAtom::SVDualDialogueUndoAtom(SVGalleyText& text, int offset)
    : mText(text), mOffset(offset), mSaved(Read(DualDialogueRecordAt(text, offset)))
{
}

SVDualDialogueUndoAtom::SVDualDialogueUndoAtom(SVGalleyText& text, int offset, std::shared_ptr<Saved> saved)
    : mText(text), mOffset(offset), mSaved(std::move(saved))
{
}

std::shared_ptr<SVDualDialogueUndoAtom::Saved> SVDualDialogueUndoAtom::Read(memory_ref record)
{
    // A null record gives a null snapshot, which is what IsEmpty reports.
    if (!record)
        return nullptr;
    auto saved = std::make_shared<Saved>();
    LockedBlock lock(record);
    const auto* embed = static_cast<const gal_embed_rec*>(lock.Get());
    saved->version = embed->record_version;
    saved->width = embed->width;
    saved->height = embed->height;
    saved->descent = embed->descent;
    if (embed->data) {
        const std::int64_t size = gal_get_memory_size(embed->data);
        if (size > 0) {
            LockedBlock bytes(embed->data);
            const auto* first = static_cast<const unsigned char*>(bytes.Get());
            // The bytes are copied out, so later changes to the engine's block do not reach the
            // snapshot.
            saved->data.assign(first, first + size);
        }
    }
    return saved;
}

void SVDualDialogueUndoAtom::Write(memory_ref record, const Saved& saved)
{
    LockedBlock lock(record);
    auto* embed = static_cast<gal_embed_rec*>(lock.Get());
    // The new block comes from the record's own memory manager and carries its id. It is allocated
    // even for an empty snapshot, with size 0.
    memory_ref data = gal_alloc_memory_id(gal_get_memory_manager(record), 1,
                                          static_cast<int64_t>(saved.data.size()), 0, gal_get_memory_id(record));
    if (!saved.data.empty()) {
        LockedBlock bytes(data);
        std::memcpy(bytes.Get(), saved.data.data(), saved.data.size());
    }
    // The old block goes only after its replacement is filled, and before the pointer to it is
    // overwritten.
    if (embed->data)
        gal_dispose_memory(embed->data);
    embed->data = data;
    embed->record_version = saved.version;
    embed->width = saved.width;
    embed->height = saved.height;
    embed->descent = saved.descent;
}

std::unique_ptr<SVUndoObject> SVDualDialogueUndoAtom::Perform()
{
    SVGalleyText& text = mText.Get();
    const memory_ref record = DualDialogueRecordAt(text, mOffset);
    // With nothing to restore, or nowhere to put it, the record stays untouched and the inverse is
    // an empty atom rather than null. Plain new is used because std::make_unique cannot reach the
    // private constructor.
    if (!record || !mSaved)
        return std::unique_ptr<SVUndoObject>(new SVDualDialogueUndoAtom(text, mOffset, nullptr));
    // This must precede Write, or the inverse would hold the restored state. If the snapshot has
    // width 300 and the record 280, the record ends at 300 and the inverse keeps 280.
    std::shared_ptr<Saved> current = Read(record);
    Write(record, *mSaved);
    // The lines around the object are laid out again at the size it had.
    const rectangle bounds = RectToGalleyRect(
        SVGenericRect<int>(0, 0, static_cast<int>(mSaved->width), static_cast<int>(mSaved->height)));
    {
        std::scoped_lock lock(text.GetMutex());
        // The bounds start at 0, 0 and carry only width and height; the descent was already put
        // back by Write.
        gal_set_embed_bounds(text.GetGalleyRef(), record, mOffset, &bounds, nullptr, 0);
    }
    return std::unique_ptr<SVUndoObject>(new SVDualDialogueUndoAtom(text, mOffset, std::move(current)));
}

void SVGalleyUndo::PrepareDualDialogueUndoFunctors(const SVGenericRange<int>& range)
{
    SVGalleyText* text = GetText();
    if (!text)
        return;
    const int size = text->GetTextSize();
    // The range may be given backwards or reach past the text: with size 100, 120 to 90 becomes 90
    // to 100.
    const int start = std::max(0, std::min(range.start, range.end));
    const int end = std::min(size, std::max(range.start, range.end));
    // Offsets are collected first and the records read afterwards, so no record is locked while
    // the text walks its objects.
    std::vector<int> offsets;
    text->VisitEmbeddedRefs(0, SVGenericRange<int>(start, end), [&offsets](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(offset);
    });
    for (int offset : offsets) {
        auto atom = std::make_shared<SVDualDialogueUndoAtom>(*text, offset);
        // An atom that found no record is dropped instead of adding a step that does nothing.
        if (!atom->IsEmpty())
            AddAtom(std::move(atom));
    }
}

void SVGalleyUndo::PrepareDualDialogueUndoFunctors(SVGalleyText& text, const SVGenericRange<int>& range)
{
    SVUndoMgr* manager = text.GetUndoMgr();
    if (!manager)
        return;
    // The cast gives null when no step is open or the open one is of another type, and then
    // nothing is saved. The text passed in serves only to find the manager; the step works on its
    // own GetText.
    if (auto* step = dynamic_cast<SVGalleyUndo*>(manager->GetCurrentUndoObject()))
        step->PrepareDualDialogueUndoFunctors(range);
}
