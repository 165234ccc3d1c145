/*
 * Tests SVAttributedString, a UTF-8 text with a list of format runs whose ranges are half-open and
 * counted in UTF-16 units. The editing tests build a string with MakeRun, change it and compare
 * the resulting ranges through Ranges; the walking tests compare the pieces that VisitRuns hands
 * to Walk. Ranges carries no formats, so tests that depend on which format survived look at the
 * runs' descriptors too. The stream tests at the end compare written bytes as hex text, read
 * records back, and check that a damaged record raises an SVException and leaves the string as it
 * was.
 */
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/StreamBytes.h"
#include "core/text/formats/SVAttributedString.h"

#include "support/runtime/SVHeapWatch.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using streamtest::Block;
using streamtest::Hex;
using streamtest::HexOfText;
using streamtest::Written;

// Each descriptor defines a single thing, one style bit or the text colour, and leaves the rest
// undefined. Equality skips the values of undefined fields but compares what is defined, so the
// three differ from one another and Walk can tell them apart.
const SVFontDesc kBold = SVFontDesc::StylesOn(SVFontSpec::kBold);
const SVFontDesc kItalic = SVFontDesc::StylesOn(SVFontSpec::kItalic);
const SVFontDesc kRed = SVFontDesc::OnlyTextColor(SVColor::Red());

// The range is half-open: MakeRun(0, 2, d) covers units 0 and 1. The braces give only start and
// end, so the range's flag keeps its default and StreamForm has to set it by hand.
SVAttributeRun MakeRun(int start, int end, const SVFontDesc& desc) { return SVAttributeRun{{start, end}, desc}; }

// The runs as {start, end} pairs.
std::vector<std::pair<int, int>> Ranges(const SVAttributedString& string) {
    // Format and range flag are dropped here, so equal results from two strings do not mean equal
    // runs.
    std::vector<std::pair<int, int>> ranges;
    for (const SVAttributeRun& run : string.GetRuns())
        ranges.emplace_back(run.range.start, run.range.end);
    return ranges;
}

using Ranges_t = std::vector<std::pair<int, int>>;

// Each piece a walk hands over, with "*" for the unformatted ones and "B", "I" or "R" for the
// formats of these tests.
std::vector<std::string> Walk(const SVAttributedString& string, int stopAfter = -1) {
    std::vector<std::string> pieces;
    // The counter is raised before it is compared, so the default stopAfter of -1 is not met and
    // the walk runs to its end.
    int calls = 0;
    string.VisitRuns([&](const std::string& piece, const SVFontDesc* desc) {
        // A null descriptor marks text that no run covers. A format other than the three constants
        // becomes "?", which makes the comparison with the expected pieces fail instead of hiding
        // it.
        std::string tag = "*";
        if (desc)
            tag = *desc == kBold ? "B" : *desc == kItalic ? "I" : *desc == kRed ? "R" : "?";
        pieces.push_back(tag + piece);
        // Returning true asks the walk to stop. With stopAfter 2 the second call returns true; the
        // rest then arrives in a third call, where 3 no longer equals 2.
        return ++calls == stopAfter;
    });
    return pieces;
}

} // namespace

// The constructors differ in the runs they start with: no argument gives one empty run in a fully
// defined default format, a descriptor gives one empty run in that format, and text alone gives no
// run.
TEST(SVAttributedString, Construction) {
    const SVAttributedString plain;
    EXPECT_TRUE(plain.IsEmpty());
    // This has to end the test on failure, because the next line takes a reference to element 0.
    ASSERT_EQ(plain.GetRuns().size(), 1u);
    const SVFontDesc& desc = plain.GetRuns()[0].desc;
    EXPECT_EQ(Ranges(plain), (Ranges_t{{0, 0}}));
    EXPECT_EQ(desc.GetName(), "Arial");
    EXPECT_EQ(desc.GetSize(), 12);
    EXPECT_EQ(desc.GetStyle(), 0u);
    EXPECT_EQ(desc.GetTextColor(), SVColor::Black());
    EXPECT_EQ(desc.GetBackgroundColor(), SVColor::White());
    EXPECT_TRUE(desc.IsFontValid());
    // Style 0 with all style bits defined says that the text is plain; style 0 with an empty mask
    // would leave the styles open.
    EXPECT_EQ(desc.GetValidStyles(), SVFontDesc::kAllStyles);

    const SVAttributedString inBold(kBold);
    EXPECT_EQ(Ranges(inBold), (Ranges_t{{0, 0}}));
    EXPECT_EQ(inBold.GetRuns()[0].desc, kBold);

    const SVAttributedString text(std::string("abc"));
    EXPECT_TRUE(text.GetRuns().empty());
    EXPECT_TRUE(text.TextEquals("abc"));
    EXPECT_EQ(text.GetLength(), 3);

    const SVAttributedString both("abcd", {MakeRun(0, 2, kBold)});
    SVAttributedString copy = both;
    EXPECT_EQ(copy, both);
}

