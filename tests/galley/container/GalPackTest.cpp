#include "galley/GalleyTestEngine.h"
#include "galley/container/gal_pack_internal.h"
#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using bytes_t = std::string;

bytes_t bytes_of(memory_ref ref)
{
    const auto* data = static_cast<const char*>(gal_get_memory_record(ref, 0, false));
    return bytes_t(data, size_t(gal_get_byte_size(ref)));
}

// One item of a run as the plain packer below takes it: a value of a kind (1 short, 2 long) or,
// with kind 0, a byte block.
struct PlainItem {
    int64_t kind;
    int64_t value;
    bytes_t block;
};

// The packed form of the items written the plain way, the cold computation the packer must give:
// every item in full (a value equal to the one before as its same byte), then one pass over the
// whole run turning each stretch of one same byte into repeat bytes and counts, 127 at most a
// time, stretches of one or two staying single bytes.
bytes_t PlainPacked(const std::vector<PlainItem>& items)
{
    const auto hex = [](uint32_t magnitude) {
        bytes_t digits;
        do {
            digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude % 16]);
            magnitude /= 16;
        } while (magnitude != 0);
        return digits;
    };
    std::vector<bytes_t> pieces;
    bool any = false;
    int64_t last = 0;
    for (const PlainItem& item : items) {
        if (item.kind == 0) {
            if (!item.block.empty())
                pieces.push_back("\x00"s + hex(uint32_t(item.block.size())) + "," + item.block);
            continue;
        }
        const char width = item.kind == 1 ? '\x01' : '\x02';
        if (any && item.value == last) {
            pieces.emplace_back(1, char(width | 0x80));
        } else {
            const uint32_t magnitude = uint32_t(item.value < 0 ? 0 - uint64_t(item.value) : uint64_t(item.value));
            pieces.push_back(bytes_t(1, width) + (item.value < 0 && magnitude != 0 ? "-" : "") + hex(magnitude));
        }
        any = true;
        last = item.value;
    }
    bytes_t packed;
    for (size_t i = 0; i < pieces.size();) {
        const bool same = pieces[i].size() == 1 && (uint8_t(pieces[i][0]) & 0x80);
        size_t count = 1;
        while (same && i + count < pieces.size() && count < 127 && pieces[i + count] == pieces[i])
            ++count;
        if (count >= 3)
            packed += bytes_t{char(pieces[i][0] | 0x40), char(count)};
        else
            for (size_t k = 0; k < count; ++k)
                packed += pieces[i + k];
        i += count;
    }
    return packed + "\x03";
}


// A list packed whole, or its values one by one: the two must give the same bytes.
void pack_list(gal_pack_state* s, const std::vector<gal_packed_value>& list, bool asList)
{
    if (asList) {
        gal_pack_value_list(s, list.data(), int64_t(list.size()));
        return;
    }
    for (const gal_packed_value& item : list)
        gal_pack_value(s, item.kind, item.value);
}

class GalPackTest : public ::testing::Test {
protected:
    // A new buffer holding exactly `bytes`, so that any read past it is caught by the sanitizers.
    memory_ref buffer(const bytes_t& bytes)
    {
        memory_ref ref = gal_new_memory_from(manager, bytes.data(), 1, int64_t(bytes.size()));
        owned.push_back(ref);
        return ref;
    }

    bytes_t pack(const std::function<void(gal_pack_state*)>& write)
    {
        gal_pack_state state;
        gal_unpack_init(&state, buffer(""), 0);
        write(&state);
        return bytes_of(gal_pack_end(&state));
    }

    // Reads `packed` through `read` and checks that the buffer came back unlocked and unchanged.
    void unpack(const bytes_t& packed, const std::function<void(gal_pack_state*)>& read)
    {
        memory_ref ref = buffer(packed);
        gal_pack_state state;
        gal_unpack_init(&state, ref, 0);
        read(&state);
        gal_unlock_memory(ref);
        EXPECT_EQ(gal_get_lock_count(ref), 0);
        EXPECT_EQ(bytes_of(ref), packed);
    }

    void TearDown() override
    {
        for (memory_ref ref : owned)
            gal_force_dispose_memory(ref);
    }

