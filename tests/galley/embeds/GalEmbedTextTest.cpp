/*
 * Exercises objects embedded in styled text: a six letter document receives objects, each taking
 * two characters shown as [ and ], and the tests read back text, formats, rectangles and use
 * counts. Inserting an object stores its reference in a style format, and measuring, drawing, hit
 * testing and the searches reach the object through that format. A recording callback writes its
 * calls to gal_embed_log(), which is shared state outside the fixture, so several tests clear it
 * just before the step they examine. Offsets count both characters of an object, so an insertion
 * moves the text behind it by two.
 */
#include "galley/embeds/GalEmbedFixture.h"
#include "galley/embeds/gal_embed_mask.h"
#include "galley/copying/GalCopyFixture.h"
#include "galley/support/GalleyHeldContext.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The three sizes differ from each other, so a width, height or descent used in the wrong place
// changes a number that the tests check.
constexpr int64_t object_width = 30;
constexpr int64_t object_height = 20;
constexpr int64_t object_descent = 4;

class GalEmbedTextTest : public ::testing::Test {
protected:
    // The refcon here belongs to the object's record and is what gal_embed_by_refcon looks for.
    // The refcon passed on insertion belongs to the style, and gal_find_embed_ref matches that
    // one.
    memory_ref object(const std::string& bytes = "data", int64_t flags = 0, int64_t refcon = 0)
    {
        return doc.data_object(object_width, object_height, object_descent, bytes, flags, refcon);
    }

    // The text with its objects, each shown as the two characters it is.
    std::u16string text() const { return doc.text(); }
    // A point inside the object inserted at the offset, halfway down, near its left edge; and the
    // object's rectangle.
    co_ordinate inside_object(memory_ref ref, int64_t offset, rectangle* rect = nullptr)
    {
        // The object must already be in the text at this offset, because the point is computed
        // from its laid out rectangle. Coordinates are written v first, then h.
        rectangle bounds{};
        gal_get_char_rect(doc.ref(), ref, offset, &bounds);
        if (rect)
            *rect = bounds;
        return co_ordinate{(bounds.top_left.v + bounds.bot_right.v) / 2, bounds.top_left.h + 4};
    }

    // GoogleTest builds a new fixture for each test, so offsets start from these six letters: an
    // object inserted at 2 gives ab[]cdef and takes offsets 2 and 3.
    EmbedDocument doc{u"abcdef"};
};

TEST_F(GalEmbedTextTest, InsertingOverARangeReplacesItWithTheTwoCharacters)
{
    doc.select(1, 3);
    memory_ref ref = object();
    // The offset of -1 makes the insertion use the selection. It covers bc, so abcdef becomes
    // a[]def and the caret ends at 1 + 2 = 3.
    EXPECT_EQ(gal_insert_embed_ref(doc.ref(), ref, -1, 0, gal_recording_embed_callback, 5, gal_draw_none), 1);
    EXPECT_EQ(text(), u"a[]def");
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(3), int64_t(3)));
    // Both characters carry one format that holds the object.
    const style_info* format = doc.format_at(1);
    EXPECT_EQ(doc.style_index_at(1), doc.style_index_at(2));
    EXPECT_EQ(gal_format_embed(format), ref);
    EXPECT_EQ(format->embed_entry, gal_recording_embed_callback);
    EXPECT_EQ(format->embed_style_refcon, 5);
    // An inserted object leaves 1 here, while a format applied over characters that already exist
    // has 2; see ApplyingAnObjectFormatOverCharacters.
    EXPECT_EQ(format->char_bytes, 1);
    // Comparing with the whole mask requires both bits; a test for nonzero would pass with one of
    // them.
    EXPECT_EQ(format->class_bits & 0x2004, 0x2004);
    EXPECT_NE(format->embed_id, 0);
    // The two characters share one format, and that format counts as a single use of the record.
    EXPECT_EQ(doc.object(ref)->use_count, 1);
    EXPECT_EQ(gal_embed_log().of(gal_embed_inserted).size(), 1u);
    // Typing after the object is text again.
    gal_insert(doc.ref(), u"x", 1, -1, gal_insert_data, 0, gal_draw_none);
    EXPECT_EQ(text(), u"a[]xdef");
    EXPECT_EQ(gal_format_embed(doc.format_at(3)), nullptr);
    EXPECT_EQ(doc.format_at(3)->embed_entry, nullptr);
}