TEST(SVAttributedString, AMoveTakesTextRunsAndVersionsAndLeavesAnEmptyString) {
    // In UTF-8 this text is six bytes, since é takes two, so a length of 5 shows that units are
    // counted and not bytes.
    SVAttributedString from("héllo", {MakeRun(0, 2, kBold)});
    from.SetStreamVersion(7);
    EXPECT_EQ(from.GetLength(), 5); // the length is known before the move
    SVAttributedString to(std::move(from));
    EXPECT_TRUE(to.TextEquals("héllo"));
    EXPECT_EQ(to.GetLength(), 5);
    EXPECT_EQ(Ranges(to), (Ranges_t{{0, 2}}));
    EXPECT_EQ(to.GetStreamVersion(), 7);
    // The string moved from measures as empty and takes new text.
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_TRUE(from.GetRuns().empty());
    // GetLength already answered 5 for this object before the move, so a remembered length that
    // was not reset would show up here.
    EXPECT_EQ(from.GetLength(), 0);
    from.SetText("ab");
    EXPECT_EQ(from.GetLength(), 2);

    SVAttributedString assigned(std::string("x"));
    // The target holds text of its own, which has to give way together with its runs.
    assigned = std::move(to);
    EXPECT_EQ(assigned.GetLength(), 5);
    EXPECT_EQ(Ranges(assigned), (Ranges_t{{0, 2}}));
    EXPECT_EQ(to.GetLength(), 0);
    // Moving through a second name keeps compilers from warning about a self-move, while the
    // assignment still meets its own object. Emptying the source at the end, as a normal move
    // does, would lose the text here.
    SVAttributedString& self = assigned;
    assigned = std::move(self); // onto itself: nothing changes
    EXPECT_TRUE(assigned.TextEquals("héllo"));
}

TEST(SVAttributedString, TextAndRunAccess) {
    SVAttributedString string("ab", {MakeRun(0, 2, kBold)});
    // SetText leaves the runs alone: {0, 2} stays as it is although the text grows from two units
    // to five.
    string.SetText("héllo");
    EXPECT_EQ(string.GetLength(), 5);
    EXPECT_EQ(Ranges(string), (Ranges_t{{0, 2}}));
    std::string other = "x";
    // Only the text changes places. The run {0, 2} now reaches past a text of one unit and is
    // still kept, as the swapped-out vector shows further down.
    string.SwapText(other);
    EXPECT_EQ(other, "héllo");
    EXPECT_EQ(string.GetLength(), 1);

    std::vector<SVAttributeRun> runs = {MakeRun(0, 1, kItalic), MakeRun(1, 1, kRed)};
    // After this the local vector holds the string's former single run {0, 2}, which the last
    // SetRuns puts back.
    string.SwapRuns(runs);
    EXPECT_EQ(Ranges(string), (Ranges_t{{0, 1}, {1, 1}}));
    EXPECT_EQ(runs.size(), 1u);
    // Argument and destination are the same list, so clearing the destination before copying would
    // lose both runs.
    string.SetRuns(string.GetRuns()); // its own runs: nothing happens
    EXPECT_EQ(Ranges(string), (Ranges_t{{0, 1}, {1, 1}}));
    string.SetRuns(runs);
    EXPECT_EQ(Ranges(string), (Ranges_t{{0, 2}}));

    string.Clear();
    EXPECT_TRUE(string.IsEmpty());
    EXPECT_TRUE(string.GetRuns().empty());
    EXPECT_EQ(string.GetLength(), 0);
}

