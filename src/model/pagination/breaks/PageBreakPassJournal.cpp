/*
 * Notes the progress of one rule pass at a time and keeps the results per block, so that a later
 * pass can resume midway. Begin claims an entry, Read, MovedOn and Changed add to it while the
 * pass runs, and Finish copies the block's lines and the pass's lists and only then marks the
 * entry valid. FindRestart searches valid entries while nothing is being noted, and RestartAt
 * turns the entry it found back into the one being noted, so a restarted pass needs Finish or
 * Forget just as a begun one does.
 */
#include "model/pagination/breaks/PageBreakPassJournal.h"

#include "model/pagination/breaks/SVPageBreakClient.h"
#include "model/pagination/locks/SVLockedPageMgr.h"

#include <algorithm>

namespace {

const text_block* JournalBlocks(galley_rec* doc)
{
    return static_cast<const text_block*>(gal_get_memory_record(doc->text_blocks, 0, false));
}

const point_start* JournalLines(const text_block* block)
{
    return block->lines ? static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false)) : nullptr;
}

// The line array holds one record more than the segments counted here, so its last record is never
// compared or copied.
std::int64_t JournalSegmentCount(const text_block* block)
{
    return block->lines ? gal_get_memory_size(block->lines) - 1 : 0;
}

// Two segments that stand alike; whether a segment was edited since is no part of its place.
bool JournalSameSegment(const point_start& a, const point_start& b)
{
    constexpr std::uint16_t kPlaceFlags = static_cast<std::uint16_t>(~gal_seg_unedited);
    return a.offset == b.offset && a.extra == b.extra && a.descent == b.descent
        && (a.flags & kPlaceFlags) == (b.flags & kPlaceFlags) && a.repeat == b.repeat
        && a.bounds.top_left.v == b.bounds.top_left.v && a.bounds.top_left.h == b.bounds.top_left.h
        && a.bounds.bot_right.v == b.bounds.bot_right.v && a.bounds.bot_right.h == b.bounds.bot_right.h;
}

bool JournalHasLocks(const SVPageBreakClient* client)
{
    const SVLockedPageMgr* locks = client->GetPageBreakLocks();
    return locks && locks->HasLockedPages();
}

} // namespace

// The two lists, `sentences` and `used` keep their old values: lookups skip an entry that is not
// valid, and these are written again before it becomes valid.
void PageBreakPassJournal::Clear(Entry& entry)
{
    entry.valid = false;
    entry.client = nullptr;
    entry.doc = nullptr;
    entry.blockIndex = -1;
    entry.blockBegin = -1;
    entry.checkpoints.clear();
    entry.lines.clear();
}

PageBreakPassJournal::Entry* PageBreakPassJournal::EntryFor(const SVPageBreakClient* client, galley_rec* doc,
    const text_block* block)
{
    return const_cast<Entry*>(static_cast<const PageBreakPassJournal*>(this)->EntryFor(client, doc, block));
}

// The index comes from pointer subtraction, so `block` must point into the document's own block
// array. An entry still being noted is not valid and is never found here.
const PageBreakPassJournal::Entry* PageBreakPassJournal::EntryFor(const SVPageBreakClient* client, galley_rec* doc,
    const text_block* block) const
{
    if (!client || !doc)
        return nullptr;
    const std::int64_t index = block - JournalBlocks(doc);
    for (const Entry& entry : mEntries) {
        if (entry.valid && entry.client == client && entry.doc == doc && entry.blockIndex == index)
            return &entry;
    }
    return nullptr;
}

bool PageBreakPassJournal::Begin(const SVPageBreakClient* client, galley_rec* doc, const text_block* block, bool fresh)
{
    if (mRecording)
        return false; // a pass nested in the one being noted
    // What was noted for the block is void now. A pass over lines not laid out afresh is not noted,
    // nor one where locked page starts are pinned by every placement.
    Entry* entry = EntryFor(client, doc, block);
    if (entry)
        Clear(*entry);
    if (!fresh || !client || !doc || JournalHasLocks(client))
        return false;
    if (!entry) {
        // The first entry not in use is taken; when all are valid, the one with the lowest use
        // number gives way. With numbers 7, 4 and 9, the entry numbered 4 is replaced.
        entry = &mEntries.front();
        for (Entry& other : mEntries) {
            if (!other.valid) {
                entry = &other;
                break;
            }
            if (other.used < entry->used)
                entry = &other;
        }
        Clear(*entry);
    }
    entry->client = client;
    entry->doc = doc;
    entry->blockIndex = block - JournalBlocks(doc);
    entry->blockBegin = block->begin;
    entry->sentences = client->GetBreakDialogueAndActionAtSentences();
    // This first checkpoint stands for the block's start (`fillFrom` -1), so changes made before
    // the first MovedOn have a place to be noted.
    entry->checkpoints.assign(1, Checkpoint{});
    mReadTo = -1;
    mPaused = false;
    mRecording = entry;
    return true;
}

void PageBreakPassJournal::Read(std::int64_t end)
{
    if (mRecording && !mPaused)
        mReadTo = std::max(mReadTo, end);
}

