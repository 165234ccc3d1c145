/*
 * Exercises the spelling data kept for a document: its ignored ranges, its ignored words and the
 * tag under which the engine knows it. The tests cover the order of ranges, their shift when the
 * text is edited, the round trip through a stream and the lifetime of the tag. Only the last test
 * installs an engine, a scripted one that counts tags upwards and records the closed ones.
 */
#include "model/spelling/data/SVSpellCheckDocData.h"

#include "core/kernel/SVException.h"
#include "core/streams/StreamBytes.h"
#include "model/spelling/ScriptedSpellEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = SVGenericRange<int>;

// Copies into a plain vector, so comparisons see the ranges and their order but not the
// container's flag.
std::vector<Range> RangesOf(const SVSpellCheckDocData& data) {
    return {data.GetIgnoredRanges().begin(), data.GetIgnoredRanges().end()};
}

} // namespace

TEST(SVSpellCheckDocData, KeepsRangesInStartOrderWithoutExactDuplicates) {
    SVSpellCheckDocData data;
    EXPECT_TRUE(data.GetIgnoredRanges().GetFlag());
    EXPECT_TRUE(data.IsEmpty());
    // This test installs no engine that could hand out a tag, so the answer is 0.
    EXPECT_EQ(data.GetDocumentTag(), 0);

    EXPECT_TRUE(data.AddIgnoredRange({20, 25}));
    EXPECT_TRUE(data.AddIgnoredRange({2, 9}));
    EXPECT_TRUE(data.AddIgnoredRange({2, 4}));
    EXPECT_FALSE(data.AddIgnoredRange({2, 9}));
    // {2, 4} was added after {2, 9} and stays behind it: equal starts keep their order of
    // insertion and are not sorted by end.
    EXPECT_EQ(RangesOf(data), (std::vector<Range>{{2, 9}, {2, 4}, {20, 25}}));

    // Replacing sorts by start and keeps the order of equal starts.
    data.SetIgnoredRanges({{7, 8}, {1, 3}, {7, 9}, {0, 1}});
    EXPECT_EQ(RangesOf(data), (std::vector<Range>{{0, 1}, {1, 3}, {7, 8}, {7, 9}}));

    data.GetIgnoredWords().insert("zed");
    data.GetIgnoredWords().insert("Alpha");
    data.GetIgnoredWords().insert("zed");
    EXPECT_EQ(std::vector<std::string>(data.GetIgnoredWords().begin(), data.GetIgnoredWords().end()),
              (std::vector<std::string>{"Alpha", "zed"}));

    SVSpellCheckDocData copy = data;
    EXPECT_EQ(copy, data);
    data.Clear();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_FALSE(copy == data);
}

TEST(SVSpellCheckDocData, IgnoredRangesFollowTheEditsOfTheText) {
    // Ranges behind the edit move by delta, and a range the edit reaches into is dropped. An
    // insertion reaches a range even at its borders: one unit at 5 drops [2, 5), one at 8 drops
    // [8, 12). A deletion that merely touches a border does not: removing [5, 8) keeps [2, 5) and
    // moves [8, 12) to [5, 9).
    struct Case {
        const char* edit;
        int offset;
        int delta; // an insertion at the offset, or the deletion of [offset + delta, offset)
        std::vector<Range> after;
    };
    // Before each edit the text ignores [2, 5), [8, 12) and [20, 24).
    const Case cases[] = {
        {"insertion before every range", 0, 3, {{5, 8}, {11, 15}, {23, 27}}},
        {"insertion between two ranges", 6, 2, {{2, 5}, {10, 14}, {22, 26}}},
        {"insertion inside a range", 10, 1, {{2, 5}, {21, 25}}},
        {"insertion at a range's start", 8, 1, {{2, 5}, {21, 25}}},
        {"insertion at a range's end", 5, 1, {{9, 13}, {21, 25}}},
        {"deletion before every range", 2, -2, {{0, 3}, {6, 10}, {18, 22}}},
        {"deletion between two ranges", 8, -3, {{2, 5}, {5, 9}, {17, 21}}},
        {"deletion right after a range", 7, -2, {{2, 5}, {6, 10}, {18, 22}}},
        {"deletion into a range", 10, -4, {{2, 5}, {16, 20}}},
        {"deletion of whole ranges", 24, -8, {{2, 5}, {8, 12}}},
        {"deletion up to the end of the text", 30, -15, {{2, 5}, {8, 12}}},
        {"deletion of everything", 30, -30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        SVSpellCheckDocData data;
        data.SetIgnoredRanges({{2, 5}, {8, 12}, {20, 24}});
        data.TextChanged(c.offset, c.delta);
        EXPECT_EQ(RangesOf(data), c.after);
    }
}

TEST(SVSpellCheckDocData, WriteThenReadGivesTheSameDataAndTheSameBytes) {
    SVSpellCheckDocData data;
    data.SetIgnoredRanges({{8, 12}, {2, 5}});
    data.GetIgnoredWords() = {"Zo\xC3\xAB", "alpha"};
    const std::string bytes = streamtest::Written([&](SVOStream& s) { data.Write(s); });
    // The ranges as a block (flag, count, ranges), then the words as a vector of strings.
    EXPECT_EQ(bytes.substr(0, 24), "00 00 00 16 00 01 00 00 ");

    SVMemObject block = streamtest::Block(bytes);
    SVIStream in(block);
    SVSpellCheckDocData read;
    // Read has to replace the words, not add to them: a surviving "stale" would show up in the
    // rewritten bytes below.
    read.GetIgnoredWords().insert("stale");
    read.Read(in);
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_EQ(read, data);
    EXPECT_EQ(streamtest::Written([&](SVOStream& s) { read.Write(s); }), bytes);

    // Damaged bytes raise "Corrupted file" and leave the data as it was.
    for (const std::string& cut : {bytes.substr(0, 30), std::string("00 00 00 16 00 01 7F 00 00 00"),
                                   bytes.substr(0, bytes.size() - 6)}) {
        SVMemObject damaged = streamtest::Block(cut);
        SVIStream broken(damaged);
        // The last input lacks only its final two bytes, so the ranges are intact and the failure
        // comes in the words. The comparison after the throw shows that Read stores no half
        // result.
        SVSpellCheckDocData kept = data;
        EXPECT_THROW(kept.Read(broken), SVException) << cut;
        EXPECT_EQ(kept, data) << cut;
    }
}

TEST(SVSpellCheckDocData, EveryDataHasTheEnginesTagOfItsOwnUntilItGoes) {
    auto owned = std::make_unique<ScriptedSpellEngine>();
    // Taken before the move; moving the pointer does not move the engine, so the reference holds
    // until Reset.
    ScriptedSpellEngine& engine = *owned;
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(owned));
    long firstTag = 0;
    {
        SVSpellCheckDocData first;
        SVSpellCheckDocData second;
        firstTag = first.GetDocumentTag();
        EXPECT_NE(firstTag, 0);
        EXPECT_NE(second.GetDocumentTag(), firstTag);
        // The engine counts up on every request, so an equal answer means the data keeps its tag.
        EXPECT_EQ(first.GetDocumentTag(), firstTag);
        const SVSpellCheckDocData copy = first;
        EXPECT_EQ(copy, first);
        EXPECT_NE(copy.GetDocumentTag(), firstTag);
        engine.IgnoreWord("Quenby", firstTag);
    }
    // Each went and the engine forgot its words.
    EXPECT_EQ(engine.closed, (std::vector<long>{firstTag + 2, firstTag + 1, firstTag}));
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
}