TEST(SVAttributedString, AppendCountsUTF16UnitsAndMergesEqualRuns) {
    SVAttributedString string(std::string(""));
    string.Append("abc", SVFontDesc()); // nothing defined: text only
    EXPECT_EQ(string.GetText(), "abc");
    EXPECT_TRUE(string.GetRuns().empty());

    // Built from an empty text the string starts without runs, while the constructor without
    // arguments would bring a {0, 0} run along.
    SVAttributedString merged(std::string(""));
    merged.Append("abc", kBold);
    // The last run ends at 3, just where the new text begins, and the formats agree, so it grows
    // to {0, 6} and no run {3, 6} is added.
    merged.Append("def", kBold);
    EXPECT_EQ(Ranges(merged), (Ranges_t{{0, 6}}));
    merged.Append("g", kItalic);
    EXPECT_EQ(Ranges(merged), (Ranges_t{{0, 6}, {6, 7}}));

    // An accented letter is one unit, a character beyond the basic plane two.
    SVAttributedString units(std::string(""));
    units.Append("é", kBold);
    // These four bytes are one character but a surrogate pair in UTF-16, so the run takes units 1
    // and 2 and the next one starts at 3.
    units.Append("\xF0\x9F\x98\x80", kItalic);
    units.Append("z", kRed);
    EXPECT_EQ(Ranges(units), (Ranges_t{{0, 1}, {1, 3}, {3, 4}}));
    EXPECT_EQ(units.GetLength(), 4);

    // A piece that completes a character the text ended with is counted with it, and its run
    // stays inside the text.
    SVAttributedString split(std::string("\xE2\x82"));
    // E2 82 are the first two bytes of the euro sign and AC is its last. Measured alone the piece
    // is no character, so the new length has to come from the joined text, where the three bytes
    // count as one unit.
    split.Append("\xAC", kBold);
    EXPECT_EQ(split.GetText(), "€");
    EXPECT_EQ(split.GetLength(), 1);
    ASSERT_EQ(split.GetRuns().size(), 1u);
    // Only the upper bound is checked; where the run starts is left open.
    EXPECT_LE(split.GetRuns()[0].range.end, 1);
}

TEST(SVAttributedString, AppendStringShiftsAndMergesItsRuns) {
    SVAttributedString head("abc", {MakeRun(0, 3, kBold)});
    // Appended behind three units, these become {3, 4} and {4, 5}. The bold one touches the head's
    // {0, 3} and joins it to {0, 4}, the red one stays on its own.
    const SVAttributedString tail("de", {MakeRun(0, 1, kBold), MakeRun(1, 2, kRed)});
    head.Append(tail);
    EXPECT_EQ(head.GetText(), "abcde");
    EXPECT_EQ(Ranges(head), (Ranges_t{{0, 4}, {4, 5}}));

    // A last run that stops short of the text's end does not merge.
    SVAttributedString gap("abc", {MakeRun(0, 2, kBold)});
    // The appended run moves to {3, 4}, but the old one ends at 2. Joining them would turn the
    // unformatted unit 2 bold.
    gap.Append(SVAttributedString("x", {MakeRun(0, 1, kBold)}));
    EXPECT_EQ(Ranges(gap), (Ranges_t{{0, 2}, {3, 4}}));

    SVAttributedString self("ab", {MakeRun(0, 2, kItalic)});
    // Source and destination are one object, so the text and runs being read are also the ones
    // growing. The result must match appending a copy: {0, 2} shifts to {2, 4} and joins the first
    // run.
    self.Append(self);
    EXPECT_EQ(self.GetText(), "abab");
    EXPECT_EQ(Ranges(self), (Ranges_t{{0, 4}}));
}

TEST(SVAttributedString, RunsWithDifferentTyposStaySeparate) {
    SVFontDesc teh = kBold;
    teh.SetAutocorrectTypo("teh");
    SVFontDesc adn = kBold;
    adn.SetAutocorrectTypo("adn");
    ASSERT_EQ(teh, adn); // equal formats: the typo takes no part in equality

    // Merging therefore cannot rely on operator== alone, which would join the two runs into {0, 6}
    // and lose the second mark.
    SVAttributedString string(std::string(""));
    string.Append("the", teh);
    string.Append("and", adn);
    ASSERT_EQ(Ranges(string), (Ranges_t{{0, 3}, {3, 6}}));
    EXPECT_EQ(string.GetRuns()[1].desc.GetAutocorrectTypo(), "adn");
    string.Append("x", kBold); // a run without a typo mark does not join a marked one
    EXPECT_EQ(Ranges(string), (Ranges_t{{0, 3}, {3, 6}, {6, 7}}));
    // Neither this piece nor the last run has a mark, so {6, 7} grows to {6, 8}.
    string.Append("y", kBold);
    EXPECT_EQ(Ranges(string), (Ranges_t{{0, 3}, {3, 6}, {6, 8}}));
    // Merging looks at the last run only: the earlier run with this mark, {3, 6}, stays apart, and
    // a new run {8, 11} starts, which the next call extends to {8, 14}.
    string.Append("and", adn);
    string.Append("and", adn); // the same mark merges
    EXPECT_EQ(Ranges(string), (Ranges_t{{0, 3}, {3, 6}, {6, 8}, {8, 14}}));
}