TEST_F(GalEmbedTextTest, MeasuringGivesTheObjectItsWidthAndItsLineItsHeight)
{
    memory_ref ref = object();
    doc.insert_object(ref, 2);
    // The width and the left and right extras, spread over the two characters.
    rectangle a{};
    rectangle b{};
    gal_char_rect(doc.ref(), 2, false, false, &a);
    gal_char_rect(doc.ref(), 3, false, false, &b);
    // The object is 30 wide with one unit added on each side, 32 in all, so the first character
    // gets 16 and the second ends 32 from the left edge.
    EXPECT_EQ(a.bot_right.h - a.top_left.h, 16);
    EXPECT_EQ(b.bot_right.h - a.top_left.h, object_width + 2);
    EXPECT_EQ(gal_embed_log().of(gal_embed_measure_verb).empty(), false);
    // The format's metrics: ascent height + top extra - descent, descent + bottom extra - leading.
    const style_info* format = doc.format_at(2);
    // With these sizes the ascent is 20 + 1 - 4 = 17. Descent and leading together make 5, so the
    // line holds 22, the height plus both extras.
    EXPECT_EQ(format->ascent, object_height + 1 - object_descent);
    EXPECT_EQ(format->descent, object_descent + 1 - format->leading);
    EXPECT_NE(format->class_bits & 0x100000, 0);
    // The object rectangle sits on the baseline with its descent below it.
    rectangle rect{};
    // A null reference accepts whichever object is there, and offset 3, the object's second
    // character, still leads to the object that starts at 2.
    ASSERT_EQ(gal_get_char_rect(doc.ref(), nullptr, 3, &rect), 1);
    EXPECT_EQ(rect.top_left.h, a.top_left.h + 1);
    EXPECT_EQ(rect.bot_right.h, b.bot_right.h - 1);
    // This rectangle is 18 high, two less than the object, whereas the one handed to the callback
    // for drawing has the full 20; see the next test.
    EXPECT_EQ(rect.bot_right.v - rect.top_left.v, object_height - 2);
    // Offset 0 holds plain text, so the call reports 0.
    EXPECT_EQ(gal_get_char_rect(doc.ref(), nullptr, 0, &rect), 0);
}

TEST_F(GalEmbedTextTest, DrawingHandsTheCallbackTheObjectRectangle)
{
    SVScopedGraphicsFactory factory;
    GalleyHeldContext held;
    const co_ordinate size{200, 400};
    held.context = gal_make_bitmap_context(&size);
    ASSERT_NE(held.context, nullptr);
    gal_port port;
    gal_open_port(doc.globals(), held.context, 0, &port);
    gal_set_port(doc.ref(), &port);
    // The flag is set by hand together with the port, so that the document draws into the bitmap
    // context made above.
    doc->state |= gal_state_port_set;

    memory_ref data = object();
    doc.insert_object(data, 1);
    // A type the engine frames itself.
    memory_ref unknown = gal_new_embed_ref(doc.engine().get(), 40, nullptr, 0, 0, 0, 0, false);
    // The record was made without a rectangle, so its size is written into it directly, before
    // insertion puts it through layout.
    galley_record<gal_embed_rec>(unknown)->width = 10;
    galley_record<gal_embed_rec>(unknown)->height = 10;
    // The first object has moved the text by two, so offset 5 lies between c and d and the text
    // becomes a[]bc[]def.
    doc.insert_object(unknown, 5);
    // Inserting has already produced callback calls, so both logs are emptied and what follows
    // counts this one draw.
    gal_embed_log().calls.clear();
    factory->ClearLog();
    gal_draw_range(doc.ref(), nullptr, 0, -1, nullptr, nullptr, gal_draw_erase, false);

    const auto draws = gal_embed_log().of(gal_embed_draw_verb);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, gal_embed_data_block);
    EXPECT_EQ(draws[0].drawn.width, object_width);
    EXPECT_EQ(draws[0].drawn.height, object_height);
    EXPECT_EQ(draws[0].drawn.rect.bot_right.v - draws[0].drawn.rect.top_left.v, object_height);
    EXPECT_EQ(draws[0].drawn.rect.bot_right.h - draws[0].drawn.rect.top_left.h, object_width);
    rectangle rect{};
    gal_get_char_rect(doc.ref(), data, 1, &rect);
    // The left edge seen by the callback must agree with the one gal_get_char_rect reports, or
    // clicks and pixels would drift apart.
    EXPECT_EQ(draws[0].drawn.rect.top_left.h, rect.top_left.h);
    // Type 40 is framed by the default callback: four edges of its rectangle.
    EXPECT_EQ(draws[1].type, 40);
    const auto lines = gal_log_lines_starting(factory->GetLog(), "DrawPolyline");
    const auto segments = gal_log_lines_starting(factory->GetLog(), "DrawLine");
    // The frame may arrive as polylines or as single lines; one such call of either kind is enough
    // here.
    EXPECT_GE(lines.size() + segments.size(), 1u);
    // The port and its context are locals and go away before the document, which is a fixture
    // member, so the flag is cleared while they still exist.
    doc->state &= ~gal_state_port_set;
}

