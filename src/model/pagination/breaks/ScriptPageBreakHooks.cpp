#include "model/pagination/breaks/ScriptPageBreakHooks.h"

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "model/elements/SVElement.h"
#include "model/pagination/breaks/PageBreakLineRing.h"
#include "model/pagination/breaks/PageBreakPassJournal.h"
#include "model/pagination/breaks/SVPageBreakClient.h"
#include "model/pagination/breaks/ScriptPageBreakRules.h"
#include "model/pagination/breaks/ScriptSentenceEnds.h"
#include "model/pagination/locks/SVLockedPageMgr.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr char kBreaksPaginatedNotification[] = "Document was Paginated";

bool gBreaksAssertOnCap = true;
int gBreaksKeptEngineBreaks = 0;
int gBreaksHookDepth = 0;
// The block being laid out afresh for a rule pass over every one of its breaks.
const text_block* gBreaksFreshBlock = nullptr;

text_block* BreaksBlocks(galley_rec* doc) { return static_cast<text_block*>(gal_get_memory_record(doc->text_blocks, 0, false)); }

const point_start* BreaksLines(const text_block* block)
{
    return block->lines ? static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false)) : nullptr;
}

std::int64_t BreaksSegmentCount(const text_block* block)
{
    return block->lines ? gal_get_memory_size(block->lines) - 1 : 0;
}

const char16_t* BreaksChars(const text_block* block)
{
    return block->text && block->end > block->begin ? static_cast<const char16_t*>(gal_get_memory_record(block->text, 0, false)) : nullptr;
}

void BreaksLowerUpdate(gal_draw_info* info, std::int64_t offset)
{
    if (info)
        info->first = std::min(info->first, std::max<std::int64_t>(offset, 0));
}

// Whether the paragraph format at the offset asks for a new page.
bool BreaksNewPageAt(galley_rec* doc, std::int64_t offset)
{
    const par_info* par = gal_par_info_at(doc, std::clamp<std::int64_t>(offset, 0, doc->text_size));
    if (!par)
        return false;
    const bool newPage = par->par_value1 != 0;
    gal_unlock_memory(doc->pars);
    return newPage;
}

// Whether any paragraph format of the document asks for a new page.
bool BreaksAnyNewPage(galley_rec* doc)
{
    return doc->pars && gal_paragraph_summary(doc).any_user_value1 != 0;
}

// For the extent of a scope: the engine's break-before offset, which sends the line that starts
// there to the next page (and keeps the pagination hook out while it is set).
class BreaksBeforeScope {
public:
    BreaksBeforeScope(galley_rec* doc, std::int64_t offset) : mDoc(doc) { mDoc->doc_info.forced_break = offset; }
    ~BreaksBeforeScope() { mDoc->doc_info.forced_break = 0; }
    BreaksBeforeScope(const BreaksBeforeScope&) = delete;
    BreaksBeforeScope& operator=(const BreaksBeforeScope&) = delete;

private:
    galley_rec* mDoc;
};

class BreaksDepthScope {
public:
    BreaksDepthScope() { ++gBreaksHookDepth; }
    ~BreaksDepthScope() { --gBreaksHookDepth; }
    BreaksDepthScope(const BreaksDepthScope&) = delete;
    BreaksDepthScope& operator=(const BreaksDepthScope&) = delete;
};

// Places the block's lines again from the line at the offset, that line at the top of a page.
void BreaksPlaceFrom(galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t offset)
{
    const BreaksBeforeScope before(doc, offset);
    gal_reposition_lines(doc, block, offset - block->begin, info);
}

// Takes back the last change of the pass: a sentence split (its line end and break) or a moved
// paragraph (its recorded break only).
void BreaksTakeBack(PageBreakLineRing& ring, SVPageBreakClient& text, galley_rec* doc, text_block* block, std::int64_t splitOffset)
{
    if (!ring.recordedBreaks.empty())
        ring.recordedBreaks.pop_back();
    if (splitOffset != 0) {
        if (!ring.forcedLineEnds.empty())
            ring.forcedLineEnds.pop_back();
        sv::breaks::RewrapBlockWithForcedLineEnds(text, doc, block, splitOffset);
    }
}

