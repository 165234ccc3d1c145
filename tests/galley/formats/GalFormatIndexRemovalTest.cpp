// Removing paragraph records from the find-or-add index by the slots found from the records'
// hashes gives, slot for slot, the index the pass over every slot gives: one record or several,
// near the list's end or far from it, with equal records and with a record changed in place
// behind the index. Styles that go when their text is deleted leave an index that answers as the
// list's linear search does and as an index built cold over the list that is left.
#include "galley/formats/gal_formats_internal.h"
#include "galley/support/GalleyTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace format_index_removal_test {

using gal_formats_internal::index_note_removed;
using gal_formats_internal::index_slots_from;

constexpr int64_t kRecords = 3000;

// A document whose paragraph list holds the default record and kRecords records of their own
// identities, all in the index.
void fill(GalleyTestDocument& doc)
{
    for (int i = 1; i <= kRecords; ++i) {
        par_info par = doc.plain_par();
        std::memcpy(par.par_values8, &i, sizeof(i));
        ASSERT_EQ(doc.add_par(par), i);
    }
    ASSERT_EQ(gal_format_index_misses(doc.rec()), 0);
}

struct IndexState {
    std::vector<uint32_t> slots;
    bool forgotten = false;
    int64_t count = 0;
    bool operator==(const IndexState& other) const
    {
        return slots == other.slots && forgotten == other.forgotten && count == other.count;
    }
};

IndexState state_of(const gal_format_index& index)
{
    IndexState state;
    const int64_t capacity = gal_get_memory_size(index.slots);
    const auto* slots = static_cast<const uint32_t*>(gal_get_memory_record(index.slots, 0, false));
    state.slots.assign(slots, slots + capacity);
    state.forgotten = index.list == nullptr;
    state.count = index.count;
    return state;
}

void restore(gal_format_index& index, memory_ref list, const IndexState& state)
{
    auto* slots = static_cast<uint32_t*>(gal_get_memory_record(index.slots, 0, false));
    std::memcpy(slots, state.slots.data(), state.slots.size() * sizeof(uint32_t));
    index.list = list;
    index.count = state.count;
}

struct Case {
    const char* what;
    std::vector<int64_t> gone;  // positions of the records that go, ascending
    int64_t made_equal = -1;    // a record given the format of the one before it, in place
    int64_t changed = -1;       // a record changed in place, the index not told
};

