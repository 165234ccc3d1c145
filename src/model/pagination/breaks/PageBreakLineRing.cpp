#include "model/pagination/breaks/PageBreakLineRing.h"

#include "core/geometry/SVGenericRange.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "galley/layout/gal_lines_until.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/pagination/breaks/SVPageBreakClient.h"
#include "model/pagination/locks/SVLockedPageMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

text_block* RingBlocks(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

const point_start* RingLines(const text_block& block)
{
    return block.lines ? static_cast<const point_start*>(gal_get_memory_record(block.lines, 0, false)) : nullptr;
}

std::int64_t RingSegmentCount(const text_block& block)
{
    return block.lines ? gal_get_memory_size(block.lines) - 1 : 0;
}

// Whether the lines of a laid-out block still follow the line that ends the block before it: its
// first line goes on below that one on the same page, or opens a later page.
bool RingFollows(galley_rec* doc, const point_start& last, const point_start& first)
{
    if (first.repeat == last.repeat)
        return first.bounds.top_left.v == last.bounds.bot_right.v;
    if (first.repeat < last.repeat)
        return false;
    const auto* rects = static_cast<const rectangle*>(gal_get_memory_record(doc->page_area, 0, false));
    rectangle page;
    gal_page_rect(doc, rects, first.repeat, &page);
    return first.bounds.top_left.v <= page.top_left.v;
}

} // namespace


PageBreakLineRing& PageBreakLineRing::Shared()
{
    static PageBreakLineRing ring;
    return ring;
}

void PageBreakLineRing::ResetShared()
{
    PageBreakLineRing& ring = Shared();
    ring.Reset(nullptr, nullptr);
    ring.recordedBreaks.clear();
    ring.forcedLineEnds.clear();
    ring.lockedBreaks.clear();
}

void PageBreakLineRing::Reset(const SVPageBreakClient* client, galley_rec* doc)
{
    mClient = client;
    mDoc = doc;
    mStyleCount = 0;
    mCrossedFrom = CrossedFrom{};
    mCrossedLines.clear();
    Clear();
}

void PageBreakLineRing::Clear()
{
    mEntries.fill(Entry{});
    mHead = 0;
}

void PageBreakLineRing::Push(std::int64_t offset, std::uint16_t flags, std::int64_t page, bool crossedBlock)
{
    Entry& entry = mEntries[static_cast<std::size_t>(mHead)];
    entry.offset = static_cast<std::int32_t>(offset);
    entry.flags = flags;
    entry.page = static_cast<std::int32_t>(page);
    entry.crossed = crossedBlock ? 1 : 0;
    // The cached kind belongs to the line written before: it is looked up again.
    entry.kind = 0;
    mHead = (mHead + 1) % kSize;
}


bool PageBreakLineRing::CrossedFrom::operator==(const CrossedFrom& other) const
{
    return index == other.index && std::memcmp(&end, &other.end, sizeof end) == 0 && beforeFlags == other.beforeFlags
        && flags == other.flags && userValue == other.userValue && repeat == other.repeat;
}

bool PageBreakLineRing::PostLayoutMayMove(const text_block& block) const
{
    // The script's own procedure, with no rules, forces only the locked page starts; that of the
    // engine is asked by the layout that stores nothing.
    const gal_post_layout_hook saved = mClient->GetSavedPostLayout();
    if (saved && saved != gal_post_layout)
        return true;
    const SVLockedPageMgr* locks = mClient->GetPageBreakLocks();
    if (!locks || !locks->HasLockedPages())
        return false;
    const SVGenericRange<int> range(static_cast<int>(block.begin), static_cast<int>(block.end));
    return locks->NextLockedPageStart(static_cast<int>(block.begin) - 1, range) >= 0;
}

