/*
 * Keeps up to eight dual dialogue objects alive between calls, so that the bare column pointers
 * given to callers stay usable. ObjectAt finds or builds an object, and both Columns and Refit go
 * through it; Locate works backwards from a column pointer to its entry. They share one queue in
 * order of building, and dropping an entry destroys its object.
 */
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"

#include "core/kernel/SVUUID.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace {

constexpr std::size_t kKeptObjects = 8;

struct KeptObject {
    SVUUID text;
    int offset = 0;
    memory_ref record = nullptr;
    std::uint64_t bytes = 0;
    std::unique_ptr<SVEmbeddedDualDialogue> object;
};

// Never destroyed, as the engine's shut-down clears it from an exit handler (see the measure cache).
std::deque<KeptObject>& Kept()
{
    static std::deque<KeptObject>& kept = *new std::deque<KeptObject>();
    return kept;
}

} // namespace

SVEmbeddedDualDialogue* SVDualDialogueColumns::ObjectAt(SVSPText& text, int offset)
{
    const memory_ref record = text.GetEmbedRecordAt(offset);
    if (!record || text.GetEmbeddedRef(offset).GetKind() != kEmbeddedDualDialogue)
        return nullptr;
    // The key is taken from the record's present bytes, so a record rewritten in place under the
    // same handle misses the old entry and gets a new object.
    const std::uint64_t bytes = SVDualDialogueMeasureCache::RecordKey(record);
    std::deque<KeptObject>& kept = Kept();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptObject& entry) {
        return entry.text == text.GetUUID() && entry.offset == offset && entry.record == record && entry.bytes == bytes;
    });
    if (found != kept.end()) {
        // Entries match by the text's identity, not its address, so the caller's text is set as
        // owner on a hit; Locate compares that pointer.
        found->object->SetOwner(&text);
        return found->object.get();
    }
    kept.push_back(KeptObject{text.GetUUID(), offset, record, bytes,
                              std::make_unique<SVEmbeddedDualDialogue>(&text, record)});
    // A hit doesn't move its entry, so even one in steady use goes once eight newer ones are
    // built. The entry just added is at the back and survives.
    while (kept.size() > kKeptObjects)
        kept.pop_front();
    return kept.back().object.get();
}

std::vector<SVGalleyText*> SVDualDialogueColumns::Columns(SVGalleyText& text, int offset)
{
    auto* script = dynamic_cast<SVSPText*>(&text);
    SVEmbeddedDualDialogue* object = script ? ObjectAt(*script, offset) : nullptr;
    if (!object)
        return {};
    return {object->GetLeftText(), object->GetRightText()};
}

void SVDualDialogueColumns::Refit(SVSPText& text, int offset)
{
    SVEmbeddedDualDialogue* object = ObjectAt(text, offset);
    if (!object)
        return;
    object->CalcDualDialogueSize();
    object->WriteToRecord();
    text.UpdateEmbedBounds(*object, offset);
    // The record holds other bytes now: the kept entry follows them.
    const memory_ref record = object->GetRecord();
    // Under the old key the next ObjectAt would miss and build a second object, and callers would
    // be left editing columns that no later refit writes.
    const std::uint64_t bytes = SVDualDialogueMeasureCache::RecordKey(record);
    for (KeptObject& entry : Kept()) {
        if (entry.object.get() == object)
            entry.bytes = bytes;
    }
}

bool SVDualDialogueColumns::Locate(const SVGalleyText* column, const SVSPText& owner, int& offset, bool& left)
{
    if (!column)
        return false;
    for (const KeptObject& entry : Kept()) {
        if (entry.text != owner.GetUUID() || entry.object->GetOwner() != &owner)
            continue;
        // The outputs are set only on a match; on false they keep the caller's values.
        const bool isLeft = entry.object->GetLeftText() == column;
        if (isLeft || entry.object->GetRightText() == column) {
            offset = entry.offset;
            left = isLeft;
            return true;
        }
    }
    return false;
}

void SVDualDialogueColumns::Clear()
{
    Kept().clear();
}
