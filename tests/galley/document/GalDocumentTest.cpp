/*
 * Exercises a document's whole life against a private engine: creation, attribute and geometry
 * changes, list sharing, release of off-screen text and disposal. The usual path is to make a
 * document, put its record into a known state under gal_locked, call one gal_ function, then lock
 * again and compare the fields it should have touched. Locks are dropped, by scope or by unlock(),
 * before the document is disposed. Tests of disposal also compare the engine's count of live
 * references with the count taken before creation, so a forgotten allocation shows as a
 * difference.
 */
#include "galley/GalleyTestEngine.h"
#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Arguments run top, left, bottom, right, because a co_ordinate holds v before h: r(36, 54, 756,
// 576) has top_left.h 54 and bot_right.h 576.
rectangle r(int64_t t, int64_t l, int64_t b, int64_t rt) { return rectangle{{t, l}, {b, rt}}; }

// The cast is unchecked, so T must be the record type the list really holds. The result points
// into the list itself, which lets tests write through it as well as read.
template <class T>
T* at(memory_ref ref, int64_t index = 0)
{
    return static_cast<T*>(gal_get_memory_record(ref, index, false));
}

// What the recording procedures heard; each test starts it afresh.
struct heard_call {
    // Only the pointer is kept, which is enough because the recorders pass string literals, and
    // those live as long as the program.
    const char* what;
    int64_t verb;
    // Compared as an address and never followed. For delete_text it carries a character count
    // instead of a pointer.
    const void* subject;
};
// The recorders are plain functions with no room for a test's own data, so they report through
// this variable. It outlives a single test, hence the clearing in SetUp.
std::vector<heard_call> heard;

void record_notify(engine_globals*, memory_ref doc, int64_t verb) { heard.push_back({"notify", verb, doc}); }
void record_delete_style(galley_rec*, engine_globals*, int64_t verb, memory_ref, style_info* style)
{
    heard.push_back({"delete_style", verb, style});
}
void record_delete_par(galley_rec*, int64_t verb, memory_ref, par_info* par) { heard.push_back({"delete_par", verb, par}); }
void record_delete_text(galley_rec*, style_info*, int64_t start, int64_t end, int64_t verb)
{
    // The length of the deleted range travels as a pointer value; a range of twelve characters is
    // later compared with the address 12.
    heard.push_back({"delete_text", verb, reinterpret_cast<const void*>(end - start)});
}

class GalDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }

    // Uses the shared port and no areas. The check is EXPECT rather than ASSERT because ASSERT
    // returns without a value and cannot be used in a function that returns one; after a failure
    // the caller therefore goes on with null.
    memory_ref made(int64_t attributes = 0)
    {
        memory_ref doc = gal_new(globals, gal_shared_port, nullptr, nullptr, nullptr, attributes);
        EXPECT_NE(doc, nullptr);
        return doc;
    }

    GalleyTestEngine engine;
    // Must stay below engine: members are initialised in order of declaration, and this one calls
    // into the engine. GoogleTest builds a new fixture for each test, so changes to the globals do
    // not carry over.
    engine_globals* globals = engine.globals();
};

TEST_F(GalDocumentTest, ANewDocumentStartsAsItsRecordSays)
{
    memory_ref ref = made(0x800000 | 0x20);
    gal_locked<galley_rec> doc(ref);
    EXPECT_EQ(doc->globals, globals);
    EXPECT_EQ(doc->version, 0x30003);
    EXPECT_EQ(doc->charset_word, 0x10000001);
    EXPECT_EQ(doc->state, 0x8000);
    EXPECT_EQ(doc->attributes, 0x800000 | 0x20); // the shared default port's bit, not the caller's
    EXPECT_EQ(doc->tracking_draw_mode, 9);
    EXPECT_EQ(doc->deferred_offset, -1);
    EXPECT_EQ(doc->h_granularity, -1);
    EXPECT_EQ(doc->doc_info.page_count, 1);
    EXPECT_EQ(doc->doc_info.info_flags, 0x40);
    EXPECT_EQ(doc->writing_direction, 1);
    EXPECT_EQ(doc->own_ref, ref);
    // Two values of 72 packed into one word, one in the upper and one in the lower 16 bits:
    // 0x480048.
    EXPECT_EQ(doc->resolution, (72 << 16) | 72);
    EXPECT_NE(doc->memory_id, 0);
    // The document's lists carry its own memory id, and creation must not leave that id as the
    // engine's current one, or later unrelated allocations could be counted as the document's.
    EXPECT_EQ(gal_get_memory_id(doc->styles), doc->memory_id);
    EXPECT_NE(engine.get()->current_id, doc->memory_id);

    // Two records even without a selection, one for the start and one for the end.
    EXPECT_EQ(gal_get_memory_size(doc->selection), 2);
    EXPECT_EQ(gal_get_memory_size(doc->text_blocks), 1);
    const text_block* block = at<text_block>(doc->text_blocks);
    EXPECT_EQ(block->flags, 0x4001);
    EXPECT_EQ(block->encoding_mark, 1);
    EXPECT_EQ(gal_get_memory_size(block->text), 0);
    EXPECT_EQ(at<point_start>(block->lines, 0)->flags, 0x8400);
    // The second line record is an end mark and not a line: an empty text has one line start
    // followed by this 0xFFFF entry.
    EXPECT_EQ(at<point_start>(block->lines, 1)->flags, 0xFFFF);
    EXPECT_EQ(at<style_info>(doc->styles)->used_ctr, 2);
    EXPECT_EQ(at<style_info>(doc->styles)->point, 0xC0000);
    EXPECT_EQ(at<par_info>(doc->pars)->par_used_ctr, 2);
    // The closing run lies two past the text size, so it stands at 2 for an empty text. A test
    // that sets text_size to 12 by hand has to move it to 14.
    EXPECT_EQ(at<style_run>(doc->style_runs, 1)->offset, 2);
    EXPECT_EQ(at<style_run>(doc->par_runs, 1)->offset, 2);
    EXPECT_EQ(at<link_rec>(doc->source_links)->start, 2);
    EXPECT_EQ(at<link_rec>(doc->target_links)->end, 2);
    EXPECT_EQ(gal_get_memory_flags(ref) & gal_purge_level_mask, 255);
    EXPECT_EQ(gal_get_memory_flags(doc->text_blocks) & gal_purge_level_mask, 255);
    EXPECT_EQ(gal_get_memory_flags(doc->style_runs) & gal_purge_level_mask, 160);
    EXPECT_EQ(gal_get_memory_flags(doc->work_shapes[1]) & gal_purge_level_mask, 128);
    // Unlocked by hand because the document is disposed while the doc variable is still in scope.
    doc.unlock();
    gal_dispose(ref);
}

