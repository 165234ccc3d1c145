#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <limits>
#include <vector>

class SVPageBreakClient;

// What the last rule pass over a block laid out afresh did, so that the pass after an edit of that
// block can start again at the last page break the edit cannot reach instead of at the block's
// first one.
//
// The pass examines the block's breaks in order. Each time it moves on to the next break it notes
// a checkpoint: where its next fill starts, how far into the block every fill so far read, and how
// long its lists of forced breaks and forced line ends were. At a checkpoint the layout of a fresh
// pass is the block's lines before the fill start, then the text wrapped anew from there. So when
// an edit leaves every line before its first laid-out line as it was, a checkpoint whose reads all
// end there and whose lines before its fill start no later change of the pass touched gives the
// same state as the fresh pass had: the pass goes on from it and ends as a fresh pass ends.
//
// Each text the rules paginate owns one journal (pagination runs on the main thread only), which
// remembers the last few blocks fresh passes ran over in that text.
class PageBreakPassJournal {
public:
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

    struct Checkpoint {
        std::int64_t fillFrom = -1; // the next fill's start (-1: the block's first line)
        std::int64_t readTo = -1;   // the end of everything the fills before it read
        std::size_t recorded = 0;   // lengths of the pass's lists then
        std::size_t forced = 0;
        std::int64_t changedFrom = kNoLimit; // the lowest offset changed until the next checkpoint
    };

    // A rule pass starts over the block; only a pass over lines laid out afresh (`fresh`) is
    // noted, and only the outermost one. True when this pass is the one being noted.
    bool Begin(const SVPageBreakClient* client, galley_rec* doc, const text_block* block, bool fresh);
    bool IsRecording() const { return mRecording != nullptr; }
    // While a pass is noted: a fill read up to the offset; the pass moved on to the break after the
    // line at `fillFrom`; lines from the offset on were laid out anew.
    void Read(std::int64_t end);
    void MovedOn(std::int64_t fillFrom, std::size_t recorded, std::size_t forced);
    void Changed(std::int64_t offset);
    // The noted pass ended with the block's lines as they are now and these lists.
    void Finish(const text_block* block, const std::vector<std::int32_t>& recorded, const std::vector<std::int32_t>& forced);
    // The pass ended some other way: nothing is kept.
    void Forget();

    // The last checkpoint from which a pass over the block may go on after an edit that left the
    // lines before `firstLaidOut` as they were (null when there is none but the block's start).
    // The block is the one noted, its lines before the offset are the noted ones, nothing about
    // the client the rules read has changed.
    const Checkpoint* FindRestart(const SVPageBreakClient* client, galley_rec* doc, const text_block* block,
        std::int64_t firstLaidOut) const;
    // The pass goes on from the checkpoint (one FindRestart gave): later ones are dropped and the
    // journal notes again. The lists of the pass as they were at the checkpoint.
    void RestartAt(const Checkpoint* checkpoint, std::vector<std::int32_t>& recorded,
        std::vector<std::int32_t>& forced);
    // While paused (the lines are put back as they stood at the checkpoint) nothing is noted, and no
    // other pass is.
    void SetPaused(bool paused) { mPaused = paused; }
    // How many passes went on from a checkpoint instead of the block's start.
    int GetRestartedPassCount() const { return mRestarts; }

private:
    struct Entry {
        const SVPageBreakClient* client = nullptr;
        galley_rec* doc = nullptr;
        std::int64_t blockIndex = -1;
        std::int64_t blockBegin = -1;
        bool sentences = false;
        bool valid = false;
        std::uint64_t used = 0;
        std::vector<Checkpoint> checkpoints;
        std::vector<std::int32_t> recorded;
        std::vector<std::int32_t> forced;
        std::vector<point_start> lines;
    };
    static constexpr std::size_t kEntries = 8;

    Entry* EntryFor(const SVPageBreakClient* client, galley_rec* doc, const text_block* block);
    const Entry* EntryFor(const SVPageBreakClient* client, galley_rec* doc, const text_block* block) const;
    static void Clear(Entry& entry);

    std::vector<Entry> mEntries = std::vector<Entry>(kEntries);
    Entry* mRecording = nullptr;
    bool mPaused = false;
    std::int64_t mReadTo = -1;
    std::uint64_t mUses = 0;
    int mRestarts = 0;
};