    GalleyTestMemory memory;
    memory_manager* manager = memory.get();
    std::vector<memory_ref> owned;
};

TEST_F(GalPackTest, ValuesPackAsKindAndUpperCaseHexText)
{
    struct Case {
        int64_t kind;
        int64_t value;
        bytes_t text;
    };
    const Case cases[] = {
        {1, 0, "\x01" "0"},
        {1, -1, "\x01-1"},
        {1, 4660, "\x01" "1234"},
        {2, 65536, "\x02" "10000"},
        {2, -0xABCDEF, "\x02-ABCDEF"},
        {2, 0xFFFFFFFF, "\x02" "FFFFFFFF"},
        {2, 0x100000005, "\x02" "5"},    // only the low 32 bits are stored
        {2, -0x100000000, "\x02" "0"},   // a negative value whose low 32 bits are zero
        {7, 30, "\x02" "1E"},            // any kind other than 1 is a long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(pack([&](gal_pack_state* s) { gal_pack_value(s, c.kind, c.value); }), c.text + "\x03");
    }
}

TEST_F(GalPackTest, EqualValuesBecomeSameBytesAndRepeatCounts)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, int64_t>> values;   // kind, value
        bytes_t packed;
    };
    auto run = [](int64_t kind, int64_t value, int count) {
        return std::vector<std::pair<int64_t, int64_t>>(size_t(count), {kind, value});
    };
    const Case cases[] = {
        {"one equal", run(1, 5, 2), "\x01" "5\x81\x03"},
        {"two equal stay single", run(1, 5, 3), "\x01" "5\x81\x81\x03"},
        {"three equal", run(1, 5, 4), "\x01" "5\xC1\x03\x03"},
        {"seven equal", run(1, 5, 8), "\x01" "5\xC1\x07\x03"},
        {"seven equal longs", run(2, -2, 8), "\x02-2\xC2\x07\x03"},
        {"127 equal", run(1, 5, 128), "\x01" "5\xC1\x7F\x03"},
        {"rest of one", run(1, 5, 129), "\x01" "5\xC1\x7F\x81\x03"},
        {"rest of two", run(1, 5, 130), "\x01" "5\xC1\x7F\x81\x81\x03"},
        {"rest of three", run(1, 5, 131), "\x01" "5\xC1\x7F\xC1\x03\x03"},
        {"two full runs", run(1, 5, 255), "\x01" "5\xC1\x7F\xC1\x7F\x03"},
        {"either width", {{1, 5}, {2, 5}, {2, 5}, {1, 5}}, "\x01" "5\x82\x82\x81\x03"},
        {"first zero is written", {{1, 0}, {1, 0}}, "\x01" "0\x81\x03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bytes_t packed = pack([&](gal_pack_state* s) {
            for (auto [kind, value] : c.values)
                gal_pack_value(s, kind, value);
        });
        EXPECT_EQ(packed, c.packed);
        unpack(packed, [&](gal_pack_state* s) {
            int64_t size = 0;
            for (auto [kind, value] : c.values)
                size += kind == 1 ? 2 : 8;
            EXPECT_EQ(gal_unpacked_size(s), size);
            for (auto [kind, value] : c.values)
                EXPECT_EQ(gal_unpack_value(s), value);
            EXPECT_EQ(gal_unpack_value(s), 0);
        });
    }
}

TEST_F(GalPackTest, SameAsPreviousReachesAcrossByteBlocksThatHoldRepeatBytes)
{
    const bytes_t block = "\x81\x81\x81\x81";
    const bytes_t packed = pack([&](gal_pack_state* s) {
        gal_pack_value(s, 1, 9);
        gal_pack_bytes(s, block.data(), 4);
        gal_pack_value(s, 1, 9);
        gal_pack_bytes(s, "", 0);   // an empty block writes nothing
    });
    EXPECT_EQ(packed, "\x01" "9\x00" "4,"s + block + "\x81\x03");
    unpack(packed, [&](gal_pack_state* s) {
        EXPECT_EQ(gal_unpacked_size(s), 2 + 4 + 2);
        EXPECT_EQ(gal_unpack_value(s), 9);
        EXPECT_EQ(gal_unpack_value(s), 0) << "a byte block is no value and is not consumed";
        char got[4];
        EXPECT_EQ(gal_unpack_bytes(s, got, 4), 4);
        EXPECT_EQ(bytes_t(got, 4), block);
        EXPECT_EQ(gal_unpack_value(s), 9);
    });
}