// The single bit 0x40000000 comes back as 0x40000003, so creation adds the two low bits itself.
// The shared port bit is masked off because made() asks for that port and the bit would spoil the
// comparison.
TEST_F(GalDocumentTest, SingleLineImpliesNoWrapAndInlineBreaks)
{
    memory_ref ref = made(0x40000000);
    EXPECT_EQ(gal_get_attributes(ref) & ~gal_attr_shared_port, 0x40000003);
    gal_dispose(ref);
}

// Hangs optional things on the document that a plain one lacks: a user slot list, a linked
// document, a subordinate and a highlight list. A new owned field in the record should be filled
// here too, as the counts can only reveal a leak of something that was allocated.
TEST_F(GalDocumentTest, DisposingFreesEveryAllocationOfTheDocument)
{
    const int64_t refs = engine.live_refs();
    const int64_t bytes = engine.bytes_with_reserve();
    memory_ref ref = made();
    gal_set_user_slot(ref, 5, 40);
    {
        gal_locked<galley_rec> doc(ref);
        doc->linked_doc = made();
        doc->subordinates[3] = made();
        doc->highlight_pairs = gal_alloc_memory(engine.get(), 16, 3, 0, false);
    }
    gal_dispose(ref);
    EXPECT_EQ(engine.live_refs(), refs);
    EXPECT_EQ(engine.bytes_with_reserve(), bytes);
}

// Moves the point of failure one storage request further on each pass until creation succeeds. If
// creation needs n requests and cannot do without one of them, passes 1 to n fail and pass n + 1
// ends the loop, so the loop bound never has to follow changes in gal_new.
TEST_F(GalDocumentTest, CreationThatRunsOutOfMemoryFreesWhatItMadeAndAnswersNull)
{
    const int64_t refs = engine.live_refs();
    const int64_t bytes = engine.bytes_with_reserve();
    int64_t failures = 0;
    for (int64_t from = 1;; ++from) {
        engine.failing(from);
        memory_ref doc = gal_new(globals, gal_offscreen_port, nullptr, nullptr, nullptr, 0);
        // Storage has to work again before anything else happens, since the disposal and the
        // checks below use the same engine.
        engine.not_failing();
        if (doc) {
            gal_dispose(doc);
            break;
        }
        ++failures;
        // A failed creation must also have taken its error frames off the stack; a frame left
        // behind would refer to a function that has already returned.
        EXPECT_EQ(engine.get()->frame_stack, nullptr);
        // Stops at the first leak, because the counts would stay wrong on later passes and hide
        // which request caused it.
        ASSERT_EQ(engine.live_refs(), refs) << "storage request " << from;
        ASSERT_EQ(engine.bytes_with_reserve(), bytes) << "storage request " << from;
    }
    // Guards the loop itself: if failures were not being injected, the first pass would succeed
    // and the checks above would never have run.
    EXPECT_GT(failures, 20);
    EXPECT_EQ(engine.live_refs(), refs);
}