// ApplyRun cuts the run that holds the new start and the run that holds the new end, drops the
// runs between them and puts the new run in the gap. One run may hold both ends and is then split
// in two.
TEST(SVAttributedString, ApplyRunOverRunsThatHoldItsEnds) {
    struct Case {
        const char* name;
        std::vector<SVAttributeRun> runs;
        SVAttributeRun applied;
        Ranges_t expected;
    };
    // A run also holds its own end offset. Applying {5, 8} therefore finds its start in {0, 5},
    // which keeps its full range; taken as part of {5, 10}, the start would leave an empty {5, 5}
    // behind. Such an empty remainder is not removed: applying {0, 6} cuts {0, 4} down to {0, 0}.
    const Case cases[] = {
        {"ends count as inside", {MakeRun(0, 5, kBold), MakeRun(5, 10, kItalic)}, MakeRun(5, 8, kRed), {{0, 5}, {5, 8}, {8, 10}}},
        {"inside one run", {MakeRun(0, 10, kBold)}, MakeRun(3, 6, kRed), {{0, 3}, {3, 6}, {6, 10}}},
        {"an empty cut copy stays", {MakeRun(0, 4, kBold), MakeRun(4, 10, kItalic)}, MakeRun(0, 6, kRed), {{0, 0}, {0, 6}, {6, 10}}},
        {"runs between go", {MakeRun(0, 2, kBold), MakeRun(2, 4, kItalic), MakeRun(4, 6, kBold), MakeRun(6, 9, kItalic)},
         MakeRun(1, 7, kRed), {{0, 1}, {1, 7}, {7, 9}}},
    };
    for (const Case& c : cases) {
        SVAttributedString string("0123456789", c.runs);
        string.ApplyRun(c.applied);
        EXPECT_EQ(Ranges(string), c.expected) << c.name;
    }
    // The table checks ranges only, so this repeats its first case to see that the cut pieces keep
    // their formats and the new run sits between them.
    SVAttributedString string("0123456789", {MakeRun(0, 5, kBold), MakeRun(5, 10, kItalic)});
    string.ApplyRun(MakeRun(5, 8, kRed));
    EXPECT_EQ(string.GetRuns()[0].desc, kBold);
    EXPECT_EQ(string.GetRuns()[1].desc, kRed);
    EXPECT_EQ(string.GetRuns()[2].desc, kItalic);
}

// An end that falls outside every run cuts nothing on its side; the other end may still cut a run,
// and runs lying wholly inside the new range are removed.
TEST(SVAttributedString, ApplyRunWhereNoRunHoldsAnEnd) {
    struct Case {
        const char* name;
        std::vector<SVAttributeRun> runs;
        SVAttributeRun applied;
        Ranges_t expected;
    };
    // With {0, 4} and {8, 9}, applying {2, 6} cuts the first run at 2 and leaves 6 to 8
    // unformatted. In the last case the end of 20 is stored as given, although the text has ten
    // units.
    const Case cases[] = {
        {"no runs", {}, MakeRun(2, 4, kRed), {{2, 4}}},
        {"after every run", {MakeRun(0, 2, kBold)}, MakeRun(5, 8, kRed), {{0, 2}, {5, 8}}},
        {"before every run", {MakeRun(5, 8, kBold)}, MakeRun(0, 2, kRed), {{0, 2}, {5, 8}}},
        {"start in a gap", {MakeRun(0, 2, kBold), MakeRun(4, 8, kItalic)}, MakeRun(3, 6, kRed), {{0, 2}, {3, 6}, {6, 8}}},
        {"end in a gap", {MakeRun(0, 4, kBold), MakeRun(8, 9, kItalic)}, MakeRun(2, 6, kRed), {{0, 2}, {2, 6}, {8, 9}}},
        {"over whole runs", {MakeRun(2, 3, kBold), MakeRun(4, 5, kItalic), MakeRun(8, 9, kBold)}, MakeRun(1, 6, kRed),
         {{1, 6}, {8, 9}}},
        {"past the end", {MakeRun(0, 4, kBold)}, MakeRun(2, 20, kRed), {{0, 2}, {2, 20}}},
    };
    for (const Case& c : cases) {
        SVAttributedString string("0123456789", c.runs);
        string.ApplyRun(c.applied);
        EXPECT_EQ(Ranges(string), c.expected) << c.name;
    }
}