TEST_F(GalEmbedTextTest, HitTestingFindsTheObjectUnderAPoint)
{
    memory_ref ref = object();
    doc.insert_object(ref, 2, 9);
    rectangle rect{};
    ASSERT_EQ(gal_get_char_rect(doc.ref(), ref, 2, &rect), 1);
    const co_ordinate inside{(rect.top_left.v + rect.bot_right.v) / 2, rect.top_left.h + 3};
    // Two units from the right edge of a 30 wide object is over its second character, and the hit
    // must still name the object.
    const co_ordinate right_half{inside.v, rect.bot_right.h - 2};
    const co_ordinate outside{inside.v, 2};
    int64_t offset = -1;
    style_info format{};
    // The last argument decides whether the callback hears of the hit: this call logs one
    // gal_embed_clicked, and the two calls below pass false and leave the count at one.
    EXPECT_EQ(gal_embed_at_point(doc.ref(), &inside, &offset, &format, true), ref);
    EXPECT_EQ(offset, 2);
    // The 9 given on insertion comes back through the format that the hit test fills in.
    EXPECT_EQ(format.embed_style_refcon, 9);
    EXPECT_EQ(gal_embed_log().of(gal_embed_clicked).size(), 1u);
    EXPECT_EQ(gal_embed_at_point(doc.ref(), &right_half, &offset, nullptr, false), ref);
    EXPECT_EQ(gal_embed_at_point(doc.ref(), &outside, &offset, nullptr, false), nullptr);
    EXPECT_EQ(gal_embed_log().of(gal_embed_clicked).size(), 1u);
}

TEST_F(GalEmbedTextTest, AClickInsideTheObjectIsTrackedByItsCallback)
{
    memory_ref ref = object();
    doc.insert_object(ref, 2);
    rectangle rect{};
    const co_ordinate inside = inside_object(ref, 2, &rect);
    // With an answer of 1 the recording callback accepts the press. The answer becomes the result
    // of gal_mouse_select, and the tracking flag is set so that the following drag and release go
    // to the object too.
    gal_embed_log().mouse_answer = 1;
    gal_embed_log().calls.clear();
    EXPECT_EQ(gal_mouse_select(doc.ref(), &inside, gal_mouse_down, 0, nullptr, false), 1);
    EXPECT_NE(doc.point(0).flags & gal_select_tracking, 0);
    // The drag repeats the point of the press, so the object is told that the mouse is still.
    gal_mouse_select(doc.ref(), &inside, gal_mouse_drag, 0, nullptr, false);
    gal_mouse_select(doc.ref(), &inside, gal_mouse_up, 0, nullptr, false);
    std::vector<int64_t> mouse;
    // The filter relies on the mouse verbs being numbered in one block, from gal_embed_mouse_down
    // as the lowest to gal_embed_double_click as the highest; other verbs logged in between are
    // dropped.
    for (const int64_t verb : gal_embed_log().verbs())
        if (verb >= gal_embed_mouse_down && verb <= gal_embed_double_click)
            mouse.push_back(verb);
    EXPECT_EQ(mouse, (std::vector<int64_t>{gal_embed_mouse_down, gal_embed_mouse_still, gal_embed_mouse_up}));
    // A click outside the object's rectangle (above it on its line) is not the object's.
    const co_ordinate above{rect.top_left.v - 1, rect.top_left.h + 4};
    gal_embed_log().calls.clear();
    doc.select(0, 0);
    gal_mouse_select(doc.ref(), &above, gal_mouse_down, 0, nullptr, false);
    gal_mouse_select(doc.ref(), &above, gal_mouse_up, 0, nullptr, false);
    EXPECT_TRUE(gal_embed_log().of(gal_embed_mouse_down).empty());
}