// Expected order: the document is announced with verb 1 at creation and verb 2 at disposal, and
// only after that do the text, style and paragraph procedures hear of their deletion. The document
// notification thus comes while the formats are still there.
TEST_F(GalDocumentTest, NotificationsAndFormatProceduresFrameTheDocumentsLife)
{
    // The procedures go into the globals before made(), since the creation notice is sent from
    // inside it and the new document takes its first style and paragraph from these defaults.
    globals->doc_notify = record_notify;
    globals->default_style.procs.delete_style = record_delete_style;
    globals->default_style.procs.delete_text = record_delete_text;
    globals->default_style.class_bits = 0x200;
    globals->default_par.par_procs.par_delete_proc = record_delete_par;
    memory_ref ref = made();
    {
        gal_locked<galley_rec> doc(ref);
        doc->text_size = 12; // one style run over twelve characters
        // Keeps the closing run at text size plus two, 12 + 2 = 14. No characters are stored;
        // disposal reports the length 12 from the sizes and runs alone.
        at<style_run>(doc->style_runs, 1)->offset = 14;
    }
    gal_dispose(ref);
    // ASSERT, because the lines below index up to heard[4] and would read past the end of a
    // shorter list.
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_STREQ(heard[0].what, "notify");
    EXPECT_EQ(heard[0].verb, 1);
    EXPECT_EQ(heard[0].subject, ref);
    EXPECT_STREQ(heard[1].what, "notify");
    EXPECT_EQ(heard[1].verb, 2);
    EXPECT_STREQ(heard[2].what, "delete_text");
    EXPECT_EQ(heard[2].verb, 11);
    EXPECT_EQ(heard[2].subject, reinterpret_cast<const void*>(12));
    EXPECT_STREQ(heard[3].what, "delete_style");
    EXPECT_EQ(heard[3].verb, 11);
    EXPECT_STREQ(heard[4].what, "delete_par");
}

// The setter answers 0 when nothing changed and 1 when something did. An unchanged value must
// leave the change count and the recalc bit alone, so that repeated calls cost no new layout. The
// last step shows that the two low bits implied by 0x40000000 are added here as well as at
// creation.
TEST_F(GalDocumentTest, SettingTheSameAttributesChangesNothing)
{
    memory_ref ref = made();
    const int64_t attributes = gal_get_attributes(ref);
    const int64_t changes = gal_get_change_count(ref);
    EXPECT_EQ(gal_set_attributes(ref, attributes), 0);
    EXPECT_EQ(gal_get_change_count(ref), changes);
    EXPECT_EQ(gal_get_attributes(ref) & gal_attr_recalc, 0);
    EXPECT_EQ(gal_set_attributes(ref, attributes | 0x40000000), 1);
    EXPECT_EQ(gal_get_attributes(ref) & 0x3, 0x3);
    gal_dispose(ref);
}

TEST_F(GalDocumentTest, HidingTextInvalidatesTheLaidOutText)
{
    memory_ref ref = made();
    {
        gal_locked<galley_rec> doc(ref);
        doc->scroll_pos = co_ordinate{30, 40};
        // A new document's block already has the flags 0x4001, so it is first marked valid;
        // otherwise the check below would pass even if nothing had been invalidated. The change
        // bits are cleared for the same reason.
        at<text_block>(doc->text_blocks)->flags = gal_block_valid | gal_block_rebuild_all;
        doc->port.change_bits = 0;
    }
    const int64_t changes = gal_get_change_count(ref);
    EXPECT_EQ(gal_set_attributes(ref, gal_get_attributes(ref) | 0x40 | 0x10), 1);
    gal_locked<galley_rec> doc(ref);
    EXPECT_EQ(doc->change_count, changes + 1);
    // Invalidating replaces the valid mark but keeps the rebuild request that was already set on
    // the block.
    EXPECT_EQ(at<text_block>(doc->text_blocks)->flags, 0x4001 | gal_block_rebuild_all);
    EXPECT_NE(doc->attributes & gal_attr_recalc, 0);
    EXPECT_EQ(at<t_select>(doc->selection)->flags & gal_select_stale, gal_select_stale);
    EXPECT_EQ(doc->scroll_pos.v, 0);
    EXPECT_EQ(doc->port.change_bits, 7);
    doc.unlock();
    // The state word follows the same rule as the attributes: 0 for the value it already has, here
    // 0x8000, and 1 for a new one.
    EXPECT_EQ(gal_set_state_word(ref, 0x8000), 0);
    EXPECT_EQ(gal_set_state_word(ref, 0x9000), 1);
    EXPECT_EQ(gal_get_attributes2(ref), 0x9000);
    gal_dispose(ref);
}