// Lays the block out again where its segments are marked edited, lines ending at the pass's forced
// line ends.
void BreaksBuildWithForcedLineEnds(SVPageBreakClient& text, galley_rec* doc, text_block* block)
{
    text.SetForcedLineEnds(&PageBreakLineRing::Shared().forcedLineEnds);
    const uint16_t saved = block->flags;
    block->flags |= gal_block_rebuild | gal_block_valid;
    gal_build_lines(doc, block, nullptr, true);
    block->flags = saved;
    text.SetForcedLineEnds(nullptr);
}

class BreaksFreshScope {
public:
    explicit BreaksFreshScope(const text_block* block) : mSaved(gBreaksFreshBlock) { gBreaksFreshBlock = block; }
    ~BreaksFreshScope() { gBreaksFreshBlock = mSaved; }
    BreaksFreshScope(const BreaksFreshScope&) = delete;
    BreaksFreshScope& operator=(const BreaksFreshScope&) = delete;

private:
    const text_block* mSaved;
};

// The index of the segment that starts the line at the offset, -1 when no line starts there.
std::int64_t BreaksLineAt(const text_block* block, std::int64_t offset)
{
    const point_start* lines = BreaksLines(block);
    const std::int64_t count = BreaksSegmentCount(block);
    for (std::int64_t i = 0; i < count && block->begin + lines[i].offset <= offset; ++i) {
        if (block->begin + lines[i].offset == offset && (lines[i].flags & gal_seg_line_start))
            return i;
    }
    return -1;
}

// After an edit of a block that an earlier fresh pass ran over: the block's lines from the last
// checkpoint the edit cannot reach are wrapped anew (the forced line ends and breaks before it
// kept) and the rules go on from there, which ends as a fresh pass over the whole block would.
// False when there is no such checkpoint; nothing changed then.
bool BreaksRestartRules(SVPageBreakClient& text, galley_rec* doc, text_block* block, std::int64_t firstLaidOut)
{
    PageBreakPassJournal& journal = text.GetPassJournal();
    const PageBreakPassJournal::Checkpoint* checkpoint = journal.FindRestart(&text, doc, block, firstLaidOut);
    if (!checkpoint)
        return false;
    const std::int64_t from = checkpoint->fillFrom;
    const std::int64_t line = BreaksLineAt(block, from);
    if (line < 0)
        return false;
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    journal.RestartAt(checkpoint, ring.recordedBreaks, ring.forcedLineEnds);
    // The lines from the checkpoint's fill start on are measured again, without the line ends and
    // breaks later rules made; those before keep theirs.
    {
        auto* segments = static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false));
        const std::int64_t count = BreaksSegmentCount(block);
        for (std::int64_t i = line; i < count; ++i)
            segments[i].flags = static_cast<uint16_t>(segments[i].flags & ~gal_seg_unedited);
        journal.SetPaused(true);
        BreaksBuildWithForcedLineEnds(text, doc, block);
        journal.SetPaused(false);
    }
    ring.Reset(&text, doc);
    sv::breaks::RunScriptPageBreakRules(text, doc, block, nullptr, block->end, from, true);
    return true;
}

} // namespace