TEST_F(GalPackTest, RecordsAndLongRunsRoundTrip)
{
    const rectangle rect{{-7, 1 << 20}, {0x7FFFFFFF, -0x7FFFFFFF}};
    const short_rect small{-32768, 32767, 0, -1};
    std::vector<int64_t> longs;
    for (int i = 0; i < 1000; ++i)
        longs.push_back(i % 7 == 0 ? 42 : int64_t(i) * -977);
    std::vector<int16_t> shorts(300, 3);
    shorts[150] = -3;
    const bytes_t big(700, '\x03');

    const bytes_t packed = pack([&](gal_pack_state* s) {
        gal_pack_long_pair(s, -1, 1);
        gal_pack_long_rect(s, &rect);
        gal_pack_short_rect(s, &small);
        gal_pack_values(s, longs.data(), int64_t(longs.size()), 2);
        gal_pack_values(s, shorts.data(), int64_t(shorts.size()), 1);
        gal_pack_bytes(s, big.data(), int64_t(big.size()));
    });
    unpack(packed, [&](gal_pack_state* s) {
        EXPECT_EQ(gal_unpacked_size(s), 2 * 8 + 4 * 8 + 4 * 2 + 1000 * 8 + 300 * 2 + 700);
        int64_t a = 0, b = 0;
        gal_unpack_long_pair(s, &a, &b);
        EXPECT_EQ(a, -1);
        EXPECT_EQ(b, 1);
        rectangle rect_back{};
        gal_unpack_long_rect(s, &rect_back);
        EXPECT_EQ(std::memcmp(&rect_back, &rect, sizeof rect), 0);
        short_rect small_back{};
        gal_unpack_short_rect(s, &small_back);
        EXPECT_EQ(std::memcmp(&small_back, &small, sizeof small), 0);
        std::vector<int64_t> longs_back(longs.size());
        gal_unpack_values(s, longs_back.data(), int64_t(longs_back.size()), 2);
        EXPECT_EQ(longs_back, longs);
        std::vector<int16_t> shorts_back(shorts.size());
        gal_unpack_values(s, shorts_back.data(), int64_t(shorts_back.size()), 1);
        EXPECT_EQ(shorts_back, shorts);
        int64_t length = 0;
        const uint8_t* peeked = gal_peek_bytes(s, &length);
        ASSERT_EQ(length, 700);
        EXPECT_EQ(bytes_t(reinterpret_cast<const char*>(peeked), 700), big);
        memory_ref back = nullptr;
        EXPECT_EQ(gal_unpack_new_memory(s, &back), 700);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(bytes_of(back), big);
        gal_dispose_memory(back);
        EXPECT_EQ(gal_unpacked_size(s), 0);
        EXPECT_EQ(gal_unpack_value(s), 0) << "the end byte reads as zeros";
        EXPECT_EQ(gal_unpack_new_memory(s, &back), 0);
        EXPECT_EQ(back, nullptr);
    });
}