// The lines of the block at the index, which the walk goes on into. Lines that still follow the
// block before are read as they are. Others are laid out where that block ends now, with no rules
// and only as far as the rect read on to, into lines the block does not keep: it lays itself out
// in its own turn, with the rules. Where a post-layout procedure could move its lines, the block
// is laid out and keeps the lines, placing them again in its own turn.
bool PageBreakLineRing::CrossInto(std::int64_t index, std::int64_t repeat, const point_start** lines, std::int64_t* count)
{
    if (!mDoc || index <= 0 || index >= gal_get_memory_size(mDoc->text_blocks))
        return false;
    text_block* blocks = RingBlocks(mDoc);
    text_block& before = blocks[index - 1];
    text_block& next = blocks[index];
    // Lines only flagged as moved may still lie where they belong (an earlier read placed them).
    const bool laidOut = (next.flags & gal_block_valid) && !(next.flags & (gal_block_rebuild | gal_block_rebuild_all))
        && next.user_value == 0 && RingSegmentCount(next) > 0;
    if (laidOut && RingFollows(mDoc, before.last_segment, RingLines(next)[0])) {
        *lines = RingLines(next);
        *count = RingSegmentCount(next);
        return true;
    }
    const bool current = laidOut && !(next.flags & gal_block_moved);
    // Lines ending where sentence splits of an earlier pass put them are read as they wrap without
    // them, as a fresh layout reads them, and split again in the block's own turn.
    std::uint16_t flags = next.flags;
    if (next.user_value != 0)
        flags = static_cast<std::uint16_t>((flags & ~gal_block_valid) | gal_block_rebuild);
    else if (current)
        flags |= gal_block_moved;
    auto* client = const_cast<SVPageBreakClient*>(mClient);
    if (client && !PostLayoutMayMove(next)) {
        const CrossedFrom from{index, before.last_segment, before.flags, next.flags, next.user_value, repeat};
        if (from == mCrossedFrom) {
            *lines = mCrossedLines.data();
            *count = static_cast<std::int64_t>(mCrossedLines.size());
            return *count > 0;
        }
        if (gal_lay_out_lines_until(mDoc, &next, flags, repeat, kSize / 2, mCrossedLines)) {
            mCrossedFrom = from;
            *lines = mCrossedLines.data();
            *count = static_cast<std::int64_t>(mCrossedLines.size());
            return *count > 0;
        }
    }
    mCrossedFrom = CrossedFrom{};
    const uint16_t beforeFlags = before.flags;
    const bool apply = client && client->GetApplyPageBreakRules();
    if (client)
        client->SetApplyPageBreakRules(false);
    before.flags = static_cast<uint16_t>(before.flags & ~(gal_block_rebuild | gal_block_moved | gal_block_rebuild_all));
    next.user_value = 0;
    next.flags = flags;
    // The lists of the pass in progress outlive the nested pagination call.
    const std::vector<std::int32_t> locked = lockedBreaks;
    gal_build_lines(mDoc, &RingBlocks(mDoc)[index], nullptr, false);
    lockedBreaks = locked;
    blocks = RingBlocks(mDoc);
    blocks[index - 1].flags = beforeFlags;
    blocks[index].flags |= gal_block_moved;
    if (client)
        client->SetApplyPageBreakRules(apply);
    if (!blocks[index].lines || RingSegmentCount(blocks[index]) == 0)
        return false;
    *lines = RingLines(blocks[index]);
    *count = RingSegmentCount(blocks[index]);
    return true;
}