namespace sv::breaks {

SVPageBreakClient* GetPageBreakClient(const galley_rec* doc)
{
    return SVPageBreakClient::FromDocument(doc);
}

void InstallScriptPageBreakHooks(memory_ref doc, SVPageBreakClient& text)
{
    gal_hook_table hooks{};
    gal_get_hooks(doc, &hooks);
    if (hooks.post_layout != ScriptPageBreakHook)
        text.SetSavedHooks(hooks.segment_length, hooks.post_layout);
    hooks.segment_length = ScriptPageLengthHook;
    hooks.post_layout = ScriptPageBreakHook;
    gal_set_hooks(doc, &hooks, true);
}

std::int64_t ScriptPageLengthHook(galley_rec* doc, gal_measure_state* state, const char16_t* chars, point_start* segment,
    std::int64_t offset, std::int64_t length)
{
    SVPageBreakClient* text = GetPageBreakClient(doc);
    const gal_segment_length_hook saved = text ? text->GetSavedSegmentLength() : doc->globals->default_hooks.segment_length;
    std::int64_t proposed = length;
    if (saved && saved != ScriptPageLengthHook) {
        const std::int64_t taken = saved(doc, state, chars, segment, offset, length);
        if (taken > 0 && taken < length)
            proposed = taken;
    }
    if (!text || !state || !state->block)
        return proposed;
    const std::int64_t d = state->block->begin + offset;
    std::int64_t result = proposed;
    if (const SVLockedPageMgr* locks = text->GetPageBreakLocks(); locks && locks->HasLockedPages()) {
        const int x = locks->NextLockedPageStart(0, SVGenericRange<int>(static_cast<int>(d), static_cast<int>(d + proposed)));
        if (x >= 0 && x - d > 0 && x - d < proposed)
            result = x - d;
    }
    if (const std::vector<std::int32_t>* ends = text->GetForcedLineEnds()) {
        for (const std::int32_t x : *ends) {
            if (x > d && x < d + proposed && x - d < result)
                return x - d;
        }
    }
    return result;
}

void ScriptPageBreakHook(galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t start, std::int64_t end,
    std::int16_t drawMode)
{
    if (!doc || !block)
        return;
    SVPageBreakClient* text = GetPageBreakClient(doc);
    // The engine's own procedure first: keep-together paragraphs.
    const gal_post_layout_hook saved = text ? text->GetSavedPostLayout() : doc->globals->default_hooks.post_layout;
    if (saved && saved != ScriptPageBreakHook)
        saved(doc, block, info, start, end, drawMode);
    if (doc->doc_info.forced_break > 0 || !(doc->doc_info.info_flags & gal_info_repeat_down) || (block->flags & gal_block_hidden))
        return;
    const BreaksDepthScope depth;
    // Nested calls (re-wraps and placements this code starts) post nothing: the outermost call
    // posts once for all of them.
    const bool outermost = gBreaksHookDepth == 1;
    if (!text) {
        if (outermost && start != end)
            SVNotificationCenter::GetInstance().PostNotification(kBreaksPaginatedNotification);
        return;
    }
    if (text->GetApplyPageBreakRules())
        text->LowerFirstRepaginatedOffset(block->begin);
    if (start == end)
        return;
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    ring.lockedBreaks.clear();
    EnforceLockedPageBreaks(doc, block, info, *text, ring.lockedBreaks);
    EnforceNewPageBreaks(doc, block, info, block->begin);
    if (!text->GetApplyPageBreakRules()) {
        // Lines read by a rule pass of the block before: no rules here.
    } else if (text->GetForcedLineEnds()) {
        // A re-wrap of this code: the breaks of the pass in progress hold again.
        ReapplyForcedBreaks(*text, doc, block, info, end);
    } else if (block->user_value == 0 || (block->flags & gal_block_rebuild)) {
        ApplyScriptPageBreakRules(*text, doc, block, info, start, end);
        block->user_value = static_cast<std::int64_t>(ring.forcedLineEnds.size());
    } else if (BreaksRestartRules(*text, doc, block, start)) {
        // The rules went on from the last break the edit could not reach.
        block->user_value = static_cast<std::int64_t>(ring.forcedLineEnds.size());
    } else {
        // The block still holds line ends of an earlier pass: wrapped afresh, the rules run again.
        block->user_value = 0;
        if (block->lines) {
            auto* segments = static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false));
            for (std::int64_t i = 0; i < BreaksSegmentCount(block); ++i)
                segments[i].flags = static_cast<uint16_t>(segments[i].flags & ~gal_seg_unedited);
        }
        block->flags = static_cast<uint16_t>((block->flags & ~(gal_block_rebuild | gal_block_valid)) | gal_block_rebuild);
        const BreaksFreshScope fresh(block);
        gal_build_lines(doc, block, nullptr, true);
    }
    if (outermost) {
        auto* sender = dynamic_cast<SVSubject*>(text);
        SVNotificationCenter::GetInstance().PostNotification(kBreaksPaginatedNotification, sender);
    }
}

void ApplyScriptPageBreakRules(SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info,
    std::int64_t start, std::int64_t end)
{
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    ring.recordedBreaks.clear();
    ring.forcedLineEnds.clear();
    ring.Reset(&text, doc);
    // Lines laid out afresh: a block wrapped anew for this pass, or one without line ends of an
    // earlier pass whose every line was just measured or moved into place by the engine.
    const bool fresh = block == gBreaksFreshBlock || (block->user_value == 0 && start == block->begin && end == block->end);
    const bool journaled = text.GetPassJournal().Begin(&text, doc, block, fresh);
    RunScriptPageBreakRules(text, doc, block, info, end, -1, journaled);
}