// Three blocks cover 0 to 10, 10 to 20 and 20 to 30, and the range 12 to 15 falls inside the
// middle one, so only that block loses its valid mark. The selection start at 5 lies before the
// range and stays good, while the end at 25 lies behind it and goes stale.
TEST_F(GalDocumentTest, InvalidatingARangeMarksTheBlocksThatHoldIt)
{
    memory_ref ref = made();
    {
        gal_locked<galley_rec> doc(ref);
        gal_set_memory_size(doc->text_blocks, 3);
        for (int64_t i = 0; i < 3; ++i) {
            text_block* block = at<text_block>(doc->text_blocks, i);
            *block = text_block{};
            block->begin = 10 * i;
            block->end = 10 * i + 10;
            block->flags = gal_block_valid | gal_block_stop_draw;
        }
        doc->text_size = 30;
        doc->select_count = 1;
        at<t_select>(doc->selection, 0)->offset = 5;
        at<t_select>(doc->selection, 1)->offset = 25;
        // The two lists of the cache entry are put back into the new value so that the globals
        // keep hold of them. Both entries bear this document's id, so it is their ranges that
        // decide: 10 to 20 is dropped, shown by begin becoming -1, and 0 to 10 survives.
        globals->caches[0] = gal_measure_cache{globals->caches[0].positions, globals->caches[0].classes, 10, 20, doc->memory_id, 1};
        globals->caches[1] = gal_measure_cache{globals->caches[1].positions, globals->caches[1].classes, 0, 10, doc->memory_id, 0};
    }
    gal_invalidate_range(ref, 12, 15);
    gal_locked<galley_rec> doc(ref);
    EXPECT_EQ(at<text_block>(doc->text_blocks, 0)->flags, gal_block_valid | gal_block_stop_draw);
    EXPECT_EQ(at<text_block>(doc->text_blocks, 1)->flags, 0x4001 | gal_block_stop_draw);
    EXPECT_EQ(at<text_block>(doc->text_blocks, 2)->flags, gal_block_valid | gal_block_stop_draw);
    EXPECT_EQ(at<t_select>(doc->selection, 0)->flags, 0);
    EXPECT_EQ(at<t_select>(doc->selection, 1)->flags, gal_select_stale);
    EXPECT_EQ(globals->caches[0].begin, -1);
    EXPECT_EQ(globals->caches[1].begin, 0);
    // An offset of -1 stands for the selection start, here 5. Other negative values become 0,
    // values past the text become its size, 30, and offsets within the text pass unchanged.
    EXPECT_EQ(gal_fix_offset(doc.get(), -1), 5);
    EXPECT_EQ(gal_fix_offset(doc.get(), -5), 0);
    EXPECT_EQ(gal_fix_offset(doc.get(), 40), 30);
    EXPECT_EQ(gal_fix_offset(doc.get(), 17), 17);
    doc.unlock();
    EXPECT_EQ(gal_selection_start(ref), 5);
    gal_dispose(ref);
}

// A ratio of 3 to 3 scales nothing, so the record keeps 0 for it, yet the caller reads back the 3
// to 3 it gave. A true scale such as 0x20001, 2 to 1, is stored as it is.
TEST_F(GalDocumentTest, AOneToOneScaleIsStoredAsZeroAndReportedAsGiven)
{
    memory_ref ref = made();
    const scale_record scale{{10, 20}, (3 << 16) | 3};
    gal_set_scale(ref, &scale, 0);
    scale_record out{};
    gal_get_scale(ref, &out);
    EXPECT_EQ(out.scale, (3 << 16) | 3);
    EXPECT_EQ(out.origin.h, 20);
    gal_locked<galley_rec> doc(ref);
    EXPECT_EQ(doc->scale.scale, 0);
    EXPECT_EQ(doc->port.scale.origin.v, 10);
    EXPECT_NE(doc->port.change_bits & gal_port_replaced, 0);
    EXPECT_EQ(at<t_select>(doc->selection)->flags & gal_select_stale, gal_select_stale);
    doc.unlock();
    const scale_record twice{{0, 0}, 0x20001};
    gal_set_scale(ref, &twice, 0);
    // The temporary lock lasts to the end of the full expression, so the document is unlocked
    // again before the next line disposes it.
    EXPECT_EQ(gal_locked<galley_rec>(ref)->scale.scale, 0x20001);
    gal_dispose(ref);
}

// Between gal_mark_port_set and gal_clear_port_set, gal_get_port gives the document's own port;
// outside that pair it gives the default, with host value 0 in spite of the 77 just stored.
// gal_get_port_value reads the document's port in either case, as the check after clearing shows.
TEST_F(GalDocumentTest, ThePortReadsAsTheDefaultOutsideAPortScope)
{
    const int64_t refs = engine.live_refs();
    memory_ref ref = gal_new(globals, gal_offscreen_port, nullptr, nullptr, nullptr, 0);
    gal_set_port_value(ref, 77);
    const co_ordinate origin{3, 4};
    gal_set_port_origin(ref, &origin);
    gal_port port;
    gal_get_port(ref, &port);
    EXPECT_EQ(port.host_value, 0);
    EXPECT_EQ(gal_is_port_set(ref), 0);
    gal_mark_port_set(ref);
    EXPECT_EQ(gal_is_port_set(ref), 1);
    gal_get_port(ref, &port);
    EXPECT_EQ(port.host_value, 77);
    EXPECT_EQ(port.origin.h, 4);
    gal_clear_port_set(ref);
    EXPECT_EQ(gal_get_port_value(ref), 77);

    // A port of its own replaces the old one, which is closed.
    gal_port fresh;
    gal_reopen_port(ref, &fresh);
    gal_set_port(ref, &fresh);
    EXPECT_EQ(gal_get_port_value(ref), 0);
    EXPECT_EQ(gal_get_attributes(ref) & gal_attr_shared_port, 0);
    gal_dispose(ref);
    EXPECT_EQ(engine.live_refs(), refs);
}

