/*
 * Packs link lists into a byte string, reads them back into other lists and compares the results,
 * down to the exact bytes and the refusal of damaged input. put_links builds a list by hand,
 * packed_links turns it into bytes, and unpack_links feeds bytes to a list and hands back the
 * error code. A list ends in a terminator record, which the link counts given to and returned by
 * the packing calls leave out.
 */
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Two distinct functions, so that a link still carrying proc_a after unpacking can be told from
// one given proc_b.
void proc_a(galley_rec*, link_rec*, int64_t, int64_t, const char16_t*) {}
void proc_b(galley_rec*, link_rec*, int64_t, int64_t, const char16_t*) {}

struct link_spec {
    int64_t start;
    int64_t end;
    std::u16string name;
    // In the order current, state 0, state 1, state 2.
    int16_t styles[4];
};

// Puts links straight into a list (in the order given, before the terminator).
void put_links(GalleyTestDocument& doc, memory_ref list, const std::vector<link_spec>& specs)
{
    for (const link_spec& spec : specs) {
        link_rec link{};
        link.start = spec.start;
        link.end = spec.end;
        link.current_style = spec.styles[0];
        link.state0_style = spec.styles[1];
        link.state1_style = spec.styles[2];
        link.state2_style = spec.styles[3];
        link.procedure = proc_a;
        // Names under 64 units sit in the record, where link{} has already zeroed the array. A
        // longer one gets its own zeroed block with one unit more for the terminator: 70 units
        // take 71.
        if (spec.name.size() < 64) {
            std::copy(spec.name.begin(), spec.name.end(), link.name);
        } else {
            link.long_name = gal_alloc_zero_memory_id(doc.globals()->manager, 2, int64_t(spec.name.size()) + 1, 0,
                doc->memory_id);
            std::copy(spec.name.begin(), spec.name.end(), galley_record<char16_t>(link.long_name));
        }
        *static_cast<link_rec*>(gal_insert_memory(list, gal_get_memory_size(list) - 1, 1)) = link;
        gal_unlock_memory(list);
    }
}

std::string packed_links(memory_ref list, int64_t* count_out = nullptr, int64_t* size_out = nullptr)
{
    memory_ref buffer = gal_alloc_memory(gal_get_memory_manager(list), 1, 0, 0, true);
    gal_pack_state state;
    gal_unpack_init(&state, buffer, 0);
    const int64_t count = gal_pack_links(&state, list, size_out);
    if (count_out)
        *count_out = count;
    // Packing is ended before the bytes are copied out, and the copy is made before the buffer is
    // disposed of.
    gal_pack_end(&state);
    std::string bytes(static_cast<const char*>(gal_get_memory_record(buffer, 0, false)), size_t(gal_get_byte_size(buffer)));
    gal_dispose_memory(buffer);
    return bytes;
}

// Reads `bytes` into the list; answers the error raised (0 for none).
int64_t unpack_links(memory_ref list, const std::string& bytes, int64_t count, gal_link_proc proc = proc_b)
{
    memory_manager* manager = gal_get_memory_manager(list);
    memory_ref buffer = gal_new_memory_from(manager, bytes.data(), 1, int64_t(bytes.size()));
    gal_pack_state state;
    gal_unpack_init(&state, buffer, 0);
    int64_t raised = 0;
    {
        // The error is caught while the frame is still in scope, and the frame is gone before the
        // buffer is released, so a refused read returns normally with frame_stack back at null.
        gal_frame frame(manager);
        try {
            gal_unpack_links(&state, proc, count, list);
        } catch (const gal_error& error) {
            raised = error.code();
        }
    }
    gal_unlock_memory(buffer);
    gal_dispose_memory(buffer);
    return raised;
}

std::u16string name_of(const link_rec* link) { return gal_link_name(link); }

const std::u16string seventy(70, u'n');