void RunScriptPageBreakRules(SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info,
    std::int64_t end, std::int64_t from, bool journaled)
{
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    PageBreakPassJournal& journal = text.GetPassJournal();
    const auto finish = [&] {
        if (journaled)
            journal.Finish(block, ring.recordedBreaks, ring.forcedLineEnds);
    };
    const bool filled = ring.Fill(block, from);
    if (journaled)
        journal.Read(ring.GetReadTo());
    if (!filled) {
        finish();
        return;
    }
    const SVLockedPageMgr* locks = text.GetPageBreakLocks();
    std::int64_t fillStart = from;
    bool lastWasSplit = false;
    std::int64_t splitOffset = 0;
    int reexaminations = 0;
    for (;;) {
        const std::int64_t b = ring.GetOffset(5);
        std::int64_t next = b;
        if (BreaksNewPageAt(doc, b) || (locks && locks->HasLockedPages() && locks->IsPageStartAt(static_cast<int>(b)))) {
            // A new page asked for, or a locked one: the break stays.
        } else {
            int position = -1;
            const std::int64_t e = DecidePageBreak(text, *block, ring, &position);
            if (e != -1 && lastWasSplit)
                BreaksTakeBack(ring, text, doc, block, splitOffset);
            if (e == -1) {
                lastWasSplit = CanSplitParagraphAtBreak(5, ring, &splitOffset, text, doc, block, info, end);
                next = lastWasSplit ? fillStart : b;
            } else {
                bool changed = false;
                if (position >= 0) {
                    changed = CanSplitParagraphAtBreak(position, ring, &splitOffset, text, doc, block, info, end);
                    lastWasSplit = true;
                    if (changed)
                        next = fillStart;
                }
                if (!changed) {
                    if (!IsAtPageTop(doc, block, e))
                        ForceBreakBefore(true, text, doc, block, info, end, e);
                    lastWasSplit = false;
                    next = b;
                }
            }
            if (next == fillStart) {
                // The same page once more, on the new layout; split and take-back may alternate
                // there, so after a few rounds the change is taken back and the engine's break kept.
                if (++reexaminations > kMaxBreakReexaminations) {
                    if (lastWasSplit)
                        BreaksTakeBack(ring, text, doc, block, splitOffset);
                    lastWasSplit = false;
                    ++gBreaksKeptEngineBreaks;
                    assert(!gBreaksAssertOnCap && "a page break was examined again and again");
                    next = b;
                }
            }
        }
        if (next != fillStart) {
            reexaminations = 0;
            if (journaled)
                journal.MovedOn(next, ring.recordedBreaks.size(), ring.forcedLineEnds.size());
        }
        ring.Clear();
        const bool more = ring.Fill(block, next);
        if (journaled)
            journal.Read(ring.GetReadTo());
        if (!more)
            break;
        fillStart = next;
    }
    finish();
}

bool CanSplitParagraphAtBreak(int position, PageBreakLineRing& ring, std::int64_t* splitOffset, SVPageBreakClient& text,
    galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t end)
{
    *splitOffset = 0;
    if (!text.GetBreakDialogueAndActionAtSentences() || position < 1 || position >= PageBreakLineRing::kSize)
        return false;
    const int kind = ring.GetKind(position);
    const bool splittable = kind == SVElement::kAction || kind == SVElement::kParenthetical || kind == SVElement::kDialogue;
    if (!splittable || ring.GetKind(position - 1) != kind || ring.IsParagraphStart(position))
        return false;
    const std::int64_t f = ring.GetOffset(position);
    if (f - 1 < block->begin || f - 1 >= block->end)
        return false;
    const char16_t* chars = BreaksChars(block);
    if (!chars)
        return false;
    const std::int64_t length = block->end - block->begin;
    const std::int64_t local = f - block->begin;
    // The text before the break already ends a sentence.
    if (IsSentenceEnd(chars, length, local - 1))
        return false;
    const bool splitsAtSentences = kind != SVElement::kParenthetical;
    const char16_t cr = doc->globals->controls.cr_char;
    std::int64_t visible = -1; // nearest visible character after the scan position
    std::int64_t target = block->begin;
    std::int64_t split = -1;
    for (std::int64_t i = local - 1; i >= 0; --i) {
        const char16_t c = chars[i];
        if (c == cr) {
            target = block->begin + i + 1;
            break;
        }
        if (splitsAtSentences && (c == u'.' || c == u'!' || c == u'?' || c == u';') && IsSentenceEnd(chars, length, i)) {
            split = visible >= 0 ? visible : block->begin + i + 1;
            break;
        }
        if (IsVisibleCharacter(c))
            visible = block->begin + i;
    }
    if (split >= 0) {
        if (IsAtPageTop(doc, block, split))
            return false;
        BreaksLowerUpdate(info, split - 1);
        ring.recordedBreaks.push_back(static_cast<std::int32_t>(split));
        ring.forcedLineEnds.push_back(static_cast<std::int32_t>(split));
        *splitOffset = split;
        RewrapBlockWithForcedLineEnds(text, doc, block, split);
        return true;
    }
    // No sentence end on the page: the paragraph moves whole.
    if (target <= 0 || IsAtPageTop(doc, block, target))
        return false;
    ForceBreakBefore(true, text, doc, block, info, end, target);
    return true;
}