TEST_F(GalDocumentTest, DocumentInfoAndPageGeometry)
{
    memory_ref ref = made();
    gal_doc_info info;
    gal_get_doc_info(ref, &info);
    // Reaching through a temporary lock works here because the lock is held until the assignment
    // is finished.
    at<text_block>(gal_locked<galley_rec>(ref)->text_blocks)->flags = gal_block_valid;
    gal_locked<galley_rec>(ref)->port.change_bits = 0;

    // Changing the characters per line invalidates the block but leaves the page geometry
    // attribute and the port's change bits untouched. The block is then marked valid again to give
    // the next step a known start.
    info.chars_per_line = 60; // not page geometry
    gal_set_doc_info(ref, &info, true, 0);
    {
        gal_locked<galley_rec> doc(ref);
        EXPECT_EQ(doc->attributes & gal_attr_page_geometry, 0);
        EXPECT_EQ(doc->port.change_bits, 0);
        EXPECT_EQ(at<text_block>(doc->text_blocks)->flags, 0x4001);
        at<text_block>(doc->text_blocks)->flags = gal_block_valid;
    }

    info.page_gap_v = 14;
    info.info_flags = 0x1 | 0x4;
    const int64_t changes = gal_get_change_count(ref);
    // With the third argument false the new page gap still reaches the port as a page change, but
    // the change count stands still.
    gal_set_doc_info(ref, &info, false, 0);
    {
        gal_locked<galley_rec> doc(ref);
        EXPECT_EQ(doc->port.change_bits, gal_port_page_changed);
        EXPECT_EQ(doc->change_count, changes);
        EXPECT_EQ(doc->doc_info.info_flags, 0x5); // 0x40 is not added while 0x4 is set
    }
    info.page_gap_v = 20;
    info.info_flags = 0x1;
    gal_set_doc_info(ref, &info, true, 0);
    gal_get_doc_info(ref, &info);
    // Flag 0x40 is put back once 0x4 is gone: 0x1 is stored as 0x41, whereas 0x5 stayed 0x5 above.
    EXPECT_EQ(info.info_flags, 0x41);
    EXPECT_EQ(info.chars_per_line, 60);
    EXPECT_NE(gal_get_attributes(ref) & gal_attr_page_geometry, 0);
    gal_dispose(ref);
}

// The document keeps its own copy of an area, with a different reference but an equal shape.
// Altering the caller's page shape therefore has no effect until gal_set_areas is called again,
// and a null argument there leaves that area as it was.
TEST_F(GalDocumentTest, AreasAreCopiedInAndOut)
{
    const rectangle page_rect = r(72, 90, 720, 540);
    memory_ref page = gal_rect_to_shape(engine.get(), &page_rect);
    const rectangle visible_rect = r(0, 0, 600, 600);
    memory_ref visible = gal_rect_to_shape(engine.get(), &visible_rect);
    memory_ref ref = gal_new(globals, gal_shared_port, visible, page, nullptr, 0);
    EXPECT_NE(gal_get_page_area(ref), page);
    EXPECT_TRUE(gal_equal_shape(gal_get_page_area(ref), page));
    EXPECT_EQ(gal_locked<galley_rec>(ref)->doc_bounds.top_left.v, 72);

    const rectangle wider = r(36, 54, 756, 576);
    gal_set_shape(page, &wider);
    const int64_t changes = gal_get_change_count(ref);
    gal_set_areas(ref, nullptr, page, nullptr);
    EXPECT_EQ(gal_get_change_count(ref), changes + 1);
    {
        gal_locked<galley_rec> doc(ref);
        EXPECT_EQ(doc->doc_bounds.top_left.h, 54);
        EXPECT_EQ(doc->doc_bounds.bot_right.h, 576);
    }
    gal_set_areas(ref, nullptr, page, nullptr); // the same area again changes no layout
    EXPECT_EQ(gal_get_change_count(ref), changes + 1);

    const co_ordinate grow{10, 20};
    gal_move_visible_area(ref, nullptr, &grow);
    memory_ref out = gal_rect_to_shape(engine.get(), nullptr);
    gal_get_area_shapes(ref, out, nullptr, nullptr);
    rectangle bounds;
    gal_shape_bounds(out, &bounds);
    // The visible area was 600 by 600 and its far corner grew by v 10 and h 20, giving 610 and
    // 620. It also shows that the calls with a null visible area had not disturbed it.
    EXPECT_EQ(bounds.bot_right.v, 610);
    EXPECT_EQ(bounds.bot_right.h, 620);
    gal_dispose(ref);
}