TEST(GalFormatIndexRemovalTest, TheSlotsFoundFromHashesGiveTheIndexThePassOverEverySlotGives)
{
    const int64_t last = kRecords;
    const Case cases[] = {
        {"the last record", {last}},
        {"one record a few before the end", {last - 5}},
        {"one record in the middle", {kRecords / 2}},
        {"one record near the start", {3}},
        {"several at the end", {last - 4, last - 3, last - 2, last - 1, last}},
        {"several near the end, apart", {last - 40, last - 21, last - 7}},
        {"several far from the end", {100, 900, 2000}},
        {"one record, an equal pair after it", {last - 10}, last - 3},
        {"one record, an equal pair before it", {last - 10}, 50},
        {"several, an equal pair among those that stay", {last - 6, last - 2}, last - 4},
        {"several, one of them of an equal pair", {last - 6, last - 2}, last - 2},
        {"one record, one after it changed behind the index", {last - 10}, -1, last - 5},
        {"one record, one before it changed behind the index", {last - 10}, -1, 40},
        {"several, one that stays changed behind the index", {last - 8, last - 1}, -1, last - 4},
        {"the changed record itself goes", {last - 8}, -1, last - 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        fill(doc);
        gal_format_index& index = doc->par_index;
        const memory_ref list = doc->pars;
        const auto record = [&](int64_t position) { return galley_record<par_info>(list, position); };
        if (c.made_equal > 0) {
            // An edit in place that the index is then told of: the later of the two has no slot.
            std::memcpy(record(c.made_equal), record(c.made_equal - 1), size_t(gal_par_format_bytes));
            gal_forget_format_index(doc.rec());
            par_info probe = *record(1);
            ASSERT_EQ(doc.add_par(probe), 1);
        }
        if (c.changed > 0)
            record(c.changed)->par_values8[2] = 77;
        const int64_t count = gal_get_memory_size(list);
        ASSERT_EQ(index.count, count);

        std::vector<uint8_t> gone(size_t(count), 0);
        for (const int64_t position : c.gone)
            gone[size_t(position)] = 1;
        const int64_t first = c.gone.front();
        // Every record's new position, and the same from the first that goes on.
        gal_formats_internal::record_moves moved{0, std::vector<int64_t>(static_cast<size_t>(count), 0)};
        for (int64_t i = 0, next = 0; i < count; ++i) {
            moved.from_first[size_t(i)] = next;
            if (!gone[size_t(i)])
                ++next;
        }
        const std::vector<int64_t> slots = index_slots_from(&index, list, first, c.gone.size() == 1);
        const IndexState before = state_of(index);
        for (auto it = c.gone.rbegin(); it != c.gone.rend(); ++it)
            gal_delete_memory(list, *it, 1);

        index_note_removed(&index, list, gone, moved, gal_par_format_bytes);
        const IndexState whole = state_of(index);
        restore(index, list, before);
        const gal_formats_internal::record_moves moved_from_first{
            first, std::vector<int64_t>(moved.from_first.begin() + first, moved.from_first.end())};
        index_note_removed(&index, list, gone, moved_from_first, gal_par_format_bytes, first, slots);
        const IndexState near = state_of(index);
        EXPECT_EQ(near, whole);
        if (c.changed < 0 && c.made_equal < 0 && (c.gone.size() == 1 || count - first < 100)) {
            EXPECT_FALSE(slots.empty()) << "the slots were found from the hashes";
        }
        // The records that stay are found where they now are, unless the index was let go.
        if (!near.forgotten) {
            for (int64_t i = 1; i < gal_get_memory_size(list); i += 37) {
                if (c.changed > 0 && i == moved[c.changed])
                    continue;
                const int64_t found = gal_formats_internal::index_find(doc.rec(), &index, list, record(i), gal_par_format_bytes);
                EXPECT_TRUE(found >= 0 && found <= i) << "record " << i;
            }
            // The hashes kept of the records that moved moved with them: the next removal finds
            // their slots from the hashes too.
            if (c.changed < 0 && c.made_equal < 0) {
                const int64_t size = gal_get_memory_size(list);
                EXPECT_EQ(index_slots_from(&index, list, size - 20, false).size(), 20u);
            }
        }
    }
}

// For every record of a list, the position the index answers, then the one an index built cold
// over the same list answers; both must be the first record of equal format part.
void expect_index_answers_as_a_cold_one(GalleyTestDocument& doc, gal_format_index& index, memory_ref list, int64_t length)
{
    const int64_t count = gal_get_memory_size(list);
    std::vector<int64_t> kept;
    for (int64_t i = 0; i < count; ++i) {
        const void* record = gal_get_memory_record(list, i, false);
        kept.push_back(gal_formats_internal::index_find(doc.rec(), &index, list, record, length));
        EXPECT_EQ(kept.back(), gal_find_in_list(list, record, 0, length) - 1) << "record " << i;
    }
    EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
    gal_formats_internal::index_forget(&index);
    for (int64_t i = 0; i < count; ++i)
        EXPECT_EQ(gal_formats_internal::index_find(doc.rec(), &index, list, gal_get_memory_record(list, i, false), length),
                  kept[size_t(i)])
            << "record " << i;
}

struct StyleCase {
    const char* what;
    std::vector<int> words; // the words deleted, from the last to the first
    bool renumbers_companions;
};

TEST(GalFormatIndexRemovalTest, StylesThatGoWithTheirTextLeaveAnIndexThatAnswersAsAColdOne)
{
    constexpr int kWords = 60;
    constexpr int kLength = 4; // "wwww"
    const StyleCase cases[] = {
        {"the last word", {kWords - 1}, false},
        {"several words at the end", {59, 58, 57, 55}, false},
        {"a word after every small-capitals one", {kWords - 2}, false},
        {"a word in the middle", {30}, true},
        {"the first word", {0}, true},
        {"several words, apart", {50, 31, 7}, true},
        {"a small-capitals word (its companion goes too)", {12}, true},
        {"a word before small-capitals ones (their companions move)", {3}, true},
        {"every word but one", {59, 58, 57, 40, 39, 20, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, true},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.what);
        GalleyTestDocument doc;
        std::u16string text;
        for (int w = 0; w < kWords; ++w)
            text += u"wwww";
        doc.append(text);
        // Each word its own format; every tenth from the 2nd on in small capitals, with a
        // companion record of its own.
        for (int w = 0; w < kWords; ++w) {
            style_info style = doc.plain_style();
            style.point = int64_t(8 + w) << 16;
            if (w % 10 == 2)
                style.styles[17] = -1;
            doc.format_as(w * kLength, (w + 1) * kLength, style);
        }
        expect_index_answers_as_a_cold_one(doc, doc->style_index, doc->styles, gal_style_format_bytes);
        for (const int w : c.words)
            doc.remove(w * kLength, (w + 1) * kLength);
        // A deletion keeps the deleted text's format as the typing format; the caret moves to
        // the start and takes the format there, and the tidy-up lets the other go too.
        doc->insert_style = static_cast<uint16_t>(doc.style_index_at(0));
        gal_tidy_runs(doc.rec(), true, false);
        // Unless a companion's position, part of its style's format, changed, the index followed
        // the records instead of being let go.
        if (!c.renumbers_companions) {
            EXPECT_EQ(doc->style_index.list, doc->styles);
        }
        expect_index_answers_as_a_cold_one(doc, doc->style_index, doc->styles, gal_style_format_bytes);
        // The formats that stay are found again, and one that went is added anew at the end.
        const int64_t count = gal_get_memory_size(doc->styles);
        for (int64_t i = 0; i < count; i += 3) {
            style_info again = *galley_record<style_info>(doc->styles, i);
            EXPECT_EQ(gal_find_or_add_style(doc.rec(), doc.rec(), 0, &again), i) << "record " << i;
        }
        for (const int w : c.words) {
            style_info gone = doc.plain_style();
            gone.point = int64_t(8 + w) << 16;
            if (w % 10 == 2)
                continue;
            const int64_t added = gal_find_or_add_style(doc.rec(), doc.rec(), 0, &gone);
            EXPECT_EQ(added, count) << "word " << w;
            break;
        }
        EXPECT_EQ(gal_format_index_misses(doc.rec()), 0);
    }
}

} // namespace format_index_removal_test