TEST(SVAttributedString, VisitRunsWalksGapsRunsAndTheRest) {
    const SVAttributedString string("abcdefghij", {MakeRun(2, 4, kBold), MakeRun(4, 6, kItalic), MakeRun(8, 9, kRed)});
    // The runs {2, 4} and {4, 6} touch, so no empty unformatted piece comes between them; gaps are
    // reported at 0 to 2, 6 to 8 and 9 to 10.
    EXPECT_EQ(Walk(string), (std::vector<std::string>{"*ab", "Bcd", "Ief", "*gh", "Ri", "*j"}));
    // Stopping hands the rest over as one unformatted piece.
    EXPECT_EQ(Walk(string, 2), (std::vector<std::string>{"*ab", "Bcd", "*efghij"}));
    // The stop comes with the last piece. Nothing is left then, so no empty rest follows.
    EXPECT_EQ(Walk(string, 6), (std::vector<std::string>{"*ab", "Bcd", "Ief", "*gh", "Ri", "*j"}));

    EXPECT_EQ(Walk(SVAttributedString(std::string("plain"))), (std::vector<std::string>{"*plain"}));
    // Without runs the whole text is handed over as one piece, even when it is empty, so the
    // visitor is still called once.
    EXPECT_EQ(Walk(SVAttributedString(std::string(""))), (std::vector<std::string>{"*"}));

    // Pieces are cut at UTF-16 offsets, not bytes.
    const SVAttributedString wide("é\xF0\x9F\x98\x80xy", {MakeRun(0, 1, kBold), MakeRun(1, 3, kItalic)});
    // In bytes the first character ends at 2 and the second at 6, so offsets 1 and 3 taken as
    // bytes would split both.
    EXPECT_EQ(Walk(wide), (std::vector<std::string>{"Bé", "I\xF0\x9F\x98\x80", "*xy"}));

    // Runs past the text give empty pieces and no overrun.
    const SVAttributedString beyond("ab", {MakeRun(0, 1, kBold), MakeRun(5, 9, kRed)});
    // The gap from 1 to 5 is cut at the text's end and gives "b". The red run beyond it still gets
    // its call, with an empty piece, and no rest follows.
    EXPECT_EQ(Walk(beyond), (std::vector<std::string>{"Ba", "*b", "R"}));
}

TEST(SVAttributedString, Equality) {
    const SVAttributedString a("abcd", {MakeRun(0, 4, kBold)});
    const SVAttributedString split("abcd", {MakeRun(0, 2, kBold), MakeRun(2, 4, kBold)});
    // Runs are compared as they are stored: {0, 2} plus {2, 4} formats the text just like {0, 4},
    // yet the strings differ.
    EXPECT_FALSE(a == split);
    EXPECT_TRUE(a == SVAttributedString("abcd", {MakeRun(0, 4, kBold)}));
    EXPECT_FALSE(a == SVAttributedString("abce", {MakeRun(0, 4, kBold)}));
    EXPECT_FALSE(a == SVAttributedString("abcd", {MakeRun(0, 4, kItalic)}));
    EXPECT_TRUE(a != SVAttributedString("abcd", {MakeRun(0, 3, kBold)}));

    // HasSameTextAndFonts looks past style and colour, so bold Arial matches red Arial, while
    // another font name or another range does not match. SetName also marks the name as defined.
    SVFontDesc arialBold = kBold;
    arialBold.SetName("Arial");
    SVFontDesc arialRed = kRed;
    arialRed.SetName("Arial");
    const SVAttributedString b("ab", {MakeRun(0, 2, arialBold)});
    EXPECT_TRUE(b.HasSameTextAndFonts(SVAttributedString("ab", {MakeRun(0, 2, arialRed)})));
    SVFontDesc times = arialRed;
    times.SetName("Times");
    EXPECT_FALSE(b.HasSameTextAndFonts(SVAttributedString("ab", {MakeRun(0, 2, times)})));
    EXPECT_FALSE(b.HasSameTextAndFonts(SVAttributedString("ab", {MakeRun(0, 1, arialRed)})));
}