TEST_F(GalDocumentTest, OffsettingAreasMovesTheLaidOutText)
{
    const rectangle page_rect = r(0, 0, 100, 100);
    memory_ref page = gal_rect_to_shape(engine.get(), &page_rect);
    memory_ref ref = gal_new(globals, gal_shared_port, nullptr, page, nullptr, 0);
    {
        gal_locked<galley_rec> doc(ref);
        text_block* block = at<text_block>(doc->text_blocks);
        block->flags = gal_block_valid;
        block->bounds = r(0, 0, 12, 50);
        at<point_start>(block->lines, 0)->bounds = r(0, 0, 12, 50);
        doc->port.change_bits = 0;
    }
    // A zero move must not even mark the port as changed, although the three flags are set.
    gal_offset_areas(ref, 0, 0, true, true, true);
    EXPECT_EQ(gal_locked<galley_rec>(ref)->port.change_bits, 0);

    // The horizontal distance comes first, unlike in a co_ordinate: 5, 10 moves the top to 10 and
    // the left to 5, and the line's right edge from 50 to 55. The block stays valid because its
    // laid-out lines are shifted and not computed again.
    gal_offset_areas(ref, 5, 10, true, false, false);
    {
        gal_locked<galley_rec> doc(ref);
        const text_block* block = at<text_block>(doc->text_blocks);
        EXPECT_EQ(block->bounds.top_left.v, 10);
        EXPECT_EQ(block->bounds.top_left.h, 5);
        EXPECT_EQ(at<point_start>(block->lines, 0)->bounds.bot_right.h, 55);
        EXPECT_EQ(block->flags, gal_block_valid);
        EXPECT_EQ(doc->port.change_bits, gal_port_page_changed);
        EXPECT_EQ(doc->doc_bounds.top_left.v, 10);
    }

    // Text that must keep clear of an exclusion area that stays put is laid out again.
    const rectangle blocked = r(20, 20, 40, 40);
    memory_ref exclusion = gal_rect_to_shape(engine.get(), &blocked);
    gal_set_areas(ref, nullptr, nullptr, exclusion);
    // Marked valid once more, so that the 0x4001 found below can only come from the move and not
    // from setting the exclusion area.
    at<text_block>(gal_locked<galley_rec>(ref)->text_blocks)->flags = gal_block_valid;
    gal_offset_areas(ref, 0, 10, true, false, false);
    EXPECT_EQ(at<text_block>(gal_locked<galley_rec>(ref)->text_blocks)->flags, 0x4001);
    gal_dispose(ref);
}

// The structures passed in have a use count of 0, while the entry in the document's list is in use
// twice. Replacing the default must take the new format but keep the count at 2; copying the
// caller's 0 would make a used entry look free.
TEST_F(GalDocumentTest, DefaultFormatsKeepTheirUseCounts)
{
    memory_ref ref = made();
    style_info style{};
    style.point = 0x100000;
    gal_set_default_style(ref, &style, 0);
    style_info out;
    EXPECT_EQ(gal_get_default_style(ref, &out), 0);
    EXPECT_EQ(out.point, 0x100000);
    EXPECT_EQ(out.used_ctr, 2);
    par_info par{};
    par.left_indent = 36;
    gal_set_default_par(ref, &par, 0);
    font_rec font{};
    font.font_class = 6;
    gal_set_default_font(ref, &font, 0);
    gal_locked<galley_rec> doc(ref);
    EXPECT_EQ(at<par_info>(doc->pars)->left_indent, 36);
    EXPECT_EQ(at<par_info>(doc->pars)->par_used_ctr, 2);
    EXPECT_EQ(at<font_rec>(doc->fonts)->font_class, 6);
    doc.unlock();

    gal_hook_table hooks;
    gal_get_hooks(ref, &hooks);
    // A lambda without captures converts to a plain function pointer, so it can be stored in the
    // table and compared after the round trip.
    hooks.selection_change = [](galley_rec*, int64_t, int64_t, int64_t) {};
    gal_set_hooks(ref, &hooks, false);
    gal_hook_table again;
    gal_get_hooks(ref, &again);
    EXPECT_EQ(again.selection_change, hooks.selection_change);
    gal_dispose(ref);
}