// Only the lengths of the lists are kept; RestartAt cuts the finished lists back to them.
void PageBreakPassJournal::MovedOn(std::int64_t fillFrom, std::size_t recorded, std::size_t forced)
{
    if (!mRecording || mPaused)
        return;
    Checkpoint checkpoint;
    checkpoint.fillFrom = fillFrom;
    checkpoint.readTo = mReadTo;
    checkpoint.recorded = recorded;
    checkpoint.forced = forced;
    mRecording->checkpoints.push_back(checkpoint);
}

// The change belongs to the latest checkpoint, which keeps the lowest offset: 500 and then 420
// leaves 420.
void PageBreakPassJournal::Changed(std::int64_t offset)
{
    if (mRecording && !mPaused && !mRecording->checkpoints.empty())
        mRecording->checkpoints.back().changedFrom = std::min(mRecording->checkpoints.back().changedFrom, offset);
}

void PageBreakPassJournal::Finish(const text_block* block, const std::vector<std::int32_t>& recorded,
    const std::vector<std::int32_t>& forced)
{
    Entry* entry = mRecording;
    if (!entry)
        return;
    mRecording = nullptr;
    mPaused = false;
    const point_start* lines = JournalLines(block);
    // Checkpoint offsets and line positions hold only for the block the pass began on, at the same
    // start; otherwise the entry is dropped.
    if (!lines || block - JournalBlocks(entry->doc) != entry->blockIndex || block->begin != entry->blockBegin) {
        Clear(*entry);
        return;
    }
    entry->lines.assign(lines, lines + JournalSegmentCount(block));
    entry->recorded = recorded;
    entry->forced = forced;
    entry->used = ++mUses;
    entry->valid = true;
}

// Drops the notes of every block, not just those of the pass under way.
void PageBreakPassJournal::Forget()
{
    mRecording = nullptr;
    mPaused = false;
    for (Entry& entry : mEntries)
        Clear(entry);
}

// The result points into the entry's own checkpoint list, so it must be used before that entry is
// cleared or noted into again.
const PageBreakPassJournal::Checkpoint* PageBreakPassJournal::FindRestart(const SVPageBreakClient* client, galley_rec* doc,
    const text_block* block, std::int64_t firstLaidOut) const
{
    const Entry* entry = mRecording ? nullptr : EntryFor(client, doc, block);
    if (!entry || entry->blockBegin != block->begin || entry->sentences != client->GetBreakDialogueAndActionAtSentences()
        || JournalHasLocks(client))
        return nullptr;
    // The lines before the first one laid out again are those the pass left.
    const point_start* lines = JournalLines(block);
    const std::int64_t count = JournalSegmentCount(block);
    std::int64_t kept = 0;
    // Line offsets count from the block's start. With a block at 1000, lines at 0, 40 and 80 and a
    // first laid-out offset of 1080, two lines are kept.
    while (kept < count && block->begin + lines[kept].offset < firstLaidOut)
        ++kept;
    if (kept > static_cast<std::int64_t>(entry->lines.size()))
        return nullptr;
    for (std::int64_t i = 0; i < kept; ++i) {
        if (!JournalSameSegment(lines[i], entry->lines[static_cast<std::size_t>(i)]))
            return nullptr;
    }
    // The lowest offset changed after each checkpoint, from the last one back.
    std::int64_t changedAfter = kNoLimit;
    // Stops before checkpoint 0, since going on from the block's start is what null already means.
    // With fill starts 100, 200 and 300 and a change at 150 after the last, 300 and 200 are ruled
    // out because text before them moved later, while 100 is not.
    for (std::size_t k = entry->checkpoints.size(); k-- > 1;) {
        const Checkpoint& checkpoint = entry->checkpoints[k];
        changedAfter = std::min(changedAfter, checkpoint.changedFrom);
        if (checkpoint.fillFrom < firstLaidOut && changedAfter >= checkpoint.fillFrom)
            return &checkpoint;
    }
    return nullptr;
}

void PageBreakPassJournal::RestartAt(const Checkpoint* checkpoint, std::vector<std::int32_t>& recorded,
    std::vector<std::int32_t>& forced)
{
    // The owning entry is found by address, so a copy of a checkpoint would match none and the
    // call would do nothing.
    Entry* entry = nullptr;
    for (Entry& candidate : mEntries) {
        if (!candidate.checkpoints.empty() && checkpoint >= candidate.checkpoints.data()
            && checkpoint < candidate.checkpoints.data() + candidate.checkpoints.size())
            entry = &candidate;
    }
    if (!entry)
        return;
    ++mRestarts;
    const auto k = static_cast<std::size_t>(checkpoint - entry->checkpoints.data());
    const Checkpoint at = entry->checkpoints[k];
    // A checkpoint noted with two forced breaks, out of five at the end, gives back the first two.
    recorded.assign(entry->recorded.begin(),
        entry->recorded.begin() + static_cast<std::ptrdiff_t>(std::min(at.recorded, entry->recorded.size())));
    forced.assign(entry->forced.begin(), entry->forced.begin() + static_cast<std::ptrdiff_t>(std::min(at.forced, entry->forced.size())));
    entry->checkpoints.resize(k + 1);
    // Changes from here on are noted afresh.
    entry->checkpoints.back().changedFrom = kNoLimit;
    // Until Finish stores new lines the entry describes an incomplete pass, so lookups must not
    // find it.
    entry->valid = false;
    entry->lines.clear();
    mReadTo = at.readTo;
    mPaused = false;
    mRecording = entry;
}