TEST_F(GalPackTest, TextCarriesAByteOrderMarkAndASwappedMarkSwapsTheUnits)
{
    const std::u16string text = u"Ab\u00E9\u4E2D";
    const bytes_t packed =
        pack([&](gal_pack_state* s) { gal_pack_text_bytes(s, text.data(), int64_t(text.size() * 2)); });
    const char16_t mark = 0xFFFE;
    EXPECT_EQ(packed.substr(0, 3), "\x00" "A,"s);
    EXPECT_EQ(packed.substr(3, 2), bytes_t(reinterpret_cast<const char*>(&mark), 2));

    // The same text as a writer of the other byte order packs it.
    bytes_t swapped = packed;
    for (size_t i = 3; i + 1 < swapped.size() - 1; i += 2)
        std::swap(swapped[i], swapped[i + 1]);

    // The mark reads 0xFFFE in the reader's order when the writer's order was the same, 0xFEFF
    // when it was the other one: then every unit is swapped.
    const bytes_t* forms[] = {&packed, &swapped};
    for (const bytes_t* formp : forms) {
        const bytes_t& form = *formp;
        unpack(form, [&](gal_pack_state* s) {
            memory_ref units = gal_alloc_memory(manager, 2, 0, 0, false);
            EXPECT_EQ(gal_unpack_memory(s, units), 10);
            ASSERT_EQ(gal_get_memory_size(units), 5);
            std::u16string chars(static_cast<const char16_t*>(gal_get_memory_record(units, 0, false)), 5);
            gal_dispose_memory(units);
            const bool reversed = chars[0] == 0xFEFF;
            EXPECT_EQ(reversed, &form == &swapped);
            EXPECT_TRUE(reversed || chars[0] == 0xFFFE);
            // The engine's own unmarking reads both forms back as the text.
            const int64_t count = gal_unswap_unicode(chars.data(), int64_t(chars.size()), 0);
            EXPECT_EQ(chars.substr(0, size_t(count)), text);
        });
    }
}

TEST_F(GalPackTest, WholeReferencesRoundTripAtTheirOffsets)
{
    const std::vector<int64_t> longs{5, 5, 5, 5, -9, 0};
    const std::vector<int16_t> shorts{1, 2, 2, 2, 2, 2};
    const bytes_t raw = "raw\x03\x81 bytes";
    memory_ref sources[] = {gal_new_memory_from(manager, raw.data(), 1, int64_t(raw.size())),
        gal_new_memory_from(manager, shorts.data(), 2, int64_t(shorts.size())),
        gal_new_memory_from(manager, longs.data(), 8, int64_t(longs.size())),
        gal_alloc_memory(manager, 8, 0, 0, false)};
    const int64_t widths[] = {0, 1, 2, 2};
    for (memory_ref ref : sources)
        owned.push_back(ref);

    memory_ref packed = buffer("");
    for (int i = 0; i < 4; ++i)
        gal_pack_memory_values(sources[i], packed, widths[i]);
    EXPECT_EQ(gal_get_lock_count(packed), 0);

    int64_t offset = 0;
    memory_ref target = buffer("stale");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        gal_reset_memory(target, int16_t(gal_get_record_size(sources[i])), 0);
        gal_unpack_memory_values(packed, target, &offset, widths[i]);
        EXPECT_EQ(bytes_of(target), bytes_of(sources[i]));
    }
    EXPECT_EQ(offset, gal_get_byte_size(packed));
    EXPECT_EQ(gal_get_lock_count(packed), 0);
    gal_unpack_memory_values(packed, target, &offset, 1);
    EXPECT_EQ(gal_get_memory_size(target), 0) << "reading past the runs empties the target";
}

TEST_F(GalPackTest, SizeLimitStopsUnpacking)
{
    const bytes_t packed = pack([](gal_pack_state* s) {
        gal_pack_value(s, 1, 1);
        gal_pack_value(s, 2, 2);
        gal_pack_bytes(s, "xyz", 3);
        gal_pack_value(s, 1, 3);
    });
    unpack(packed, [](gal_pack_state* s) {
        s->size_limit = 10;
        EXPECT_EQ(gal_unpack_value(s), 1);
        EXPECT_EQ(gal_unpack_value(s), 2);
        EXPECT_EQ(s->unpacked_count, 10);
        int64_t length = -1;
        EXPECT_EQ(gal_peek_bytes(s, &length), nullptr);
        EXPECT_EQ(length, 0);
        char got[3];
        EXPECT_EQ(gal_unpack_bytes(s, got, 3), 0);
        s->size_limit = 0;
        EXPECT_EQ(gal_unpack_bytes(s, got, 2), 3) << "a small buffer gets what fits";
        EXPECT_EQ(bytes_t(got, 2), "xy");
        EXPECT_EQ(gal_unpack_value(s), 3);
    });
}