TEST(SVAttributedString, StreamForm) {
    SVAttributeRun flagged = MakeRun(1, 3, kBold);
    // Set to show that the flag is not stored: it comes back false, and the strings still compare
    // equal, so equality leaves it out as well.
    flagged.range.flag = true;
    const SVAttributedString string("abc", {flagged});
    const std::string desc = Written([&](SVOStream& s) { kBold.Write(s); });
    // The hex text has three characters for each byte except the last, which has no space after
    // it. Adding 1 before dividing gives the byte count: "41 42" is 5 characters, and (5 + 1) / 3
    // is 2.
    char length[16];
    std::snprintf(length, sizeof length, "%08X", static_cast<unsigned>((desc.size() + 1) / 3));
    // The count, start, end, the format's block, then the text.
    EXPECT_EQ(Written([&](SVOStream& s) { string.Write(s); }),
              Hex(Block("00 00 00 01 00 00 00 01 00 00 00 03 " + std::string(length) + desc + " 00 00 00 03 " +
                        HexOfText("abc"))));

    SVMemObject block(0, 256);
    {
        SVOStream out(block);
        string.Write(out);
    }
    SVIStream in(block);
    // The old text must be replaced by the stored one and not added to.
    SVAttributedString read(std::string("old"));
    read.Read(in);
    EXPECT_EQ(read, string);
    ASSERT_EQ(read.GetRuns().size(), 1u);
    EXPECT_FALSE(read.GetRuns()[0].range.flag);
    EXPECT_EQ(read.GetLength(), 3);
    EXPECT_TRUE(in.IsAtEnd());

    // No runs and no text stored: the runs go, the text stays.
    SVMemObject empty = Block("00 00 00 00");
    SVIStream emptyIn(empty);
    SVAttributedString kept("keep", {MakeRun(0, 4, kBold)});
    // A text that is absent altogether is accepted, whereas one cut short raises, as the next test
    // shows.
    kept.Read(emptyIn);
    EXPECT_EQ(kept.GetText(), "keep");
    EXPECT_TRUE(kept.GetRuns().empty());
}

TEST(SVAttributedString, CorruptedRecordsRaiseAndChangeNothing) {
    const std::string broken[] = {
        "7F FF FF FF 00 00 00 00",                         // a count the data cannot hold
        "FF FF FF FF",                                     // a negative count
        "00 00 00 02 00 00 00 00 00 00 00 01 FF FF FF FF", // two runs counted, one stored
        "00 00 00 00 00 00 00 09 41",                      // text shorter than its length
    };
    for (const std::string& bytes : broken) {
        SVMemObject block = Block(bytes);
        SVIStream in(block);
        SVAttributedString string("keep", {MakeRun(0, 4, kBold)});
        try {
            string.Read(in);
            // A non-fatal failure, so the check below and the remaining records still run.
            ADD_FAILURE() << "no exception for " << bytes;
        } catch (const SVException& e) {
            EXPECT_STREQ(e.what(), "Corrupted file");
        }
        // Some records fail late. In the last one the run count of 0 is read without trouble
        // before the text turns out too short, and the bold run must still be there.
        EXPECT_EQ(string, SVAttributedString("keep", {MakeRun(0, 4, kBold)})) << bytes;
    }
}

// A run count the bytes left could hold, over data that holds one run: no room is made for the
// runs that are not there, so the read holds memory in proportion to its input.
TEST(SVAttributedString, AHostileRunCountBuildsOnlyWhatTheDataHolds) {
    constexpr int kInput = 1 << 20;
    std::string bytes;
    // A stored run takes at least 12 bytes: start, end and the length of its format block. kInput
    // / 12 is 87381, and 87381 times 12 is 1048572, exactly the bytes left after the count, so the
    // count alone gives no ground to reject the record. The other values are the range {0, 0} and
    // a block length that uses up the data.
    for (const int value : {kInput / 12, 0, 0, kInput - 16}) // the count, then a run taking the rest
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    // Fills the one format block. The record is now 16 + (kInput - 16) bytes long, so nothing is
    // left for a second run.
    bytes.append(kInput - 16, '\0');
    SVHeapWatchingStorage storage(std::move(bytes));
    SVIStream in(&storage);
    SVAttributedString string("keep");
    try {
        string.Read(in);
        ADD_FAILURE() << "no exception";
    } catch (const SVException& e) {
        EXPECT_STREQ(e.what(), "Corrupted file");
    }
    // The limit is 3 MiB. Room made in advance for 87381 runs would exceed it as soon as a run
    // takes more than 36 bytes, so the list has to grow with the runs actually read.
    EXPECT_LE(storage.GetPeakGrowth(), 3u * kInput);
    EXPECT_EQ(string.GetText(), "keep");
}