// Areas not given to gal_new_from are shared with the source, while the page area given here is
// the new document's own. The disposal bits record what is borrowed, so that disposing the derived
// document leaves it alone. The shared style's use count rises from 2 to 3.
TEST_F(GalDocumentTest, ADocumentMadeFromAnotherSharesItsListsAndEmbedIds)
{
    memory_ref source = made();
    const rectangle page_rect = r(0, 0, 50, 50);
    memory_ref page = gal_rect_to_shape(engine.get(), &page_rect);
    memory_ref derived = gal_new_from(source, true, nullptr, page, nullptr, 0);
    ASSERT_NE(derived, nullptr);
    {
        gal_locked<galley_rec> s(source), d(derived);
        EXPECT_EQ(d->styles, s->styles);
        EXPECT_EQ(d->fonts, s->fonts);
        EXPECT_EQ(d->visible_area, s->visible_area);
        EXPECT_NE(d->page_area, s->page_area);
        EXPECT_EQ(d->source_doc, source);
        EXPECT_EQ(d->disposal_bits, gal_dispose_shared_lists | gal_dispose_shared_visible | gal_dispose_shared_exclusion);
        EXPECT_EQ(at<style_info>(s->styles)->used_ctr, 3);
    }
    // The counter lives in the source, so the two documents draw from one series, 1, 2, 3,
    // whichever of them asks, and ids cannot collide.
    EXPECT_EQ(gal_next_embed_id(derived), 1);
    EXPECT_EQ(gal_next_embed_id(source), 2);
    EXPECT_EQ(gal_next_embed_id(derived), 3);
    memory_ref root = derived;
    // Replaces the reference passed in by that of the root and returns the root's record locked.
    // The caller has to unlock the root; the derived document must not be left locked on the way.
    galley_rec* locked = gal_root_document(&root);
    EXPECT_EQ(root, source);
    EXPECT_EQ(locked->embed_id_counter, 3);
    gal_unlock_memory(root);
    EXPECT_EQ(gal_get_lock_count(derived), 0);

    gal_dispose(derived);
    EXPECT_EQ(at<style_info>(gal_locked<galley_rec>(source)->styles)->point, 0xC0000);
    gal_dispose(source);
}

// Disposes in the awkward order, source first. Its storage has to outlive the call, since the
// derived document still uses its lists, areas and port, and goes only with the derived document,
// when the reference count returns to its starting value.
TEST_F(GalDocumentTest, TheSourceOfSharedListsWaitsForTheLastDocumentSharingThem)
{
    const int64_t refs = engine.live_refs();
    memory_ref source = made();
    memory_ref derived = gal_new_from(source, false, nullptr, nullptr, nullptr, 0);
    gal_dispose(source);
    // The derived document still reads the shared lists and areas (a freed list would show
    // under the address sanitizer here).
    {
        gal_locked<galley_rec> d(derived);
        EXPECT_EQ(at<style_info>(d->styles)->point, 0xC0000);
        EXPECT_TRUE(gal_empty_shape(d->page_area));
        EXPECT_NE(d->disposal_bits & gal_dispose_shared_port, 0);
    }
    EXPECT_EQ(gal_next_embed_id(derived), 1);
    gal_dispose(derived);
    EXPECT_EQ(engine.live_refs(), refs);
}

TEST_F(GalDocumentTest, ALikeDocumentTakesTheInfoAndStateWord)
{
    memory_ref ref = made(0x20);
    gal_doc_info info;
    gal_get_doc_info(ref, &info);
    info.page_gap_v = 14;
    gal_set_doc_info(ref, &info, false, 0);
    gal_set_state_word(ref, 0x8000 | 0x1000);
    memory_ref like = gal_new_like(ref);
    gal_get_doc_info(like, &info);
    EXPECT_EQ(info.page_gap_v, 14);
    EXPECT_EQ(gal_get_attributes2(like), 0x9000);
    EXPECT_EQ(gal_get_attributes(like) & 0x20, 0x20);
    gal_dispose(like);
    gal_dispose(ref);
}

// An owner can be set only while there is none: a second one is refused with 0 and the first
// stays, until null clears it. User slots run from -16 upwards, and reading one that was never set
// or is out of range gives 0.
TEST_F(GalDocumentTest, OwnerAndUserSlots)
{
    memory_ref ref = made();
    int owner = 0, other = 0;
    EXPECT_EQ(gal_set_owner(ref, &owner), 1);
    EXPECT_EQ(gal_set_owner(ref, &other), 0);
    EXPECT_EQ(gal_get_owner(ref), &owner);
    EXPECT_EQ(gal_set_owner(ref, nullptr), 1);
    EXPECT_EQ(gal_get_owner(ref), nullptr);

    EXPECT_EQ(gal_first_free_user_slot(ref), 16);
    gal_set_user_slot(ref, 9, -17); // below -16: ignored
    EXPECT_EQ(gal_get_user_slot(ref, -16), 0);
    gal_set_user_slot(ref, 11, -16);
    gal_set_user_slot(ref, 12, 0);
    gal_set_user_slot(ref, 13, 1);
    gal_set_user_slot(ref, 14, 30);
    EXPECT_EQ(gal_get_user_slot(ref, -16), 11);
    EXPECT_EQ(gal_get_user_slot(ref, 30), 14);
    EXPECT_EQ(gal_get_user_slot(ref, 29), 0);
    EXPECT_EQ(gal_get_user_slot(ref, 31), 0);
    EXPECT_EQ(gal_get_user_slot(ref, -99), 0);
    // The answer counts from slot -16, so it lies 16 above the slot number. A new document gives
    // 16, which is slot 0; with 0 and 1 taken it gives 18, which is slot 2. Slot -15 is free as
    // well but is not offered.
    EXPECT_EQ(gal_first_free_user_slot(ref), 18);
    EXPECT_EQ(gal_get_memory_id(gal_locked<galley_rec>(ref)->user_slots), gal_document_memory_id(ref));

    gal_set_user_ref(ref, 5);
    EXPECT_EQ(gal_get_user_ref(ref), 5);
    gal_set_file_exclusions(ref, 0x11);
    EXPECT_EQ(gal_get_file_exclusions(ref), 0x11);
    gal_set_change_count(ref, 41);
    EXPECT_EQ(gal_get_change_count(ref), 41);
    EXPECT_EQ(gal_text_size(ref), 0);
    EXPECT_EQ(gal_get_globals(ref), globals);
    gal_dispose(ref);
}