TEST_F(GalPackTest, MalformedRunsReadAsZerosWithoutTouchingTheInput)
{
    struct Case {
        const char* name;
        bytes_t packed;
        int64_t first_value;
    };
    const Case cases[] = {
        {"block longer than the rest", "\x00" "9,ab\x03"s, 0},
        {"block length without a comma", "\x00" "2ab"s, 0},
        {"block length of nine digits", "\x00" "000000002,ab\x03"s, 0},
        {"nine digits", "\x01" "123456789\x03", 0},
        {"number running to the end", "\x02" "12", 0},
        {"sign without digits", "\x01-\x03", 0},
        {"repeat count missing", "\x01" "7\xC1", 7},
        {"unknown kind", "\x01" "7\x07\x01" "8\x03", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unpack(c.packed, [&](gal_pack_state* s) {
            const int64_t size = gal_unpacked_size(s);
            EXPECT_EQ(size, c.first_value ? 2 : 0);
            EXPECT_EQ(gal_unpack_value(s), c.first_value);
            char got[4];
            EXPECT_EQ(gal_unpack_bytes(s, got, 4), 0);
            EXPECT_EQ(gal_unpack_value(s), 0);
            EXPECT_EQ(gal_unpack_value(s), 0);
            EXPECT_EQ(gal_unpacked_size(s), 0);
        });
    }
}

TEST_F(GalPackTest, TruncatedAndRandomInputReadsWithinTheBuffer)
{
    const bytes_t full = pack([](gal_pack_state* s) {
        gal_pack_value(s, 1, -0x1234);
        for (int i = 0; i < 6; ++i)
            gal_pack_value(s, 2, 77);
        gal_pack_bytes(s, "\x00\x03\x81" "1,", 6);
        gal_pack_text_bytes(s, u"hi", 4);
        gal_pack_value(s, 2, 0x7FFFFFFF);
    });
    std::vector<bytes_t> inputs;
    for (size_t length = 0; length <= full.size(); ++length)
        inputs.push_back(full.substr(0, length));
    std::mt19937 random(20261216);
    const char alphabet[] = "\x00\x01\x02\x03\x81\x82\xC1\xC2,-09AF\x7F\xFF";
    for (int i = 0; i < 400; ++i) {
        bytes_t bytes(size_t(random() % 24), '\0');
        for (char& c : bytes)
            c = random() % 3 ? alphabet[random() % (sizeof alphabet - 1)] : char(random());
        inputs.push_back(bytes);
    }
    for (const bytes_t& input : inputs) {
        unpack(input, [&](gal_pack_state* s) {
            const int64_t size = int64_t(input.size());
            for (int step = 0; step < 3 * int(size) + 8; ++step) {
                int64_t length = 0;
                memory_ref ref = nullptr;
                char got[8];
                switch (step % 5) {
                case 0: gal_unpack_value(s); break;
                case 1: gal_unpack_bytes(s, got, sizeof got); break;
                case 2:
                    gal_unpack_new_memory(s, &ref);
                    gal_dispose_if(ref);
                    break;
                case 3: EXPECT_GE(gal_unpacked_size(s), 0); break;
                default:
                    if (const uint8_t* data = gal_peek_bytes(s, &length)) {
                        EXPECT_LE(data + length, s->cursor + s->bytes_left);
                    }
                    break;
                }
                ASSERT_EQ(s->position + s->bytes_left, size);
                ASSERT_GE(s->bytes_left, 0);
            }
        });
    }
}

// Two roads to one answer: long mixed runs packed value by value, their same bytes compressed as
// they are written, are the bytes the plain packing and one compression pass over the whole run
// give; a second run packed after the first in the same buffer starts its stretches afresh.
TEST_F(GalPackTest, RunsCompressedAsTheyAreWrittenAreThePlainPackingCompressed)
{
    std::mt19937 random(20261219);
    const int64_t values[] = {0, 1, -1, 5, 0x100000005, 0xFFFFFFFF, -0x100000000, 300};
    const bytes_t blocks[] = {"", "\x81\x81\x81", "\xC1\x05", "x"};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<PlainItem> runs[2];
        for (std::vector<PlainItem>& items : runs) {
            int64_t kind = 1 + int64_t(random() % 2);
            int64_t value = values[random() % std::size(values)];
            const int count = int(random() % 400);
            for (int i = 0; i < count; ++i) {
                const unsigned roll = random() % 100;
                if (roll < 4) {
                    items.push_back({0, 0, blocks[random() % std::size(blocks)]});
                    continue;
                }
                if (roll < 10)
                    kind = 3 - kind;
                else if (roll < 35)
                    value = values[random() % std::size(values)];
                items.push_back({kind, value, {}});
            }
        }
        const auto write = [](gal_pack_state* s, const std::vector<PlainItem>& items) {
            for (const PlainItem& item : items) {
                if (item.kind == 0)
                    gal_pack_bytes(s, item.block.data(), int64_t(item.block.size()));
                else
                    gal_pack_value(s, item.kind, item.value);
            }
        };
        const bytes_t first = pack([&](gal_pack_state* s) { write(s, runs[0]); });
        EXPECT_EQ(first, PlainPacked(runs[0]));
        memory_ref both = buffer(first);
        gal_pack_state state;
        gal_unpack_init(&state, both, gal_get_byte_size(both));
        write(&state, runs[1]);
        EXPECT_EQ(bytes_of(gal_pack_end(&state)), first + PlainPacked(runs[1]));
        EXPECT_EQ(gal_get_lock_count(both), 0);
    }
}