bool IsAtPageTop(galley_rec* doc, const text_block* block, std::int64_t offset)
{
    const point_start* lines = BreaksLines(block);
    const std::int64_t count = BreaksSegmentCount(block);
    const text_block* blocks = BreaksBlocks(doc);
    const std::int64_t index = block - blocks;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t at = block->begin + lines[i].offset;
        if (at > offset)
            return false;
        if (at != offset || !(lines[i].flags & gal_seg_line_start))
            continue;
        if (i > 0)
            return lines[i].repeat != lines[i - 1].repeat;
        if (index == 0)
            return true;
        return lines[i].repeat != blocks[index - 1].last_segment.repeat;
    }
    return false;
}

void ForceBreakBefore(bool record, SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info,
    std::int64_t end, std::int64_t offset)
{
    if (offset < block->begin || offset >= block->end || offset <= 0)
        return;
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    if (record)
        ring.recordedBreaks.push_back(static_cast<std::int32_t>(offset));
    text.GetPassJournal().Changed(offset);
    BreaksPlaceFrom(doc, block, info, offset);
    BreaksLowerUpdate(info, offset);
    ReapplyLockedPageBreaks(doc, offset, end, block, info, text, ring.lockedBreaks);
    EnforceNewPageBreaks(doc, block, info, offset + 1);
}

void ReapplyForcedBreaks(SVPageBreakClient& text, galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t end)
{
    PageBreakLineRing& ring = PageBreakLineRing::Shared();
    // By index: forcing a break appends nothing here, but stays safe if it did.
    for (std::size_t i = 0; i < ring.recordedBreaks.size(); ++i) {
        const std::int64_t offset = ring.recordedBreaks[i];
        if (!IsAtPageTop(doc, block, offset))
            ForceBreakBefore(false, text, doc, block, info, end, offset);
    }
}

void RewrapBlockWithForcedLineEnds(SVPageBreakClient& text, galley_rec* doc, text_block* block, std::int64_t offset)
{
    text.GetPassJournal().Changed(offset);
    // From the line before the one holding the offset to the end of its paragraph every line is
    // measured again: only that paragraph wraps otherwise, and the lines after it move as the
    // lines after an edit do.
    if (block->lines) {
        auto* segments = static_cast<point_start*>(gal_get_memory_record(block->lines, 0, false));
        const std::int64_t count = BreaksSegmentCount(block);
        std::int64_t lineBefore = 0;
        std::int64_t lineAt = 0;
        for (std::int64_t i = 0; i < count && block->begin + segments[i].offset < offset; ++i) {
            if (segments[i].flags & gal_seg_line_start) {
                lineBefore = lineAt;
                lineAt = i;
            }
        }
        for (std::int64_t i = lineBefore; i < count; ++i) {
            segments[i].flags = static_cast<uint16_t>(segments[i].flags & ~gal_seg_unedited);
            if (i >= lineAt && (segments[i].flags & gal_seg_par_end))
                break;
        }
    }
    BreaksBuildWithForcedLineEnds(text, doc, block);
}