TEST_F(GalEmbedTextTest, TheClicksModifiersAndTheObjectsOffsetReachItsCallback)
{
    // The object after text on its line: its offset is not the start of the line's segment.
    memory_ref ref = object();
    doc.insert_object(ref, 3);
    const co_ordinate inside = inside_object(ref, 3);
    gal_embed_log().mouse_answer = 1;
    struct Case {
        int16_t modifiers;
        int64_t verb; // the press's verb, 0 when the object does not take the press
    };
    // A plain press arrives as mouse down and one with gal_mod_word as a double click. With
    // gal_mod_paragraph or gal_mouse_extend the object gets no press, and the text keeps the
    // click.
    for (const Case& c : {Case{0, gal_embed_mouse_down}, Case{gal_mod_word, gal_embed_double_click},
                          Case{gal_mod_paragraph, 0}, Case{gal_mouse_extend, 0}}) {
        // The caret goes back to 0 so that each case starts from the same selection and not from
        // what the previous click left.
        doc.select(0, 0);
        gal_embed_log().calls.clear();
        gal_mouse_select(doc.ref(), &inside, gal_mouse_down, c.modifiers, nullptr, false);
        gal_mouse_select(doc.ref(), &inside, gal_mouse_up, c.modifiers, nullptr, false);
        std::vector<gal_embed_call> presses = gal_embed_log().of(gal_embed_mouse_down);
        const std::vector<gal_embed_call> doubles = gal_embed_log().of(gal_embed_double_click);
        // Both kinds of press are put in one list, so the size check below also fails if a single
        // click were reported as a mouse down and a double click.
        presses.insert(presses.end(), doubles.begin(), doubles.end());
        if (c.verb == 0) {
            EXPECT_TRUE(presses.empty()) << c.modifiers;
            continue;
        }
        ASSERT_EQ(presses.size(), 1u) << c.modifiers;
        EXPECT_EQ(presses[0].verb, c.verb) << c.modifiers;
        EXPECT_EQ(presses[0].click.modifiers, c.modifiers);
        // The offset must be 3, the object's own place in the text, on the press and again on the
        // release.
        EXPECT_EQ(presses[0].click.object_offset, 3);
        ASSERT_EQ(gal_embed_log().of(gal_embed_mouse_up).size(), 1u);
        EXPECT_EQ(gal_embed_log().of(gal_embed_mouse_up)[0].click.object_offset, 3);
    }
    EXPECT_EQ(doc->click_modifiers, 0) << "the modifiers go with the click";
}

TEST_F(GalEmbedTextTest, TheDefaultCallbackSelectsAClickedFrame)
{
    const rectangle frame{{0, 0}, {12, 20}};
    // The rectangle is v first, so this frame is 12 high and 20 wide.
    memory_ref ref = gal_new_embed_ref(doc.engine().get(), 1, &frame, 0, 0, 0, 0, false);
    // The callback is null, which leaves the object to the default callback.
    gal_insert_embed_ref(doc.ref(), ref, 2, 0, nullptr, 0, gal_draw_none);
    doc.lay_out();
    rectangle rect{};
    ASSERT_EQ(gal_get_char_rect(doc.ref(), ref, 2, &rect), 1);
    const co_ordinate inside{(rect.top_left.v + rect.bot_right.v) / 2, rect.top_left.h + 4};
    doc.select(0, 0);
    // The press returns the id of the object's format, and the selection then covers both of its
    // characters, 2 to 4.
    EXPECT_EQ(gal_mouse_select(doc.ref(), &inside, gal_mouse_down, 0, nullptr, false), doc.format_at(2)->embed_id);
    gal_mouse_select(doc.ref(), &inside, gal_mouse_up, 0, nullptr, false);
    EXPECT_EQ(doc.range(), std::make_pair(int64_t(2), int64_t(4)));
    // A data block leaves the click to the engine.
    memory_ref data = object();
    doc.insert_object(data, 0);
    // The callback is replaced in the stored format itself, so that the default callback answers
    // for this data block.
    galley_record<style_info>(doc->styles, doc.style_index_at(0))->embed_entry = gal_default_embed_callback;
    gal_get_char_rect(doc.ref(), data, 0, &rect);
    const co_ordinate on_data{(rect.top_left.v + rect.bot_right.v) / 2, rect.top_left.h + 4};
    // A result of 0 means that no object took the press.
    EXPECT_EQ(gal_mouse_select(doc.ref(), &on_data, gal_mouse_down, 0, nullptr, false), 0);
    gal_mouse_select(doc.ref(), &on_data, gal_mouse_up, 0, nullptr, false);
}