// The other road to a value: the item the general scanner finds at the cursor, taken as a value
// where it is one (a malformed item ends the run; a block or the end byte gives 0 and stays).
int64_t ScannedValue(gal_pack_state* s)
{
    if (s->repeat_count > 0) {
        --s->repeat_count;
        return s->last_value;
    }
    const int width = s->bytes_left > 0 ? s->cursor[0] & 0x0F : 0;
    if (width != 1 && width != 2)
        return 0;
    gal_pack_item item{};
    if (!gal_scan_pack_item(s->cursor, s->bytes_left, &item)) {
        gal_pack_stop(s);
        return 0;
    }
    gal_pack_advance(s, item.size);
    if (item.kind == gal_pack_item::form::number)
        s->last_value = item.value;
    else if (item.kind == gal_pack_item::form::repeat && item.value > 1)
        s->repeat_count = int16_t(item.value - 1);
    s->last_kind = int16_t(width);
    return s->last_value;
}

// Two roads to one answer: values read from packed runs, from runs cut short and from random
// bytes of the kinds, digits and signs are the values, positions and repeats the general item
// scanner gives, read for read.
TEST_F(GalPackTest, ValuesReadAsTheGeneralScannerReadsThem)
{
    std::vector<bytes_t> inputs;
    const bytes_t full = pack([](gal_pack_state* s) {
        for (const int64_t value : {0L, -1L, 0x7FFFFFFFL, -0x80000000L, 5L, 5L, 5L, 5L, 0xABCDEFL, -0x1234L}) {
            gal_pack_value(s, 2, value);
            gal_pack_value(s, 1, value);
        }
        for (int i = 0; i < 300; ++i)
            gal_pack_value(s, 1, 9);
        gal_pack_bytes(s, "\x81\x02" "12", 4);
        gal_pack_value(s, 2, 9);
    });
    for (size_t length = 0; length <= full.size(); ++length)
        inputs.push_back(full.substr(0, length));
    std::mt19937 random(20261219);
    const char alphabet[] = "\x01\x02\x81\x82\xC1\xC2\x11\x21\x41\x00\x03,-0123456789ABCDEFa\x7F\xFF";
    for (int i = 0; i < 3000; ++i) {
        bytes_t bytes(size_t(random() % 20), '\0');
        for (char& c : bytes)
            c = random() % 5 ? alphabet[random() % (sizeof alphabet - 1)] : char(random());
        inputs.push_back(bytes);
    }
    for (const bytes_t& input : inputs) {
        SCOPED_TRACE(testing::PrintToString(input));
        memory_ref ref = buffer(input);
        gal_pack_state fast;
        gal_pack_state scanned;
        gal_unpack_init(&fast, ref, 0);
        gal_unpack_init(&scanned, ref, 0);
        for (size_t step = 0; step < input.size() + 4; ++step) {
            ASSERT_EQ(gal_unpack_value(&fast), ScannedValue(&scanned)) << step;
            ASSERT_EQ(fast.position, scanned.position) << step;
            ASSERT_EQ(fast.repeat_count, scanned.repeat_count) << step;
            ASSERT_EQ(fast.last_value, scanned.last_value) << step;
        }
        gal_unlock_memory(ref);
        gal_unlock_memory(ref);
    }
}


