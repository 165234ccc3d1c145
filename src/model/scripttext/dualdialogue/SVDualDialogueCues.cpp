/*
 * Extracts the opening paragraph and continued flag of both columns and keeps them in one shared
 * map under a key of the record's bytes. Keep fills the map from an object just written, and Find
 * answers from a record without building an object. The key only narrows the search, and the bytes
 * decide. Keep must therefore get the key that BytesKey yields for those bytes, or Find searches
 * among the wrong entries.
 */
#include "model/scripttext/dualdialogue/SVDualDialogueCues.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/SVEngineReadHooks.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Some hundred dual dialogues of a script; all are dropped when that is passed.
constexpr std::size_t kKeptCueRecords = 512;

// The bytes pointer is never null, because Keep refuses null or empty bytes; both Keep and Find
// dereference it unchecked.
struct KeptCues {
    std::shared_ptr<const SVMemObject> bytes;
    std::int16_t legacyEncoding = 0;
    SVDualDialogueCues::Cues cues;
};

// Never destroyed, as the measure cache's entries: the engine's shut-down clears it from an exit
// handler.
std::unordered_multimap<std::uint64_t, KeptCues>& CueEntries()
{
    using Map = std::unordered_multimap<std::uint64_t, KeptCues>;
    // A multimap, since different bytes may share a key and each needs its own entry.
    static Map& entries = *new Map();
    return entries;
}

bool ColumnHoldsDualDialogue(const SVGalleyText& column)
{
    // Objects are found through the formats that carry one: without such a format there is none
    // to look at.
    if (!column.HasEmbeddedObjects())
        return false;
    bool nested = false;
    column.VisitEmbeddedRefsWithStatus(0, SVGenericRange<int>(0, column.GetTextSize()),
                                       [&nested](SVEmbeddedRef& object, int) {
                                           // The visit must stop at the first dual dialogue, or a
                                           // later object of another kind would set the flag back
                                           // to false.
                                           nested = object.GetKind() == kEmbeddedDualDialogue;
                                           return nested ? kVisitorStop : kVisitorContinue;
                                       });
    return nested;
}

} // namespace

SVDualDialogueCues::Cues SVDualDialogueCues::Of(const SVEmbeddedDualDialogue& object)
{
    Cues cues;
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        // The partition's value serves as the array index, so it has to stay 0 or 1.
        const auto side = static_cast<std::size_t>(partition);
        // Read before the column check, so a side without a column text still reports its flag,
        // with empty text.
        cues.continued[side] = object.IsContinued(partition);
        const SVGalleyText* column = object.GetColumnText(partition);
        if (!column)
            continue;
        SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(column, 0, 1);
        // A range whose end comes back before its start is made empty: 0 to -1 becomes 0 to 0.
        bare.end = std::max(bare.start, bare.end);
        cues.units[side] = column->GetText16(SVRangeSpec(bare.start, bare.end), 0, 0, 0, 0);
        // GetText gives these units converted, so they are converted here rather than read again.
        cues.text[side] = GalleyTextToString(cues.units[side]);
    }
    return cues;
}

void SVDualDialogueCues::Keep(const SVEmbeddedDualDialogue& object, std::shared_ptr<const SVMemObject> bytes,
                              std::uint64_t key)
{
    // A key of 0 counts as no key, and nothing is kept under it.
    if (!bytes || bytes->GetSize() <= 0 || key == 0)
        return;
    for (const SVEmbeddedDualDialoguePartition partition : {kDualDialogueLeft, kDualDialogueRight}) {
        const SVGalleyText* column = object.GetColumnText(partition);
        if (!column || ColumnHoldsDualDialogue(*column))
            return;
    }
    auto& entries = CueEntries();
    const auto [first, last] = entries.equal_range(key);
    for (auto entry = first; entry != last; ++entry) {
        const SVMemObject& kept = *entry->second.bytes;
        // Sizes are compared first so that memcmp never reads past the shorter block. The encoding
        // isn't compared: the same bytes kept under another encoding are replaced, not doubled.
        if (kept.GetSize() == bytes->GetSize() &&
            std::memcmp(kept.GetData(), bytes->GetData(), static_cast<std::size_t>(bytes->GetSize())) == 0) {
            // Erasing invalidates the iterator, so the loop has to end here. One removal is
            // enough, as every Keep takes out the equal entry before adding its own.
            entries.erase(entry);
            break;
        }
    }
    // Tested after the removal and before the insertion: replacing one of 512 entries leaves 511
    // and clears nothing, while a new one on top of 512 empties the map and becomes its only
    // entry.
    if (entries.size() >= kKeptCueRecords)
        entries.clear();
    entries.emplace(key, KeptCues{std::move(bytes), SVEngineReadHooks::LegacyEncoding(), Of(object)});
}

const SVDualDialogueCues::Cues* SVDualDialogueCues::Find(memory_ref record)
{
    auto& entries = CueEntries();
    if (!record || entries.empty() || SVGalleyUtils::GetReadMode())
        return nullptr;
    const auto* held = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
    // The data handle and version are copied out so that the record is unlocked before its data is
    // locked.
    const memory_ref data = held->data;
    const std::int64_t version = held->record_version;
    gal_unlock_memory(record);
    // Entries stand for the engine's current record version only, so a record of another version
    // finds nothing.
    if (!data || version != gal_embed_record_version)
        return nullptr;
    const std::int64_t size = gal_get_byte_size(data);
    const auto* bytes = static_cast<const unsigned char*>(gal_lock_memory(data));
    const Cues* found = nullptr;
    const std::int16_t encoding = SVEngineReadHooks::LegacyEncoding();
    // Bytes the key was found for by comparing them with a copy kept of bytes written are those
    // of an entry holding that copy, without comparing them again.
    const SVMemObject* written = nullptr;
    const auto [first, last] = entries.equal_range(SVDualDialogueMeasureCache::BytesKey(bytes, size, version, &written));
    for (auto entry = first; entry != last && !found; ++entry) {
        const KeptCues& kept = entry->second;
        // Equal bytes read under another encoding could give other text, so the encoding must
        // match too. When BytesKey leaves the written pointer null, no entry equals it, and the
        // size and byte comparison decides.
        if (kept.legacyEncoding == encoding &&
            (kept.bytes.get() == written ||
             (kept.bytes->GetSize() == size &&
              std::memcmp(kept.bytes->GetData(), bytes, static_cast<std::size_t>(size)) == 0)))
            found = &kept.cues;
    }
    // The result points into the map, not into the locked data, so it outlives this unlock.
    gal_unlock_memory(data);
    return found;
}

void SVDualDialogueCues::Clear()
{
    CueEntries().clear();
}

int SVDualDialogueCues::GetSize()
{
    return static_cast<int>(CueEntries().size());
}