TEST_F(GalEmbedTextTest, CopyAndPasteShareTheRecordAndDuplicateItWhenAsked)
{
    memory_ref shared = object("one");
    // This flag makes the difference between the two objects: copying duplicates this record,
    // while the other one is only counted once more.
    memory_ref copied = object("two", gal_embed_copy_record);
    doc.insert_object(shared, 1);
    doc.insert_object(copied, 5);
    ASSERT_EQ(text(), u"a[]bc[]def");
    const int64_t shared_id = doc.format_at(1)->embed_id;

    // The range 0 to 8 takes both objects whole and ends after d, so the copy lacks ef.
    PairList ranges(doc.engine().get(), {{0, 8}});
    OwnedDocument copy(gal_copy(doc.ref(), nullptr, ranges.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(text_of(copy.get()), u"a[]bc[]d");
    // The formats of the document and of its copy now hold the same record, which makes two uses.
    EXPECT_EQ(doc.object(shared)->use_count, 2);
    // A record that asks for it is duplicated with its data (verb 13), the copy's own.
    const style_info* copied_format = galley_record<style_info>(copy->styles, gal_find_run(copy->style_runs, 5, nullptr)->index);
    memory_ref duplicate = gal_format_embed(copied_format);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_NE(duplicate, copied);
    // The copy holds its own duplicate, so the original is still used once and the data blocks
    // differ as well.
    EXPECT_EQ(doc.object(copied)->use_count, 1);
    EXPECT_NE(doc.object(duplicate)->data, doc.object(copied)->data);
    EXPECT_EQ(gal_embed_log().of(gal_embed_copy_data).size(), 1u);
    // The copy's formats have ids of the copy.
    const style_info* copy_format = galley_record<style_info>(copy->styles, gal_find_run(copy->style_runs, 1, nullptr)->index);
    EXPECT_EQ(gal_format_embed(copy_format), shared);
    // Ids are handed out per document, and two objects were copied, so the counter of the copy
    // stands at 2.
    EXPECT_EQ(copy->embed_id_counter, 2);
    EXPECT_NE(copy_format->embed_id, copied_format->embed_id);
    (void)shared_id;

    EmbedDocument other(u"xy");
    gal_paste_doc(other.ref(), copy.get(), 1, 0, gal_draw_none);
    EXPECT_EQ(other.text(), u"xa[]bc[]dy");
    EXPECT_EQ(gal_format_embed(other.format_at(2)), shared);
    // The pasted format is the third holder, after the document and the copy.
    EXPECT_EQ(doc.object(shared)->use_count, 3);
    EXPECT_EQ(gal_count_embeds(other.ref(), nullptr), 2);
}

TEST_F(GalEmbedTextTest, DeletingTheCharactersFreesTheObjectWithItsLastFormat)
{
    memory_ref ref = object();
    doc.insert_object(ref, 2);
    // The record and its data block go.
    const int64_t before = doc.engine().live_refs() - 2;
    gal_embed_log().calls.clear();
    const gal_select_pair pair{2, 4};
    gal_delete(doc.ref(), &pair, gal_draw_none);
    EXPECT_EQ(text(), u"abcdef");
    // The format stays while it is the typing format; moving the caret lets it go.
    doc.select(0, 0);
    // Deleting the characters is not enough to drop the format. This pass releases it once the
    // caret has moved, and the object's data is then disposed once, not once per character.
    gal_tidy_runs(doc.rec(), true, false);
    EXPECT_EQ(gal_embed_log().of(gal_embed_dispose_data).size(), 1u);
    EXPECT_EQ(doc.engine().live_refs(), before);
}

TEST_F(GalEmbedTextTest, DisposingTheDocumentFreesItsObjects)
{
    const int64_t before = doc.engine().live_refs();
    {
        OwnedDocument other(gal_new_default(doc.globals()));
        gal_insert(other.get(), u"ab", 2, 0, gal_insert_data, 0, gal_draw_none);
        // The fixture's helper makes the object, but the document it is inserted into releases it:
        // when the inner scope ends, the count is back to its value before the scope.
        memory_ref ref = doc.data_object(10, 10, 2);
        gal_insert_embed_ref(other.get(), ref, 1, 0, nullptr, 0, gal_draw_none);
        EXPECT_EQ(text_of(other.get()), u"a[]b");
    }
    EXPECT_EQ(doc.engine().live_refs(), before);
}

TEST_F(GalEmbedTextTest, ChangingTheBoundsOnlyWhenTheyChange)
{
    memory_ref ref = object();
    doc.insert_object(ref, 2);
    const co_ordinate size{200, 400};
    SVScopedGraphicsFactory factory;
    GalleyHeldContext held;
    held.context = gal_make_bitmap_context(&size);
    gal_port port;
    gal_open_port(doc.globals(), held.context, 0, &port);
    gal_set_port(doc.ref(), &port);
    // With a port attached a redraw would reach the callback, which gives the empty log after the
    // unchanged bounds its meaning.
    doc->state |= gal_state_port_set;
    gal_embed_log().calls.clear();

    const rectangle same{{0, 0}, {object_height, object_width}};
    const int64_t descent = object_descent;
    // Width, height and descent all equal the present ones, so there is nothing to change and
    // nothing is drawn.
    gal_set_embed_bounds(doc.ref(), ref, 2, &same, &descent, gal_draw_choose);
    EXPECT_TRUE(gal_embed_log().of(gal_embed_draw_verb).empty());

    const rectangle bigger{{0, 0}, {40, 50}};
    const int64_t deeper = 8;
    gal_embed_log().calls.clear();
    // Offset 3 is the object's second character and serves as well as its first.
    gal_set_embed_bounds(doc.ref(), ref, 3, &bigger, &deeper, gal_draw_choose);
    EXPECT_EQ(doc.object(ref)->width, 50);
    EXPECT_EQ(doc.object(ref)->height, 40);
    EXPECT_EQ(doc.object(ref)->descent, 8);
    EXPECT_EQ(doc.format_at(2)->descent, 8);
    // The new ascent is 40 - 8 = 32, without the extra unit that measuring adds. The layout
    // further down adds the side extras, which makes the width 50 + 2 = 52.
    EXPECT_EQ(doc.format_at(2)->ascent, 32);
    EXPECT_FALSE(gal_embed_log().of(gal_embed_draw_verb).empty());
    doc->state &= ~gal_state_port_set;
    doc.lay_out();
    rectangle a{};
    rectangle b{};
    gal_char_rect(doc.ref(), 2, false, false, &a);
    gal_char_rect(doc.ref(), 3, false, false, &b);
    EXPECT_EQ(b.bot_right.h - a.top_left.h, 52);
}

TEST_F(GalEmbedTextTest, FindingObjectsByNumberRefconIdAndIndex)
{
    memory_ref first = object("1", 0, 100);
    memory_ref second = object("2", 0, 200);
    // Each object has two numbers: 100 and 200 are stored with the records, 0x11 and 0x22 with the
    // styles, and the searches below tell them apart.
    doc.insert_object(first, 1, 0x11);
    doc.insert_object(second, 5, 0x22);
    ASSERT_EQ(text(), u"a[]bc[]def");
    EXPECT_EQ(gal_count_embeds(doc.ref(), nullptr), 2);
    const gal_select_pair part{0, 3};
    EXPECT_EQ(gal_count_embeds(doc.ref(), &part), 1);

    int64_t offset = -1;
    style_info format{};
    // Objects are numbered from 1 in text order, so 2 is the one at offset 5, and number 3 gives
    // null. The format filled in here is used again further down for the index and id lookups.
    EXPECT_EQ(gal_get_embed_ref(doc.ref(), nullptr, 2, &offset, &format), second);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(gal_get_embed_ref(doc.ref(), nullptr, 3, &offset, nullptr), nullptr);
    // An insertion point names the object at the caret, or the one just before it.
    doc.select(3, 3);
    EXPECT_EQ(gal_get_embed_ref(doc.ref(), nullptr, 1, &offset, nullptr), first);
    EXPECT_EQ(offset, 1);

    int64_t at = 0;
    // The offset goes in as the start of the search and comes out as the place of the match; the
    // last argument masks the bits that are compared.
    EXPECT_EQ(gal_find_embed_ref(doc.ref(), &at, 0x22, 0xFF), second);
    EXPECT_EQ(at, 5);
    EXPECT_EQ(doc.object(second)->style_refcon, 0x22);
    // The search runs forward only, so from 6 the object at 1 with 0x11 is no longer found.
    at = 6;
    EXPECT_EQ(gal_find_embed_ref(doc.ref(), &at, 0x11, 0xFF), nullptr);
    at = 0;
    // A mask of 0 compares no bits, so the first object from the offset on matches.
    EXPECT_EQ(gal_find_embed_ref(doc.ref(), &at, 0, 0), first);

    EXPECT_EQ(gal_embed_index(doc.ref(), &format), 2);
    EXPECT_EQ(gal_embed_by_id(doc.ref(), format.embed_id), second);
    EXPECT_EQ(gal_embed_by_refcon(doc.ref(), 100), first);
    EXPECT_EQ(gal_embed_by_refcon(doc.ref(), 5), nullptr);

    rectangle rect{};
    int16_t descent = 0;
    co_ordinate drawing{};
    EXPECT_EQ(gal_embed_info(doc.ref(), 1, &part, &rect, &descent, &drawing), 1);
    EXPECT_EQ(descent, object_descent);
    // The text has two objects, so number 5 gives -1.
    EXPECT_EQ(gal_embed_info(doc.ref(), 5, nullptr, &rect, nullptr, nullptr), -1);
}

TEST_F(GalEmbedTextTest, SharingReusesTheRecordOfAnEqualObject)
{
    memory_ref first = object("same", gal_embed_share, 3);
    doc.insert_object(first, 0);
    // Bytes, flags and refcon equal those of the first object, which is what lets the insertion
    // use the existing record.
    memory_ref second = object("same", gal_embed_share, 3);
    // The count is taken with the second record still alive, so a lower count after the insertion
    // shows that the duplicate was released. From then on the object must be reached through the
    // first reference.
    const int64_t live = doc.engine().live_refs();
    doc.insert_object(second, 2);
    EXPECT_EQ(text(), u"[][]abcdef");
    EXPECT_EQ(gal_format_embed(doc.format_at(2)), first);
    EXPECT_LT(doc.engine().live_refs(), live);
    // Two objects stand in the text, yet the record has one use; uses do not follow the number of
    // appearances.
    EXPECT_EQ(doc.object(first)->use_count, 1);
    EXPECT_EQ(gal_count_embeds(doc.ref(), nullptr), 2);
}

TEST_F(GalEmbedTextTest, ApplyingAnObjectFormatOverCharacters)
{
    memory_ref ref = object();
    // The range covers the three characters bcd, which become one object without any being
    // inserted or removed.
    const gal_select_pair range{1, 4};
    gal_set_embed_style(doc.ref(), &range, ref, 0, gal_recording_embed_callback, 0, gal_draw_none);
    doc.lay_out();
    const style_info* format = doc.format_at(1);
    EXPECT_EQ(gal_format_embed(format), ref);
    EXPECT_EQ(format->char_bytes, 2);
    EXPECT_NE(format->class_bits & 0x400000, 0);
    // This procedure takes the object out of a format when text is inserted; the mask test below
    // calls it directly for the same effect.
    EXPECT_EQ(format->procs.insert_proc, gal_embed_clear_insert_proc);
    EXPECT_EQ(gal_count_embeds(doc.ref(), nullptr), 1);
    rectangle a{};
    rectangle c{};
    gal_char_rect(doc.ref(), 1, false, false, &a);
    gal_char_rect(doc.ref(), 3, false, false, &c);
    // The 32 units are now spread over three characters, so they are measured from the left of the
    // first to the right of the third.
    EXPECT_EQ(c.bot_right.h - a.top_left.h, object_width + 2);
}

TEST_F(GalEmbedTextTest, TextLikeObjectsAreAsWideAsTheirLabel)
{
    memory_ref ref = gal_new_embed_ref(doc.engine().get(), 11, nullptr, 0, 0, 0, 0, false);
    const std::u16string label = u"Note";
    // The label is UTF-16, four characters in eight bytes, and has to be in the record before
    // insertion, because the object's width is computed from it.
    std::memcpy(galley_record<gal_embed_rec>(ref)->label_area, label.data(), label.size() * 2);
    doc.insert_object(ref, 0);
    // Four characters of the fixed measurer and the left and right extras.
    EXPECT_EQ(doc.object(ref)->width, 29);
    rectangle a{};
    rectangle b{};
    gal_char_rect(doc.ref(), 0, false, false, &a);
    gal_char_rect(doc.ref(), 1, false, false, &b);
    // The characters span 29 + 2 = 31, the same margin that makes a 30 wide data block take 32.
    EXPECT_EQ(b.bot_right.h - a.top_left.h, 31);
    // A label object keeps the text classes of its characters and sizes with its line.
    EXPECT_EQ(doc.format_at(0)->procs.char_info, doc.globals()->default_style.procs.char_info);
    EXPECT_NE(doc.object(ref)->type_flags & gal_embed_line_sized, 0);
}

TEST_F(GalEmbedTextTest, TheObjectMaskCoversWhatClearingTheObjectChangesAndNothingOfThePlainFormat)
{
    doc.insert_object(object(), 2);
    // The format is copied by value, since the change at the end of the test replaces the
    // document's format while the old point size is still needed for comparison.
    const style_info made = *doc.format_at(2);
    style_info cleared = made;
    ASSERT_NE(gal_embed_clear_insert_proc(doc.rec(), &cleared), 0);
    style_info mask{};
    gal_embed_object_mask(&mask);
    const auto* before = reinterpret_cast<const uint16_t*>(&made);
    const auto* after = reinterpret_cast<const uint16_t*>(&cleared);
    const auto* selected = reinterpret_cast<const uint16_t*>(&mask);
    // The formats are compared in units of 16 bits. The check goes one way: a unit that clearing
    // changes must be in the mask, while the mask may select units that happen not to change.
    for (size_t unit = 0; unit < gal_style_format_bytes / 2; ++unit) {
        if (before[unit] != after[unit]) {
            EXPECT_NE(selected[unit], 0) << "unit " << unit << " changes outside the mask";
        }
    }
    // The plain format's own fields stay out of it.
    EXPECT_EQ(mask.font_index, 0);
    EXPECT_EQ(mask.point, 0);
    EXPECT_EQ(mask.ascent, 0);
    EXPECT_EQ(mask.descent, 0);
    for (int slot = 0; slot < gal_style_slot_count; ++slot) {
        // Slot 21 is the one style slot that the mask may select; any other would let clearing an
        // object overwrite plain styling.
        if (slot != 21) {
            EXPECT_EQ(mask.styles[slot], 0) << "slot " << slot;
        }
    }
    // A masked change with the cleared format over the object's characters leaves plain text.
    const gal_select_pair pair{2, 4};
    gal_set_style_info(doc.ref(), &pair, &cleared, &mask, gal_draw_none);
    EXPECT_EQ(gal_format_embed(doc.format_at(2)), nullptr);
    EXPECT_EQ(doc.format_at(2)->point, made.point);
}

TEST_F(GalEmbedTextTest, TheObjectQueriesOfEveryRangeFindWhatAScanOfTheCharactersFinds)
{
    // Many runs between the objects: every other pair of characters is bold, and two objects
    // lie side by side.
    EmbedDocument many(u"abcdefghijklmnopqrstuvwxyzABCD", 1000);
    for (int64_t at = 0; at < 30; at += 4) {
        style_info bold = many.plain_style();
        style_info mask;
        // The mask is filled with zeros first, so that the change touches slot 0 alone and leaves
        // the rest of the format as it was.
        gal_fill_style_info(&mask, 0);
        bold.styles[0] = -1;
        mask.styles[0] = -1;
        const gal_select_pair pair{at, at + 2};
        gal_set_style_info(many.ref(), &pair, &bold, &mask, gal_draw_none);
    }
    // The offsets ascend and already include the earlier objects. The object at 9 ends at 11,
    // where the next one begins, so these two are the neighbours.
    for (const int64_t at : {1, 9, 11, 20, 33})
        many.insert_object(many.data_object(object_width, object_height, object_descent), at);
    const std::u16string shown = many.text();
    ASSERT_EQ(shown, u"a[]bcdefg[][]hijklmn[]opqrstuvwxy[]zABCD");
    const auto size = static_cast<int64_t>(shown.size());
    // The plain road: the objects are where the text shows their first character.
    std::vector<int64_t> starts;
    for (int64_t at = 0; at < size; ++at) {
        if (shown[static_cast<std::size_t>(at)] == u'[')
            starts.push_back(at);
    }
    // Without this many runs the scan below would not exercise searching across run boundaries.
    ASSERT_GT(many->style_runs ? gal_get_memory_size(many->style_runs) : 0, 20);
    for (int64_t start = 0; start <= size; ++start) {
        for (int64_t end = start; end <= size; ++end) {
            // An object is in a range its two characters overlap.
            std::vector<int64_t> inside;
            for (const int64_t object : starts) {
                // An object at 9 covers 9 to 11. The range 10 to 11 touches its second character
                // and includes it, while 11 to 12 does not. An empty range at 10 lies between its
                // characters and counts as inside.
                if (object + 2 > start && object < end)
                    inside.push_back(object);
            }
            const gal_select_pair pair{start, end};
            // The count is compared for nonempty ranges only; the search below is checked for
            // empty ones too.
            if (end > start) {
                EXPECT_EQ(gal_count_embeds(many.ref(), &pair), static_cast<int64_t>(inside.size()))
                    << start << ".." << end;
            }
            for (int64_t from = start; from <= end; ++from) {
                // The object must start at or after from. In the range 9 to 13 with from at 10,
                // the object at 9 is passed over and the one at 11 is expected.
                const auto first = std::find_if(inside.begin(), inside.end(), [&](int64_t at) { return at >= from; });
                int64_t offset = -1;
                const memory_ref found = gal_first_embed_ref(many.ref(), &pair, from, &offset, nullptr);
                EXPECT_EQ(found != nullptr, first != inside.end()) << start << ".." << end << " from " << from;
                EXPECT_EQ(offset, first != inside.end() ? *first : -1) << start << ".." << end << " from " << from;
                if (found) {
                    EXPECT_EQ(found, gal_format_embed(many.format_at(offset)));
                }
            }
        }
        int64_t at = start;
        // This search, unlike the one above, also accepts an object that the start falls into:
        // from 10 it finds the object at 9 and moves the offset back to it.
        const auto next = std::find_if(starts.begin(), starts.end(), [&](int64_t object) { return object + 2 > start; });
        const memory_ref found = gal_find_embed_ref(many.ref(), &at, 0, 0);
        EXPECT_EQ(found != nullptr, next != starts.end()) << start;
        if (found) {
            EXPECT_EQ(at, *next) << start;
        }
    }
}

} // namespace
