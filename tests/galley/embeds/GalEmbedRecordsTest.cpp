/*
 * Checks embedded-object records down at the memory level: what creation fills in by type, how
 * borders and labels are worked out, which blocks disposal frees, and which points drawing leaves
 * in a recording list. Objects are built with gal_new_embed_ref on the engine's memory manager,
 * inspected through the record behind the reference, and released with gal_dispose_embed_ref. The
 * ownership tests compare live_refs before and after, so whatever is allocated between the two
 * readings must be freed there too. The drawing tests begin a shape recording, draw, end it, and
 * read the resulting list before disposing of it.
 */
#include "galley/embeds/GalEmbedFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class GalEmbedRecordsTest : public ::testing::Test {
protected:
    memory_manager* manager() { return engine.get(); }
    const gal_embed_rec* record(memory_ref ref) { return galley_record<gal_embed_rec>(ref); }

    // Google Test builds a new fixture for each test, so reference counts and leftovers from one
    // test don't reach the next.
    GalleyTestEngine engine;
};

TEST_F(GalEmbedRecordsTest, DescentSpecIsAPercentageOrAnAmount)
{
    // The spec carries 16 fraction bits: 0x150000 / 0x10000 is 21. A positive spec is a percentage
    // of the height, so height 50 gives 50 * 21 / 100 = 10.5, stored as 11. A negative one is an
    // amount, so -0x50000 gives 5.
    const struct {
        int64_t height;
        int64_t spec;
        int64_t descent;
    } cases[] = {
        {100, 0x150000, 21},  // 21 percent
        {100, -0x50000, 5},   // 5 units
        {10, 0x150000, 2},    // 2.1 rounds down
        {50, 0x150000, 11},   // 10.5 rounds away from zero
        {100, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gal_embed_descent(c.height, c.spec), c.descent) << c.height << " " << c.spec;

    // A rectangle type takes its size from the data and the descent from the spec.
    const rectangle frame{{0, 0}, {100, 40}};
    // Rectangles list top and left, then bottom and right, so this frame is 100 high and 40 wide.
    // The data size can be 0 because this type reads a rectangle from the pointer.
    memory_ref ref = gal_new_embed_ref(manager(), 0, &frame, 0, 0, gal_embed_app_descent, 7, false);
    EXPECT_EQ(record(ref)->width, 40);
    EXPECT_EQ(record(ref)->height, 100);
    EXPECT_EQ(record(ref)->descent, 21);
    EXPECT_EQ(record(ref)->refcon, 7);
    EXPECT_EQ(record(ref)->record_version, 13);
    // Without a border, each of the four extras is 1, the base that the border test adds to.
    for (const int16_t extra : record(ref)->extras)
        EXPECT_EQ(extra, 1);
    gal_dispose_embed_ref(ref);
}

TEST_F(GalEmbedRecordsTest, CreationByType)
{
    const rectangle frame{{0, 0}, {8, 8}};
    memory_ref corner = gal_new_embed_ref(manager(), 2, &frame, 0, 0, 0, 0, false);
    EXPECT_EQ(record(corner)->data_value, 16);

    // The last argument decides this case: passing true gives the record a use count of 1 and sets
    // the keep flag.
    memory_ref kept = gal_new_embed_ref(manager(), 4, nullptr, 0, 0, 0, 0, true);
    EXPECT_EQ(record(kept)->use_count, 1);
    EXPECT_NE(record(kept)->type_flags & gal_embed_keep, 0);

    memory_ref label = gal_new_embed_ref(manager(), 11, nullptr, 0, 0, 0, 0, false);
    EXPECT_NE(record(label)->type_flags & gal_embed_line_sized, 0);

    const std::string bytes = "abcdef";
    memory_ref data = gal_new_embed_ref(manager(), gal_embed_data_block, bytes.data(), 6, 0, 0, 0, false);
    ASSERT_NE(record(data)->data, nullptr);
    EXPECT_EQ(std::string(galley_record<char>(record(data)->data), 6), bytes);
    // Raw bytes say nothing about dimensions, so the width stays 0 until a caller sets it.
    EXPECT_EQ(record(data)->width, 0);

    struct {
        memory_ref ref;
        int64_t value;
        int16_t shorts[2];
        int32_t pad0;
        rectangle frame;
    } picture{gal_alloc_memory(manager(), 1, 4, 0, true), 9, {1, 2}, 0, {}};
    // The picture's frame is empty, so the object falls back to 32 by 32. It holds the very
    // reference passed in, not a copy, which is why the test never disposes of picture.ref
    // separately.
    memory_ref empty_frame = gal_new_embed_ref(manager(), 9, &picture, 0, 0, 0, 0, false);
    EXPECT_EQ(record(empty_frame)->width, 32);
    EXPECT_EQ(record(empty_frame)->height, 32);
    EXPECT_EQ(record(empty_frame)->data, picture.ref);

    for (memory_ref ref : {corner, kept, label, data, empty_frame})
        gal_dispose_embed_ref(ref);
}

TEST_F(GalEmbedRecordsTest, TypeLabels)
{
    // The input mixes a type number with flag bits. Type 9 alone is labelled Meta, but the same
    // type with gal_embed_obj_label set becomes Obj. A null label is a different answer from Unkn:
    // 0, 12 and 32 have no label at all.
    const struct {
        int64_t type_flags;
        const char16_t* label;
    } cases[] = {
        {40, u"Unkn"},
        {1024, u"Unkn"},
        {3, u"Unkn"},
        {7, u"Obj"},
        {36, u"Obj"},
        {9, u"Meta"},
        {9 | gal_embed_obj_label, u"Obj"},
        {15, u"Meta"},
        {16, u"bmp"},
        {17, u"ddbmp"},
        {23, u"Unkn"},
        {0, nullptr},
        {12, nullptr},
        {32, nullptr},
    };
    for (const auto& c : cases) {
        const char16_t* label = gal_embed_type_label(c.type_flags);
        // Null is handled apart, since building a u16string from a null pointer is undefined. For
        // the same reason the other branch uses ASSERT_NE, which leaves the test before the string
        // is built.
        if (!c.label) {
            EXPECT_EQ(label, nullptr) << c.type_flags;
        } else {
            ASSERT_NE(label, nullptr) << c.type_flags;
            EXPECT_EQ(std::u16string(label), std::u16string(c.label)) << c.type_flags;
        }
    }
}

TEST_F(GalEmbedRecordsTest, BordersWidenTheExtras)
{
    // Kind 1 widens all four extras, kinds 2 to 5 widen one each in index order, and kind 0 none.
    // A widened side is the base 1 plus the pen of 2, giving 3. Sub-kind 4 adds another 2 at
    // indexes 1 and 3, giving 5. Sub-kind 1 stores a pen of 8, yet the extras still grow by only
    // 2.
    const struct {
        int64_t kind;
        int64_t sub_kind;
        int16_t extras[4];
        int16_t pen;
    } cases[] = {
        {1, 0, {3, 3, 3, 3}, 2},
        {1, 4, {3, 5, 3, 5}, 2},
        {1, 1, {3, 3, 3, 3}, 8},
        {2, 0, {3, 1, 1, 1}, 2},
        {3, 0, {1, 3, 1, 1}, 2},
        {4, 0, {1, 1, 3, 1}, 2},
        {5, 0, {1, 1, 1, 3}, 2},
        {0, 0, {1, 1, 1, 1}, 2},
    };
    for (const auto& c : cases) {
        memory_ref ref = gal_new_embed_ref(manager(), 4, nullptr, 0, 0, 0, 0, false);
        const int64_t value = 77;
        gal_set_embed_border(ref, c.kind, c.sub_kind, &value, 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(record(ref)->extras[i], c.extras[i]) << c.kind << " " << c.sub_kind << " " << i;
        gal_embed_border border{};
        // The border is copied into a typed local, so its fields can be read without casting the
        // record's storage.
        std::memcpy(&border, record(ref)->border, sizeof(border));
        EXPECT_EQ(border.kind, c.kind);
        EXPECT_EQ(border.pen_size, c.pen);
        EXPECT_EQ(border.value, 77);
        gal_dispose_embed_ref(ref);
    }
}

TEST_F(GalEmbedRecordsTest, DisposingFreesDataSecondDataAndTheChain)
{
    const int64_t before = engine.live_refs();
    const std::string bytes = "xyz";
    memory_ref head = gal_new_embed_ref(manager(), gal_embed_data_block, bytes.data(), 3, 0, 0, 0, false);
    memory_ref second = gal_new_embed_ref(manager(), gal_embed_data_block, bytes.data(), 3, 0, 0, 0, false);
    memory_ref third = gal_new_embed_ref(manager(), 13, nullptr, 0, 0, 0, 0, false);
    // Type 13 was created without data, so a block is attached by hand to show that disposal frees
    // it for this type as well.
    galley_record<gal_embed_rec>(third)->data = gal_alloc_memory(manager(), 1, 8, 0, true);
    galley_record<gal_embed_rec>(head)->second_data = gal_alloc_memory(manager(), 1, 8, 0, true);
    galley_record<gal_embed_rec>(head)->next_object = second;
    galley_record<gal_embed_rec>(second)->next_object = third;
    // One call must release seven references: the three records, a data block for each, and the
    // head's second data. Any link left behind would keep live_refs above its starting value.
    gal_dispose_embed_ref(head);
    EXPECT_EQ(engine.live_refs(), before);
}

TEST_F(GalEmbedRecordsTest, AChainThatLoopsIsCutAndPlainValuesAreNeverFreed)
{
    const int64_t before = engine.live_refs();
    memory_ref head = gal_new_embed_ref(manager(), 4, nullptr, 0, 0, 0, 0, false);
    memory_ref second = gal_new_embed_ref(manager(), 4, nullptr, 0, 0, 0, 0, false);
    galley_record<gal_embed_rec>(head)->next_object = second;
    // Closes the loop: head leads to second and second back to head. Disposal has to stop there,
    // or it would follow the chain into a record it has already freed.
    galley_record<gal_embed_rec>(second)->next_object = head;
    // Types 7 and 23 keep a plain value in their data field.
    memory_ref value = gal_new_embed_ref(manager(), 7, reinterpret_cast<const void*>(intptr_t(0x1234)), 0, 0, 0, 0, false);
    memory_ref other = gal_new_embed_ref(manager(), 23, reinterpret_cast<const void*>(intptr_t(0x5678)), 0, 0, 0, 0, false);
    // The number comes back unchanged from the data field. Disposal must therefore go by type,
    // since freeing 0x1234 as a memory reference would touch memory that was never allocated.
    EXPECT_EQ(reinterpret_cast<intptr_t>(galley_record<gal_embed_rec>(value)->data), 0x1234);
    gal_dispose_embed_ref(head);
    gal_dispose_embed_ref(value);
    gal_dispose_embed_ref(other);
    EXPECT_EQ(engine.live_refs(), before);
}

TEST_F(GalEmbedRecordsTest, CopyingDataGivesTheCopyItsOwnBlocksAndChain)
{
    const std::string bytes = "copy";
    memory_ref head = gal_new_embed_ref(manager(), gal_embed_data_block, bytes.data(), 4, 0, 0, 0, false);
    memory_ref next = gal_new_embed_ref(manager(), gal_embed_data_block, bytes.data(), 4, 0, 0, 0, false);
    galley_record<gal_embed_rec>(head)->next_object = next;
    memory_ref copy = gal_duplicate_memory(head);
    gal_embed_rec* record = galley_record<gal_embed_rec>(copy);
    // Duplicating the head copies just that one block, so the copy-data verb is what gives the
    // copy its own data and chain. It is sent straight to the default callback, with a null
    // document.
    gal_default_embed_callback(nullptr, record, gal_embed_data_block, gal_embed_copy_data, 0, 0, 0);
    EXPECT_NE(record->data, galley_record<gal_embed_rec>(head)->data);
    EXPECT_NE(record->next_object, next);
    EXPECT_EQ(std::string(galley_record<char>(record->data), 4), bytes);
    const int64_t before = engine.live_refs();
    gal_dispose_embed_ref(copy);
    // The four references are the copy, its data, its next object and that object's data. Had the
    // copy still shared blocks with the original, disposing of head below would free them twice.
    EXPECT_EQ(engine.live_refs(), before - 4);
    gal_dispose_embed_ref(head);
}

TEST_F(GalEmbedRecordsTest, ShapeRecordingPacksTheSizeAndCountsPoints)
{
    GalleyTestDocument doc;
    // Drawing goes to the current port, the document's own when none is current.
    gal_port& port = doc.globals()->current_port ? *doc.globals()->current_port : doc->port;
    const rectangle rect{{10, 20}, {40, 120}};
    // From here until the matching end call, port.shape_recording is set and drawing on this port
    // adds points to it. The rectangle supplies the recorded size: 120 - 20 = 100 wide and 40 - 10
    // = 30 high.
    gal_begin_shape_recording(manager(), &rect, &port);
    ASSERT_NE(port.shape_recording, nullptr);
    const rectangle frame{{0, 0}, {5, 5}};
    gal_port_frame_rect(doc.rec(), &frame);
    const co_ordinate a{1, 2};
    const co_ordinate b{3, 4};
    gal_port_segment(doc.rec(), &a, &b);
    memory_ref list = gal_end_shape_recording(&port);
    EXPECT_EQ(port.shape_recording, nullptr);
    int64_t width = 0;
    int64_t height = 0;
    gal_recording_size(list, &width, &height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 30);
    // The list starts with an 8-byte header of four 16-bit units. The last of these, index 3, is
    // the point count, and the points follow directly.
    const auto* units = galley_record<int16_t>(list);
    EXPECT_EQ(units[3], 10); // four edges and one segment, two points each
    EXPECT_EQ(gal_get_byte_size(list), 8 + 10 * int64_t(sizeof(co_ordinate)));
    gal_dispose_memory(list);
}

TEST_F(GalEmbedRecordsTest, PixelMapRowsAreWholeLongWords)
{
    // Rows are rounded up to 32 bits. At depth 1, width 32 fits one long word of 4 bytes, while 33
    // needs two, so 8. At depth 8, width 10 takes 80 bits, which is three long words or 12 bytes.
    const struct {
        int64_t depth;
        int64_t width;
        int64_t row_bytes;
    } cases[] = {{1, 1, 4}, {1, 32, 4}, {1, 33, 8}, {8, 10, 12}, {32, 3, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(gal_pixel_map_row_bytes(c.depth, c.width), c.row_bytes) << c.depth << " " << c.width;

    // Allocated with size 0, because gal_new_pixel_map sizes the block itself: the header plus two
    // rows of 12 bytes.
    memory_ref map = gal_alloc_memory(manager(), 1, 0, 0, true);
    const rectangle rect{{0, 0}, {2, 10}};
    gal_port port{};
    port.h_resolution = 72;
    port.v_resolution = 72;
    gal_new_pixel_map(&port, &rect, 8, nullptr, 5, 0xAB, map);
    EXPECT_EQ(gal_get_byte_size(map), gal_pixel_map_header_bytes + 2 * 12);
    const auto* bytes = galley_record<uint8_t>(map);
    EXPECT_EQ(bytes[gal_pixel_map_header_bytes], 0xAB);
    // Offset 23 is the last of the 24 pixel bytes. It lies in the second row's padding, so the
    // fill covers whole rows and not just the 10 visible pixels.
    EXPECT_EQ(bytes[gal_pixel_map_header_bytes + 23], 0xAB);
    // A type-5 object copies the header and its pixels.
    memory_ref object = gal_new_embed_ref(manager(), 5, bytes, 0, 0, 0, 0, false);
    EXPECT_EQ(record(object)->width, 10);
    EXPECT_EQ(record(object)->height, 2);
    EXPECT_EQ(gal_get_byte_size(record(object)->data), gal_get_byte_size(map));
    gal_dispose_embed_ref(object);
    gal_dispose_memory(map);
}

// The points a recording list holds after its header.
std::vector<co_ordinate> recorded_points(memory_ref list)
{
    const int64_t count = galley_record<int16_t>(list)[3];
    std::vector<co_ordinate> out(static_cast<size_t>(count));
    // Copies the points out, so the vector stays usable after the list is disposed of.
    std::memcpy(out.data(), galley_record<uint8_t>(list) + 8, size_t(count) * sizeof(co_ordinate));
    return out;
}

TEST_F(GalEmbedRecordsTest, PolygonsAndShapeListsDrawIntoTheShapeRecording)
{
    GalleyTestDocument doc;
    gal_port& port = doc.globals()->current_port ? *doc.globals()->current_port : doc->port;
    const rectangle rect{{100, 200}, {120, 220}};

    // A polygon of three points in a 10 x 10 space, placed in a 20 x 20 rectangle.
    struct {
        gal_polygon_header header;
        co_ordinate points[3];
    } polygon{{10, 10, 0, 3}, {{0, 0}, {0, 10}, {10, 10}}};
    // The reference goes to the object created next, and the test disposes only of that object.
    memory_ref polygon_ref = gal_new_memory_from(manager(), &polygon, 1, sizeof(polygon));
    memory_ref shaped = gal_new_embed_ref(manager(), 6, polygon_ref, 0, 0, 0, 0, false);
    EXPECT_EQ(record(shaped)->width, 10);
    gal_embed_draw place{rect, 20, 20, 0};
    // Without a recording a polygon draws nothing.
    gal_default_embed_callback(doc.rec(), galley_record<gal_embed_rec>(shaped), 6, gal_embed_draw_verb, 0,
        reinterpret_cast<intptr_t>(&place), 0);
    gal_begin_shape_recording(manager(), &rect, &port);
    gal_default_embed_callback(doc.rec(), galley_record<gal_embed_rec>(shaped), 6, gal_embed_draw_verb, 0,
        reinterpret_cast<intptr_t>(&place), 0);
    memory_ref list = gal_end_shape_recording(&port);
    const std::vector<co_ordinate> lines = recorded_points(list);
    // Three points make an open path of two segments, and each segment records both its ends,
    // hence 4. The polygon's 10 units map onto 20, so the second point, h 10, lands at 200 + 10 *
    // 20 / 10 = 220, and the third, v 10, at 100 + 20 = 120.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].v, 100);
    EXPECT_EQ(lines[0].h, 200);
    EXPECT_EQ(lines[1].h, 220);
    EXPECT_EQ(lines[3].v, 120);
    gal_dispose_memory(list);
    gal_dispose_embed_ref(shaped);

    // A shape list: a frame whose right edge is the object's, and a line.
    struct {
        gal_shape_list_header header;
        gal_shape_header frame;
        gal_shape_header line;
    } shapes{{10, 10, {0, 0}, 2, {}}, {0, 0x1000, 0, 0, 56, {{0, 0}, {5, 5}}}, {5, 0, 0, 0, 56, {{0, 0}, {10, 10}}}};
    memory_ref shapes_ref = gal_new_memory_from(manager(), &shapes, 1, sizeof(shapes));
    memory_ref listed = gal_new_embed_ref(manager(), 10, shapes_ref, 0, 0, 0, 0, false);
    gal_begin_shape_recording(manager(), &rect, &port);
    gal_default_embed_callback(doc.rec(), galley_record<gal_embed_rec>(listed), 10, gal_embed_draw_verb, 0,
        reinterpret_cast<intptr_t>(&place), 0);
    list = gal_end_shape_recording(&port);
    const std::vector<co_ordinate> drawn = recorded_points(list);
    // The frame gives four edges of two points and the line adds two more, in list order, so the
    // line's end is the last entry, index 9.
    ASSERT_EQ(drawn.size(), 10u);
    // Scaling the frame's own right edge of 5 would give 210. The 220 shows that the object's edge
    // was used instead, while the bottom is still scaled: 100 + 5 * 20 / 10 = 110.
    EXPECT_EQ(drawn[1].h, 220);   // the frame's right edge
    EXPECT_EQ(drawn[3].v, 110);   // its bottom, placed at half the height
    EXPECT_EQ(drawn[9].v, 120);   // the line's end
    EXPECT_EQ(drawn[9].h, 220);
    gal_dispose_memory(list);
    gal_dispose_embed_ref(listed);
}

} // namespace