// Two roads to one answer: values packed as lists, of every length and after every kind of item
// before them (values equal to the last, runs still growing, byte blocks, long repeats), are the
// bytes the same values packed one by one give.
TEST_F(GalPackTest, ValueListsPackAsTheirValuesOneByOne)
{
    std::mt19937 random(20261220);
    const int64_t values[] = {0, 1, -1, 5, 0x100000005, 0xFFFFFFFF, -0x100000000, 300};
    const bytes_t blocks[] = {"", "\x81\x81\x81", "x"};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::vector<gal_packed_value>> lists;
        std::vector<bytes_t> blocksBetween;
        int64_t value = values[random() % std::size(values)];
        const int listCount = 1 + int(random() % 12);
        for (int k = 0; k < listCount; ++k) {
            std::vector<gal_packed_value> list;
            const int count = int(random() % (k % 3 == 0 ? 300 : 90));
            for (int i = 0; i < count; ++i) {
                if (random() % 100 < 30)
                    value = values[random() % std::size(values)];
                list.push_back({1 + int64_t(random() % 2), value});
            }
            lists.push_back(std::move(list));
            blocksBetween.push_back(random() % 4 == 0 ? blocks[random() % std::size(blocks)] : bytes_t());
        }
        const auto write = [&](gal_pack_state* s, bool asLists) {
            for (std::size_t k = 0; k < lists.size(); ++k) {
                if (asLists) {
                    gal_pack_value_list(s, lists[k].data(), int64_t(lists[k].size()));
                } else {
                    for (const gal_packed_value& item : lists[k])
                        gal_pack_value(s, item.kind, item.value);
                }
                gal_pack_bytes(s, blocksBetween[k].data(), int64_t(blocksBetween[k].size()));
            }
        };
        const bytes_t oneByOne = pack([&](gal_pack_state* s) { write(s, false); });
        EXPECT_EQ(pack([&](gal_pack_state* s) { write(s, true); }), oneByOne);
        // Packed after the run of another packing, into a buffer that holds it.
        memory_ref both = buffer(oneByOne);
        gal_pack_state state;
        gal_unpack_init(&state, both, gal_get_byte_size(both));
        write(&state, true);
        memory_ref again = buffer(oneByOne);
        gal_pack_state plain;
        gal_unpack_init(&plain, again, gal_get_byte_size(again));
        write(&plain, false);
        EXPECT_EQ(bytes_of(gal_pack_end(&state)), bytes_of(gal_pack_end(&plain)));
    }
}

// Two roads to one answer for runs of one width: a list holding a run of values equal to the one
// before, of every length about the largest repeat count, after a value or within a run one by
// one packing left growing, packs as its values one by one.
TEST_F(GalPackTest, ValueListsPackLongRunsOfOneWidthAsTheirValuesOneByOne)
{
    for (const int64_t kind : {gal_pack_short, gal_pack_long}) {
        for (const int64_t length : {1, 2, 3, 4, 126, 127, 128, 129, 253, 254, 255, 300}) {
            for (const int before : {0, 1, 2, 3, 130}) {
                SCOPED_TRACE(std::to_string(kind) + " run " + std::to_string(length) + " after " + std::to_string(before));
                // A first value, then `before` equal ones packed one by one, then the list: the
                // run, another value and a short run of it in the other width.
                std::vector<gal_packed_value> list(static_cast<std::size_t>(length), gal_packed_value{kind, 7});
                list.push_back({kind, 9});
                list.push_back({kind == gal_pack_short ? gal_pack_long : gal_pack_short, 9});
                list.push_back({kind, 9});
                const auto write = [&](gal_pack_state* s, bool asList) {
                    gal_pack_value(s, kind, 7);
                    for (int i = 0; i < before; ++i)
                        gal_pack_value(s, kind, 7);
                    if (asList) {
                        gal_pack_value_list(s, list.data(), int64_t(list.size()));
                    } else {
                        for (const gal_packed_value& item : list)
                            gal_pack_value(s, item.kind, item.value);
                    }
                };
                EXPECT_EQ(pack([&](gal_pack_state* s) { write(s, true); }),
                          pack([&](gal_pack_state* s) { write(s, false); }));
            }
        }
    }
}

