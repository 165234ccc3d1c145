#pragma once

#include "galley/records/gal_engine.h"

#include <array>
#include <cstdint>
#include <vector>

class SVPageBreakClient;

// The ten lines around one page break that the screenplay rules look at: positions 0..4 are the
// last five lines above the break (4 ends the page), 5..9 the first five below it (5 starts the
// next page). One ring serves the whole program (pagination runs on the main thread only); a
// rule pass binds it to its text with Reset.
class PageBreakLineRing {
public:
    static constexpr int kSize = 10;

    // The process-wide ring and the lists of the rule pass in progress.
    static PageBreakLineRing& Shared();
    // Back to the state of a fresh program (tests).
    static void ResetShared();

    // Binds the ring to the text and engine document of a pass, and empties it.
    void Reset(const SVPageBreakClient* client, galley_rec* doc);
    void Clear();
    void Push(std::int64_t offset, std::uint16_t flags, std::int64_t page, bool crossedBlock);
    // Fills the ring around the first page break after the line that starts after `start` (-1:
    // from the block's first line). The walk may go on into the next block once, through the lines
    // a layout would give it below this block. False when no line of a following page lies within
    // reach.
    bool Fill(text_block* block, std::int64_t start);
    // Where the lines the last fill read end: the start of the block's next line after them, the
    // block's end, or no limit when the fill read on into the next block.
    std::int64_t GetReadTo() const { return mReadTo; }

    // By position (0 oldest). An empty entry has kind 0 and offset -1, and counts as the first
    // line of a paragraph.
    int GetKind(int position);
    std::int64_t GetOffset(int position) const { return At(position).offset; }
    std::int32_t GetFlags(int position) const { return At(position).flags; }
    std::int32_t GetPageNumber(int position) const { return At(position).page; }
    std::int32_t GetCrossedBlock(int position) const { return At(position).crossed; }
    bool IsParagraphStart(int position) const { return (At(position).flags & gal_seg_par_start) != 0; }
    // Where the paragraph holding the line's start begins (-1 for an empty entry).
    std::int64_t GetParagraphStart(int position) const;

    // The paragraph holding an offset: its start, its element's own class type (0 without one).
    std::int64_t ParagraphStartAt(std::int64_t offset) const;
    int OwnTypeAt(std::int64_t offset);
    // The effective type of the paragraph at the offset as the rules count it: 1..9, 0 for any
    // other type, General for a paragraph whose style matches no element.
    int KindAt(std::int64_t offset);

    const SVPageBreakClient* GetClient() const { return mClient; }
    galley_rec* GetDocument() const { return mDoc; }

    // The lists of the pass: the breaks it forced (in order), its forced line ends (sentence
    // splits only), and the locked page starts found in the block being paginated.
    std::vector<std::int32_t> recordedBreaks;
    std::vector<std::int32_t> forcedLineEnds;
    std::vector<std::int32_t> lockedBreaks;

private:
    struct Entry {
        std::int8_t kind = 0; // 0 = not looked up yet
        std::int32_t offset = -1;
        std::int32_t flags = -1;
        std::int32_t page = -1;
        std::int32_t crossed = -1;
    };
    struct StyleKinds {
        std::int64_t sheet = -1;
        std::int8_t kind = 0;
        std::int8_t own = 0;
    };
    const Entry& At(int position) const { return mEntries[static_cast<std::size_t>((mHead + position) % kSize)]; }
    Entry& At(int position) { return mEntries[static_cast<std::size_t>((mHead + position) % kSize)]; }
    const StyleKinds& KindsAt(std::int64_t offset);
    // The lines of the block at the index that a fill reading on to rect `repeat` goes through.
    bool CrossInto(std::int64_t blockIndex, std::int64_t repeat, const point_start** lines, std::int64_t* count);
    // Whether the post-layout procedure a stored layout of the block would run may move its lines.
    bool PostLayoutMayMove(const text_block& block) const;

    const SVPageBreakClient* mClient = nullptr;
    galley_rec* mDoc = nullptr;
    int mHead = 0;
    std::int64_t mReadTo = -1;
    std::array<Entry, kSize> mEntries{};
    // The kinds of the style sheets met in this pass.
    static constexpr int kStyleSlots = 16;
    std::array<StyleKinds, kStyleSlots> mStyles{};
    int mStyleCount = 0;
    // The lines last laid out for a look into a block, and what they were laid out from: the
    // block, the line ending the block before it and the rect read on to. Forgotten by Reset.
    struct CrossedFrom {
        std::int64_t index = -1;
        point_start end{};
        std::uint16_t beforeFlags = 0;
        std::uint16_t flags = 0;
        std::int64_t userValue = 0;
        std::int64_t repeat = -1;
        bool operator==(const CrossedFrom& other) const;
    };
    CrossedFrom mCrossedFrom;
    std::vector<point_start> mCrossedLines;
};