// Four blocks differ in one respect each: the first is in view, the second is far away and
// unchanged, the third was edited and the fourth has no position in the file. Only the second can
// be read back later, so only its text may go; dropping the third or fourth would lose characters
// for good.
TEST_F(GalDocumentTest, OffscreenTextIsReleasedOnlyWhereTheFileStillHoldsIt)
{
    memory_ref ref = made();
    const rectangle visible_rect = r(0, 0, 100, 100);
    memory_ref visible = gal_rect_to_shape(engine.get(), &visible_rect);
    gal_set_areas(ref, visible, nullptr, nullptr);
    memory_ref text[4];
    {
        gal_locked<galley_rec> doc(ref);
        doc->doc_file = 1;
        gal_set_memory_size(doc->text_blocks, 4);
        // The view kept is the visible area inset by 32: {32, 32, 68, 68}.
        const rectangle places[4] = {r(40, 0, 60, 100), r(500, 0, 520, 100), r(540, 0, 560, 100), r(580, 0, 600, 100)};
        for (int i = 0; i < 4; ++i) {
            text_block* block = at<text_block>(doc->text_blocks, i);
            *block = text_block{};
            block->bounds = places[i];
            block->file_position = 100 + i;
            text[i] = gal_alloc_memory(engine.get(), 2, 400, 0, true);
            block->text = text[i];
        }
        at<text_block>(doc->text_blocks, 2)->hold = gal_hold_touched; // edited since loaded
        at<text_block>(doc->text_blocks, 3)->file_position = 0;       // made by a split
    }
    // The release procedure receives the manager and no document of the test's choosing, so it has
    // to find this one through the manager's list. Disposal takes the document out again, as the
    // last check shows.
    engine.get()->document_list = gal_new_memory_from(engine.get(), &ref, sizeof(memory_ref), 1);
    const int64_t bytes = engine.get()->bytes_in_use;
    // Read before the release, because the record that text[1] points to is gone afterwards.
    const int64_t far_text = text[1]->size;
    // Asks for a megabyte, far more than the blocks hold, so the procedure is pushed to its limit
    // and must still stop at the one block it may release.
    const int64_t released = gal_release_offscreen_text(engine.get(), nullptr, 1 << 20);
    EXPECT_EQ(released, far_text);
    EXPECT_EQ(engine.get()->bytes_in_use, bytes - released);
    {
        gal_locked<galley_rec> doc(ref);
        EXPECT_EQ(at<text_block>(doc->text_blocks, 0)->text, text[0]); // in view
        EXPECT_EQ(at<text_block>(doc->text_blocks, 1)->text, nullptr);
        EXPECT_EQ(at<text_block>(doc->text_blocks, 2)->text, text[2]);
        EXPECT_EQ(at<text_block>(doc->text_blocks, 3)->text, text[3]);
    }
    gal_dispose(ref);
    EXPECT_EQ(gal_get_memory_size(engine.get()->document_list), 0);
}

// The class does not follow the size of the number: 0x10000001 is larger than 0x1000AB, yet it is
// class 1 and the other class 3. A no-break space, 0x00A0, counts as blank and a newline does not.
TEST(GalServicesTest, VersionClassesAndCharacterTests)
{
    EXPECT_EQ(gal_version_class(0x1000AB), 3);
    EXPECT_EQ(gal_version_class(0x123), 2);
    EXPECT_EQ(gal_version_class(0x30003), 1);
    EXPECT_EQ(gal_version_class(0x10000001), 1);
    EXPECT_TRUE(gal_is_blank_char(' '));
    EXPECT_TRUE(gal_is_blank_char('\t'));
    EXPECT_FALSE(gal_is_blank_char('\n'));
    EXPECT_TRUE(gal_is_blank_char(0x00A0));
    EXPECT_FALSE(gal_is_blank_char('a'));
    EXPECT_TRUE(gal_is_punct_char('!'));
    EXPECT_TRUE(gal_is_punct_char('~'));
    EXPECT_FALSE(gal_is_punct_char('5'));
    EXPECT_TRUE(gal_is_punct_char(0x201C));
    EXPECT_FALSE(gal_is_punct_char(0x00E9));
    EXPECT_TRUE(gal_is_punct_char(0x20AC)); // symbols count as well
    EXPECT_GE(gal_seconds(), 0);
}

} // namespace