// Two roads to one answer for lists that come back: lists drawn again and again from a few, each
// packed after a value equal to its first, after a growing run of same bytes, after a byte block
// or first in the run, give the bytes their values one by one give, whether the packer packed an
// equal list before or forgot the lists it packed.
TEST_F(GalPackTest, ValueListsPackedAgainPackAsTheirValuesOneByOne)
{
    std::mt19937 random(20261221);
    const int64_t values[] = {0, 1, -1, 0xC0000, 0xFFFF, -0x100000000, 7};
    std::vector<std::vector<gal_packed_value>> pool;
    for (const int count : {8, 9, 12, 44, 81, 81, 140, 300}) {
        std::vector<gal_packed_value> list;
        int64_t value = values[random() % std::size(values)];
        for (int i = 0; i < count; ++i) {
            if (random() % 100 < 35)
                value = values[random() % std::size(values)];
            list.push_back({1 + int64_t(random() % 2), value});
        }
        pool.push_back(std::move(list));
    }
    // A list ending in a run, and one that is a run, of more than a repeat count holds.
    pool.push_back(std::vector<gal_packed_value>(200, gal_packed_value{gal_pack_long, 0}));
    pool.back().front().value = 3;
    pool.push_back(std::vector<gal_packed_value>(130, gal_packed_value{gal_pack_short, 5}));
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        if (round % 10 == 0)
            gal_forget_packed_lists();
        std::vector<std::size_t> picks;
        std::vector<int> befores;
        for (int k = 0; k < 8; ++k) {
            picks.push_back(random() % pool.size());
            befores.push_back(int(random() % 4));
        }
        const auto write = [&](gal_pack_state* s, bool asLists) {
            for (std::size_t k = 0; k < picks.size(); ++k) {
                const std::vector<gal_packed_value>& list = pool[picks[k]];
                switch (befores[k]) {
                case 0: gal_pack_value(s, list.front().kind, list.front().value); break;
                case 1:
                    for (int i = 0; i < 4; ++i)
                        gal_pack_value(s, gal_pack_long, 9);
                    break;
                case 2: gal_pack_bytes(s, "ab", 2); break;
                default: break;
                }
                pack_list(s, list, asLists);
            }
        };
        EXPECT_EQ(pack([&](gal_pack_state* s) { write(s, true); }), pack([&](gal_pack_state* s) { write(s, false); }));
    }
}

// Two roads to one answer: more distinct lists than the packer keeps, packed again and again in
// changing orders (so that the look for a kept list starts anywhere and goes round, and lists
// kept long ago are replaced), give the bytes their values one by one give.
TEST_F(GalPackTest, MoreListsThanAreKeptPackAsTheirValuesOneByOne)
{
    std::mt19937 random(20261220);
    std::vector<std::vector<gal_packed_value>> pool;
    for (int n = 0; n < 70; ++n) {
        std::vector<gal_packed_value> list;
        const int count = 8 + int(random() % 12);
        for (int i = 0; i < count; ++i)
            list.push_back({1 + int64_t(random() % 2), int64_t(random() % 5) - 2 + (i == 0 ? 100 * n : 0)});
        pool.push_back(std::move(list));
    }
    gal_forget_packed_lists();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::size_t> picks;
        const std::size_t first = random() % pool.size();
        for (std::size_t k = 0; k < 40; ++k)
            picks.push_back(round % 3 == 2 ? random() % pool.size() : (first + k * (1 + round % 2)) % pool.size());
        const auto write = [&](gal_pack_state* s, bool asLists) {
            for (const std::size_t pick : picks) {
                const std::vector<gal_packed_value>& list = pool[pick];
                // A byte block between the lists: each starts with its first value in full.
                gal_pack_bytes(s, "ab", 2);
                pack_list(s, list, asLists);
            }
        };
        EXPECT_EQ(pack([&](gal_pack_state* s) { write(s, true); }), pack([&](gal_pack_state* s) { write(s, false); }));
    }
}

} // namespace