bool EnforceLockedPageBreaks(galley_rec* doc, text_block* block, gal_draw_info* info, SVPageBreakClient& text,
    std::vector<std::int32_t>& found)
{
    const SVLockedPageMgr* locks = text.GetPageBreakLocks();
    if (!locks || !locks->HasLockedPages())
        return false;
    const SVGenericRange<int> range(static_cast<int>(block->begin), static_cast<int>(block->end));
    bool any = false;
    for (int after = static_cast<int>(block->begin) - 1;;) {
        const int x = locks->NextLockedPageStart(after, range);
        if (x < 0 || x <= after)
            break;
        found.push_back(x);
        ForceLockedPageBreak(doc, x, block, info, text);
        after = x;
        any = true;
    }
    return any;
}

void EnforceNewPageBreaks(galley_rec* doc, text_block* block, gal_draw_info* info, std::int64_t from)
{
    if (!(doc->doc_info.info_flags & gal_info_repeat_down) || !BreaksAnyNewPage(doc))
        return;
    // Each placement lays out the lines after it again: the next paragraph start is looked up
    // afresh in the new lines.
    for (std::int64_t after = std::max<std::int64_t>(from, 1) - 1;;) {
        const point_start* lines = BreaksLines(block);
        const std::int64_t count = BreaksSegmentCount(block);
        std::int64_t found = -1;
        for (std::int64_t i = 0; i < count && found < 0; ++i) {
            const std::int64_t at = block->begin + lines[i].offset;
            const std::uint16_t flags = lines[i].flags;
            if (at > after && at > 0 && (flags & gal_seg_line_start) && (flags & gal_seg_par_start) && !(flags & gal_seg_hidden)
                && BreaksNewPageAt(doc, at))
                found = at;
        }
        if (found < 0)
            return;
        if (!IsAtPageTop(doc, block, found)) {
            BreaksPlaceFrom(doc, block, info, found);
            BreaksLowerUpdate(info, found);
        }
        after = found;
    }
}

void ForceLockedPageBreak(galley_rec* doc, std::int64_t offset, text_block* block, gal_draw_info* info, SVPageBreakClient& text)
{
    if (!(doc->doc_info.info_flags & gal_info_repeat_down))
        return;
    const point_start* lines = BreaksLines(block);
    const std::int64_t count = BreaksSegmentCount(block);
    std::int64_t holder = -1;
    for (std::int64_t i = 0; i < count && block->begin + lines[i].offset <= offset; ++i)
        holder = i;
    if (holder < 0)
        return;
    const text_block* blocks = BreaksBlocks(doc);
    const std::int64_t index = block - blocks;
    if (holder == 0 && index == 0)
        return;
    const std::int64_t before = holder > 0 ? lines[holder - 1].repeat : blocks[index - 1].last_segment.repeat;
    if (lines[holder].repeat != before)
        return;
    text.LowerFirstLockedBreakOffset(block->begin);
    BreaksPlaceFrom(doc, block, info, offset);
    if (info)
        info->first = std::min(info->first, block->begin);
}

void ReapplyLockedPageBreaks(galley_rec* doc, std::int64_t offset, std::int64_t end, text_block* block, gal_draw_info* info,
    SVPageBreakClient& text, const std::vector<std::int32_t>& found)
{
    const SVLockedPageMgr* locks = text.GetPageBreakLocks();
    if (!locks || !locks->HasLockedPages())
        return;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::int64_t x = found[i];
        if (x > offset && x <= end && x <= block->end)
            ForceLockedPageBreak(doc, x, block, info, text);
    }
}

void ShiftLockedPagesOnEdit(galley_rec* doc, std::int64_t offset, std::int64_t lengthChange)
{
    SVPageBreakClient* text = GetPageBreakClient(doc);
    SVLockedPageMgr* locks = text ? text->GetPageBreakLocks() : nullptr;
    if (locks && locks->HasLockedPages())
        locks->ShiftPageStarts(static_cast<int>(lengthChange), static_cast<int>(offset));
}

void SetReexaminationAssertEnabled(bool on) { gBreaksAssertOnCap = on; }

int GetKeptEngineBreakCount() { return gBreaksKeptEngineBreaks; }

void ResetKeptEngineBreakCount() { gBreaksKeptEngineBreaks = 0; }


} // namespace sv::breaks