TEST(GalLinkPackTest, ListsTravelWholeThroughTheirFileForm)
{
    GalleyTestDocument from;
    from.append(u"0123456789012345678901234567890123456789");
    // The three links cover equal neighbouring styles, a name too long for the record, and an
    // empty name together with a negative style.
    put_links(from, from->source_links,
        {{2, 5, u"ab", {7, 7, 8, 9}}, {6, 10, seventy, {0, 1, 2, 3}}, {12, 20, u"", {-4, 5, 6, 7}}});
    int64_t count = 0;
    int64_t size = 0;
    const std::string bytes = packed_links(from->source_links, &count, &size);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(size, 3 * int64_t(sizeof(link_rec)));

    GalleyTestDocument to;
    to.append(u"0123456789012345678901234567890123456789");
    ASSERT_EQ(unpack_links(to->target_links, bytes, count), 0);
    // Three links and the terminator.
    ASSERT_EQ(gal_get_memory_size(to->target_links), 4);
    for (int64_t i = 0; i < 3; ++i) {
        const link_rec* was = galley_record<link_rec>(from->source_links, i);
        const link_rec* now = galley_record<link_rec>(to->target_links, i);
        EXPECT_EQ(now->start, was->start);
        EXPECT_EQ(now->end, was->end);
        EXPECT_EQ(name_of(now), name_of(was));
        EXPECT_EQ(now->procedure, proc_b) << "every link gets the procedure given";
        const int16_t was_styles[] = {was->current_style, was->state0_style, was->state1_style, was->state2_style};
        const int16_t now_styles[] = {now->current_style, now->state0_style, now->state1_style, now->state2_style};
        EXPECT_TRUE(std::equal(std::begin(was_styles), std::end(was_styles), std::begin(now_styles)));
    }
    const link_rec* long_one = galley_record<link_rec>(to->target_links, 1);
    ASSERT_NE(long_one->long_name, nullptr) << "a 70-unit name has its own reference";
    // The name's block belongs to the receiving document, not to the one the bytes came from.
    EXPECT_EQ(gal_get_memory_id(long_one->long_name), to->memory_id);
    EXPECT_EQ(gal_get_memory_size(long_one->long_name), 71);
    EXPECT_EQ(galley_record<link_rec>(to->target_links, 0)->long_name, nullptr);
    // The terminator lies past the text end.
    EXPECT_GE(galley_record<link_rec>(to->target_links, 3)->start, to->text_size + 2);
}

TEST(GalLinkPackTest, TheFileFormIsValuesAndTheNameUnits)
{
    GalleyTestDocument doc;
    doc.append(u"0123456789");
    put_links(doc, doc->source_links, {{2, 5, u"ab", {1, 2, 3, 0}}, {6, 8, u"", {1, 1, 1, 1}}});
    const char16_t name[] = u"ab";
    // Four bytes are the two units in the machine's own byte order, without the terminator.
    const std::string units(reinterpret_cast<const char*>(name), 4);
    // Numbers in hex text after their kind byte (1 short, 2 long, 0x81 the same again, 0xC1 and a
    // count for repeats), the name as a byte block of its units; an empty name has no block.
    const std::string expected = "\x02" "2" "\x02" "5" "\x01" "1" "\x01" "2" "\x01" "3" "\x01" "0" "\x02" "2"
        "\x00" "4,"s + units + "\x02" "6" "\x02" "8" "\x01" "1" "\xC1\x03" "\x02" "0" "\x03"s;
    EXPECT_EQ(packed_links(doc->source_links), expected);
    // The target list holds just its terminator, so the end byte is all that comes out.
    EXPECT_EQ(packed_links(doc->target_links), "\x03");
}