bool PageBreakLineRing::Fill(text_block* block, std::int64_t start)
{
    if (!mDoc || !block)
        return false;
    const std::int64_t index = block - RingBlocks(mDoc);
    const point_start* lines = RingLines(*block);
    std::int64_t count = RingSegmentCount(*block);
    std::int64_t at = -1;
    if (start < 0) {
        at = count > 0 ? 0 : -1;
    } else {
        for (std::int64_t i = 0; i < count; ++i) {
            if ((lines[i].flags & gal_seg_line_start) && block->begin + lines[i].offset > start) {
                at = i;
                break;
            }
        }
    }
    mReadTo = std::numeric_limits<std::int64_t>::max();
    if (at < 0)
        return false;
    const std::int64_t target = lines[at].repeat + 1;
    std::int64_t begin = block->begin;
    bool crossed = false;
    int onTarget = 0;
    Push(begin + lines[at].offset, lines[at].flags, lines[at].repeat, false);
    for (;;) {
        std::int64_t next = at + 1;
        while (next < count && !(lines[next].flags & gal_seg_line_start))
            ++next;
        if (next >= count) {
            // The block's end: once per fill, on into the next block.
            if (crossed || !CrossInto(index + 1, target, &lines, &count))
                break;
            crossed = true;
            begin = RingBlocks(mDoc)[index + 1].begin;
            next = 0;
            while (next < count && !(lines[next].flags & gal_seg_line_start))
                ++next;
            if (next >= count)
                break;
        }
        const point_start& line = lines[next];
        if (line.repeat > target)
            break;
        Push(begin + line.offset, line.flags, line.repeat, crossed);
        at = next;
        if (line.repeat == target && ++onTarget == 5)
            break;
    }
    if (!crossed) {
        std::int64_t next = at + 1;
        while (next < count && !(lines[next].flags & gal_seg_line_start))
            ++next;
        mReadTo = next < count ? begin + lines[next].offset : block->end;
    }
    if (onTarget == 0)
        return false;
    for (; onTarget < 5; ++onTarget) {
        Entry& entry = mEntries[static_cast<std::size_t>(mHead)];
        entry = Entry{};
        mHead = (mHead + 1) % kSize;
    }
    return true;
}

const PageBreakLineRing::StyleKinds& PageBreakLineRing::KindsAt(std::int64_t offset)
{
    static const StyleKinds none{};
    if (!mDoc || !mClient)
        return none;
    offset = std::clamp<std::int64_t>(offset, 0, mDoc->text_size);
    const par_info* par = gal_par_info_at(mDoc, offset);
    const std::int64_t sheet = par ? std::llabs(par->par_sheet_id) : 0;
    if (par)
        gal_unlock_memory(mDoc->pars);
    for (int i = 0; i < mStyleCount; ++i) {
        if (mStyles[static_cast<std::size_t>(i)].sheet == sheet)
            return mStyles[static_cast<std::size_t>(i)];
    }
    StyleKinds kinds;
    kinds.sheet = sheet;
    const SVElement* element = mClient->GetPageBreakElements().FindElement(SVStyleSheetID(static_cast<std::int32_t>(sheet)));
    if (!element) {
        kinds.kind = SVElement::kGeneral;
    } else {
        const int effective = element->GetEffectiveClassType();
        kinds.kind = static_cast<std::int8_t>(effective >= 1 && effective <= 9 ? effective : 0);
        const int own = element->GetClassType();
        kinds.own = static_cast<std::int8_t>(own >= 0 && own < 128 ? own : 0);
    }
    // A pass meets few style sheets; past the slots the last one is replaced.
    const int slot = mStyleCount < kStyleSlots ? mStyleCount++ : kStyleSlots - 1;
    mStyles[static_cast<std::size_t>(slot)] = kinds;
    return mStyles[static_cast<std::size_t>(slot)];
}

int PageBreakLineRing::KindAt(std::int64_t offset) { return KindsAt(offset).kind; }

int PageBreakLineRing::OwnTypeAt(std::int64_t offset) { return KindsAt(offset).own; }

int PageBreakLineRing::GetKind(int position)
{
    Entry& entry = At(position);
    if (entry.offset < 0)
        return 0;
    if (entry.kind != 0)
        return entry.kind;
    std::int64_t offset = entry.offset;
    // A line that begins with hidden text takes its kind from where it ends.
    if (entry.flags & gal_seg_hidden) {
        const std::int64_t next = position + 1 < kSize ? At(position + 1).offset : -1;
        offset = std::max<std::int64_t>(next - 1, 0);
    }
    entry.kind = static_cast<std::int8_t>(KindAt(offset));
    return entry.kind;
}

std::int64_t PageBreakLineRing::ParagraphStartAt(std::int64_t offset) const
{
    if (!mDoc || offset < 0)
        return -1;
    int64_t pair[2] = {offset, offset};
    if (mDoc->hooks.par_bounds)
        mDoc->hooks.par_bounds(mDoc, pair);
    else
        gal_default_par_bounds(mDoc, pair);
    return pair[0];
}

std::int64_t PageBreakLineRing::GetParagraphStart(int position) const
{
    return ParagraphStartAt(At(position).offset);
}
