#include "model/collab/scripttext/SVCollabEditRecord.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using Range = SVGenericRange<int>;
constexpr Range kUnresolved{0x7fffffff, 0, false};

SVCollabEditRecord Edit(int offset, int count) { return {{offset, offset, false}, count, -1, 0}; }

} // namespace

// One row per rule of the shift: insertions before, inside, at either end and after; deletions
// inside, over the start, over the end, before and after; the unresolved range in both.
TEST(SVCollabEditLogTest, ShiftRows)
{
    struct Row {
        Range range;
        int offset;
        int count;
        Range expected;
    };
    const Row rows[] = {
        {{20, 25, false}, 10, 5, {25, 30, false}},   // insertion before
        {{20, 25, false}, 22, 3, {20, 28, false}},   // inside
        {{20, 25, false}, 25, 3, {20, 25, false}},   // at the end: not extended
        {{20, 25, false}, 20, 3, {23, 28, false}},   // at the start: moved
        {{20, 25, false}, 30, 3, {20, 25, false}},   // after
        {{20, 20, false}, 20, 2, {22, 22, false}},   // a caret at the insertion moves
        {{20, 25, false}, 10, -12, {10, 13, false}}, // deletion over the start
        {{20, 25, false}, 23, -7, {20, 23, false}},  // over the end
        {{20, 25, false}, 21, -2, {20, 23, false}},  // inside
        {{20, 25, false}, 5, -5, {15, 20, false}},   // before
        {{20, 25, false}, 26, -3, {20, 25, false}},  // after
        {{20, 25, false}, 18, -10, {18, 18, false}}, // over the whole range
        {kUnresolved, 0, 3, kUnresolved},            // unresolved stays unresolved
        {kUnresolved, 0, -3, kUnresolved},
        {{0x7ffffff0, 0x7ffffffe, false}, 0, 100, {0x7fffffff, 0x7fffffff, false}}, // no overflow
    };
    for (const Row& row : rows) {
        const Range shifted = sv::collab::ShiftCollabRange(row.range, row.offset, row.count);
        EXPECT_EQ(shifted.start, row.expected.start) << row.range.start << "-" << row.range.end << " @" << row.offset << " " << row.count;
        EXPECT_EQ(shifted.end, row.expected.end) << row.range.start << "-" << row.range.end << " @" << row.offset << " " << row.count;
    }
}

// A request maps over the records after its sequence only; a sequence past the log leaves it; a
// tracked change marked by the request's own writer over the very range turns it into the
// caret the change left.
TEST(SVCollabEditLogTest, MappingOverTheLog)
{
    SVCollabEditLog log{Edit(0, 4), Edit(10, 5), Edit(50, -2)};
    EXPECT_EQ(sv::collab::MapOverEditLog(log, 1, {20, 25, false}, std::nullopt).start, 25);
    EXPECT_EQ(sv::collab::MapOverEditLog(log, 0, {20, 25, false}, std::nullopt).start, 29);
    EXPECT_EQ(sv::collab::MapOverEditLog(log, 3, {20, 25, false}, std::nullopt).start, 20);
    EXPECT_EQ(sv::collab::MapOverEditLog(log, 9, {20, 25, false}, std::nullopt).start, 20);
    log.push_back({{30, 34, false}, 0, 31, 5});
    const Range own = sv::collab::MapOverEditLog(log, 3, {30, 34, false}, 5);
    EXPECT_EQ(own.start, 31);
    EXPECT_EQ(own.end, 31);
    const Range other = sv::collab::MapOverEditLog(log, 3, {30, 34, false}, 6);
    EXPECT_EQ(other.start, 30);
    EXPECT_EQ(other.end, 34);

    // A caret moves past its own writer's insertion at it, and stays before another's.
    const SVCollabEditLog typing{{{8, 8, false}, 1, -1, 5}, {{9, 9, false}, 1, -1, 6}};
    EXPECT_EQ(sv::collab::MapOverEditLog(typing, 0, {8, 8, false}, 5).start, 9);
    EXPECT_EQ(sv::collab::MapOverEditLog(typing, 0, {8, 8, false}, 6).start, 8);
    EXPECT_EQ(sv::collab::MapOverEditLog(typing, 0, {8, 9, false}, 6).start, 10);
}

// Against a model: a text of unique letters edited at random; a range mapped over the edits
// still covers the same surviving letters, or collapses onto the edge of what was deleted.
TEST(SVCollabEditLogTest, MappedRangesKeepTheirLetters)
{
    std::mt19937 random(7);
    int next = 0;
    for (int round = 0; round < 2000; ++round) {
        std::u32string text;
        for (int i = 0; i < 30; ++i)
            text += static_cast<char32_t>(0x100 + next++ % 10000);
        std::uniform_int_distribution<int> position(0, static_cast<int>(text.size()));
        int a = position(random);
        int b = position(random);
        if (a > b)
            std::swap(a, b);
        const std::u32string covered = text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
        std::u32string edited = text;
        SVCollabEditLog log;
        for (int e = 0; e < 5; ++e) {
            const int at = std::uniform_int_distribution<int>(0, static_cast<int>(edited.size()))(random);
            if (random() % 2 == 0) {
                const int count = 1 + static_cast<int>(random() % 4);
                edited.insert(static_cast<std::size_t>(at), static_cast<std::size_t>(count), U'+');
                log.push_back(Edit(at, count));
            } else {
                const int count = std::min<int>(1 + static_cast<int>(random() % 4), static_cast<int>(edited.size()) - at);
                if (count <= 0)
                    continue;
                edited.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
                log.push_back(Edit(at, -count));
            }
        }
        const Range mapped = sv::collab::MapOverEditLog(log, 0, {a, b, false}, std::nullopt);
        ASSERT_LE(mapped.start, mapped.end);
        ASSERT_LE(mapped.end, static_cast<int>(edited.size()));
        std::u32string surviving;
        for (char32_t c : covered)
            if (edited.find(c) != std::u32string::npos)
                surviving += c;
        std::u32string inside;
        for (char32_t c : edited.substr(static_cast<std::size_t>(mapped.start), static_cast<std::size_t>(mapped.end - mapped.start)))
            if (c != U'+')
                inside += c;
        EXPECT_EQ(inside, surviving) << "round " << round;
    }
}