TEST(GalLinkPackTest, LinksReadOutOfOrderAreKeptInOrderOfTheirEnds)
{
    GalleyTestDocument from;
    from.append(u"0123456789012345678901234567890123456789");
    // put_links does not sort, so the bytes carry the ends as 30, 6, 12; reading must place them
    // as 6, 12, 30.
    put_links(from, from->source_links, {{0, 30, u"long", {}}, {4, 6, u"short", {}}, {8, 12, u"mid", {}}});
    const std::string bytes = packed_links(from->source_links);

    GalleyTestDocument to;
    to.append(u"0123456789012345678901234567890123456789");
    ASSERT_EQ(unpack_links(to->source_links, bytes, 3), 0);
    std::vector<std::u16string> order;
    for (int64_t i = 0; i < 3; ++i)
        order.push_back(name_of(galley_record<link_rec>(to->source_links, i)));
    EXPECT_EQ(order, (std::vector<std::u16string>{u"short", u"mid", u"long"}));
}

TEST(GalLinkPackTest, MalformedListsAreRefusedAndTheOldListStays)
{
    // One good link: start 1, end 3, four styles, name "x".
    const std::string good = "\x02" "1" "\x02" "3" "\x01" "0" "\x01" "0" "\x01" "0" "\x01" "0" "\x02" "1" "\x00" "2,x"s
        + '\0';
    // Kind bytes are split from the digits that follow them, since a hex escape would swallow
    // those digits. \xC1\x03 repeats the style 0 three times to make four. The last case cuts good
    // after nine bytes, just past the kind byte of the third style.
    const struct {
        const char* what;
        std::string bytes;
        int64_t count;
    } cases[] = {
        {"fewer links than counted", good + "\x03", 2},
        {"a count far beyond the data", good + "\x03", 0x7FFFFFFF},
        {"a negative count", good + "\x03", -1},
        {"a negative name length", "\x02" "1" "\x02" "3" "\x01" "0\xC1\x03" "\x02" "-5" "\x03"s, 1},
        {"a name length beyond the data", "\x02" "1" "\x02" "3" "\x01" "0\xC1\x03" "\x02" "40000000" "\x00" "2,x"s + '\0' + "\x03", 1},
        {"a name block of another length", "\x02" "1" "\x02" "3" "\x01" "0\xC1\x03" "\x02" "2" "\x00" "3,xyz" "\x03"s, 1},
        {"a name with no block", "\x02" "1" "\x02" "3" "\x01" "0\xC1\x03" "\x02" "2" "\x03"s, 1},
        {"a start below 0", "\x02" "-1" "\x02" "3" "\x01" "0\xC1\x03" "\x02" "0" "\x03"s, 1},
        {"an end before the start", "\x02" "5" "\x02" "3" "\x01" "0\xC1\x03" "\x02" "0" "\x03"s, 1},
        {"a truncated run", good.substr(0, 9), 1},
    };
    for (const auto& c : cases) {
        GalleyTestDocument doc;
        doc.append(u"0123456789");
        // The old link has a long name, so a refusal that disturbed its separate block would show
        // in the bytes or in the reference count.
        put_links(doc, doc->source_links, {{2, 4, seventy, {5, 5, 6, 7}}});
        const std::string before = packed_links(doc->source_links);
        const int64_t refs = doc.engine().live_refs();
        EXPECT_EQ(unpack_links(doc->source_links, c.bytes, c.count), gal_err_end_of_file) << c.what;
        EXPECT_EQ(packed_links(doc->source_links), before) << c.what;
        EXPECT_EQ(doc.engine().live_refs(), refs) << c.what << ": nothing made for the refused list is left";
        EXPECT_EQ(doc.globals()->manager->frame_stack, nullptr);
    }
    // The good link on its own reads.
    GalleyTestDocument doc;
    doc.append(u"0123456789");
    // The undamaged bytes read without error, so the refusals above come from the damage and not
    // from the form.
    EXPECT_EQ(unpack_links(doc->source_links, good + "\x03", 1), 0);
    EXPECT_EQ(name_of(galley_record<link_rec>(doc->source_links, 0)), u"x");
}

} // namespace
