#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"

#include "core/streams/objects/SVMemObject.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueRecordHash.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kKeptEntries = 32;

using Entry = std::pair<SVDualDialogueMeasureCache::Key, std::shared_ptr<const SVDualDialogueMeasureCache::Measured>>;

// Never destroyed: the engine's shut-down clears it from an exit handler, which may run after the
// static objects made later than its registration are gone.
std::list<Entry>& Entries()
{
    static std::list<Entry>& entries = *new std::list<Entry>();
    return entries;
}

struct KeyHash {
    std::size_t operator()(const SVDualDialogueMeasureCache::Key& key) const
    {
        std::uint64_t hash = key.record;
        for (const std::uint64_t part : {std::uint64_t(std::uint32_t(key.partition)), std::uint64_t(std::uint32_t(key.columnWidth)),
                                         std::uint64_t(std::uint32_t(key.parentheticalStyle))})
            hash = (hash ^ part) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};

std::unordered_map<SVDualDialogueMeasureCache::Key, int, KeyHash>& Heights()
{
    // Never destroyed, as the entries above.
    using Map = std::unordered_map<SVDualDialogueMeasureCache::Key, int, KeyHash>;
    static Map& heights = *new Map();
    return heights;
}

// Bytes written with their key.
struct WrittenBytes {
    std::shared_ptr<const SVMemObject> bytes;
    std::int64_t version = 0;
    std::uint64_t key = 0;
};

// The bytes written that share a quick key of their size, version and some words, in the order
// they were written, and where the next find among them starts: the records made from them are
// keyed again in that order (the refit and the CONT'D passes after a read walk the objects in
// text order), so a find starts after the bytes the last one found and compares no others first.
struct WrittenBucket {
    std::vector<WrittenBytes> written;
    std::size_t next = 0;
};

struct WrittenStore {
    std::unordered_map<std::uint64_t, WrittenBucket> buckets;
    std::size_t count = 0;
    void clear()
    {
        buckets.clear();
        count = 0;
    }
};

constexpr std::size_t kKeptWrittenKeys = 512;

// Never destroyed, as the entries above.
WrittenStore& WrittenKeys()
{
    static WrittenStore& keys = *new WrittenStore();
    return keys;
}

// The size, the version and sixteen words spread evenly over the bytes, from the first to the
// last, mixed: what tells most records apart before their bytes are compared.
std::uint64_t QuickKey(const unsigned char* bytes, std::int64_t size, std::int64_t version)
{
    constexpr std::int64_t kWords = 16;
    std::uint64_t hash = (static_cast<std::uint64_t>(size) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(version);
    if (size >= 8) {
        for (std::int64_t i = 0; i < kWords; ++i) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + (size - 8) * i / (kWords - 1), sizeof word);
            hash = (hash ^ word) * 0x100000001B3ull;
            hash ^= hash >> 31;
        }
    }
    return hash;
}

// The key kept with a copy of these bytes written, 0 when none is kept; `copy` is that copy.
std::uint64_t WrittenKeyOf(const unsigned char* bytes, std::int64_t size, std::int64_t version,
                           const SVMemObject*& copy)
{
    copy = nullptr;
    auto& keys = WrittenKeys();
    if (keys.count == 0)
        return 0;
    const auto found = keys.buckets.find(QuickKey(bytes, size, version));
    if (found == keys.buckets.end())
        return 0;
    WrittenBucket& bucket = found->second;
    const std::size_t count = bucket.written.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = (bucket.next + i) % count;
        const WrittenBytes& written = bucket.written[at];
        if (written.version == version && written.bytes->GetSize() == size &&
            std::memcmp(written.bytes->GetData(), bytes, static_cast<std::size_t>(size)) == 0) {
            bucket.next = at + 1;
            copy = written.bytes.get();
            return written.key;
        }
    }
    return 0;
}

std::uint64_t KeyOf(const unsigned char* bytes, std::int64_t size, std::int64_t version, const SVMemObject*& copy)
{
    const std::uint64_t written = WrittenKeyOf(bytes, size, version, copy);
    return written != 0 ? written : SVDualDialogueRecordHash::Of(bytes, size, version);
}

} // namespace

std::uint64_t SVDualDialogueMeasureCache::RecordKey(memory_ref record)
{
    if (!record)
        return 0;
    const std::uint64_t key = RecordKey(*static_cast<const gal_embed_rec*>(gal_lock_memory(record)));
    gal_unlock_memory(record);
    return key;
}

std::uint64_t SVDualDialogueMeasureCache::RecordKey(const gal_embed_rec& record)
{
    if (!record.data)
        return 0;
    const std::int64_t size = gal_get_byte_size(record.data);
    const auto* bytes = static_cast<const unsigned char*>(gal_lock_memory(record.data));
    const SVMemObject* copy = nullptr;
    const std::uint64_t key = KeyOf(bytes, size, record.record_version, copy);
    gal_unlock_memory(record.data);
    return key;
}

std::uint64_t SVDualDialogueMeasureCache::BytesKey(const unsigned char* bytes, std::int64_t size, std::int64_t version,
                                                   const SVMemObject** written)
{
    const SVMemObject* copy = nullptr;
    const std::uint64_t key = bytes ? KeyOf(bytes, size, version, copy) : 0;
    if (written)
        *written = copy;
    return key;
}

std::uint64_t SVDualDialogueMeasureCache::WrittenKey(std::shared_ptr<const SVMemObject> bytes, std::int64_t version)
{
    if (!bytes || bytes->GetSize() <= 0)
        return 0;
    const std::int64_t size = bytes->GetSize();
    const std::uint64_t key = SVDualDialogueRecordHash::Of(bytes->GetData(), size, version);
    auto& keys = WrittenKeys();
    if (keys.count >= kKeptWrittenKeys)
        keys.clear();
    const std::uint64_t quick = QuickKey(bytes->GetData(), size, version);
    keys.buckets[quick].written.push_back(WrittenBytes{std::move(bytes), version, key});
    ++keys.count;
    return key;
}

std::shared_ptr<const SVDualDialogueMeasureCache::Measured> SVDualDialogueMeasureCache::Find(const Key& key)
{
    if (key.record == 0)
        return nullptr;
    std::list<Entry>& entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&key](const Entry& entry) { return entry.first == key; });
    if (found == entries.end())
        return nullptr;
    entries.splice(entries.begin(), entries, found);
    return entries.front().second;
}

void SVDualDialogueMeasureCache::Store(const Key& key, std::shared_ptr<const Measured> measured)
{
    if (key.record == 0 || !measured)
        return;
    std::list<Entry>& entries = Entries();
    entries.remove_if([&key](const Entry& entry) { return entry.first == key; });
    StoreHeight(key, measured->height);
    entries.emplace_front(key, std::move(measured));
    while (entries.size() > kKeptEntries)
        entries.pop_back();
}

void SVDualDialogueMeasureCache::StoreHeight(const Key& key, int height)
{
    if (key.record == 0)
        return;
    auto& heights = Heights();
    if (heights.size() >= static_cast<std::size_t>(SVDualDialogueMeasureCache::kKeptHeights))
        heights.clear();
    heights[key] = height;
}

int SVDualDialogueMeasureCache::FindHeight(const Key& key)
{
    if (key.record == 0)
        return -1;
    const auto found = Heights().find(key);
    return found == Heights().end() ? -1 : found->second;
}

void SVDualDialogueMeasureCache::Clear()
{
    Entries().clear();
    Heights().clear();
    WrittenKeys().clear();
}

int SVDualDialogueMeasureCache::GetSize()
{
    return static_cast<int>(Entries().size());
}
