/*
 * Covers SVSPParagraphRun on its own: which data makes it count as non-empty, how alternates and
 * cast names are kept, what assignment carries over, and the form it has in a stream. The stream
 * tests build bytes by hand from tagged sections, or take them from Written, and pass them to
 * ReadInto. Sound data must read back and write out as the same bytes, foreign data must be left
 * unconsumed, and damaged data must raise an error without changing the run.
 */
#include "model/runs/SVSPParagraphRun.h"
#include "SVRunsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace runs_test;

namespace {

SVAttributedString Plain(const std::string& text) { return SVAttributedString(text); }

// A run with every stored field set.
SVSPParagraphRun FullRun()
{
    SVSPParagraphRun run({40, 62});
    run.SetNumber("12A");
    run.SetLabel("Flashback");
    run.SetBookmark("turn");
    run.SetLegacyValue(7);
    run.SetSummaryText("They meet.");
    run.SetTitleText("The meeting");
    run.SetColor(SVColor::Blue());
    run.AddCastName("bob", Plain("Bob"), true, 0);
    run.AddCastName("ann", Plain("Ann"), false, 0);
    run.AddAltId(3);
    run.AddAltId(9);
    // Has to follow the AddAltId calls, because the index is limited by the alternates present
    // when it is set; on a run without any it would become 0.
    run.SetCurrentAltIndex(1);
    return run;
}

} // namespace

TEST(SVSPParagraphRunTest, OnlyStoredDataMakesARunNonEmpty)
{
    struct Case {
        const char* what;
        std::function<void(SVSPParagraphRun&)> change;
        bool empty;
    };
    // The manager leaves empty runs out of its bytes, so this table decides what gets saved. The
    // first five cases do not save a run by themselves. The legacy value is one of them although
    // the run's stream form has a section for it: it is kept when something else makes the run
    // non-empty, and lost otherwise.
    const std::vector<Case> cases = {
        {"nothing", [](SVSPParagraphRun&) {}, true},
        {"continued flag", [](SVSPParagraphRun& r) { r.SetContinued(true); }, true},
        {"legacy value", [](SVSPParagraphRun& r) { r.SetLegacyValue(3); }, true},
        {"subordinate link", [](SVSPParagraphRun& r) { r.SetSubordinateTo({SVSubordinateTo::kPageGoal, 1, 4.0}); }, true},
        {"cast list built", [](SVSPParagraphRun& r) { r.SetCastListBuilt(true); }, true},
        {"number", [](SVSPParagraphRun& r) { r.SetNumber("1"); }, false},
        {"label", [](SVSPParagraphRun& r) { r.SetLabel("x"); }, false},
        {"bookmark", [](SVSPParagraphRun& r) { r.SetBookmark("x"); }, false},
        {"summary", [](SVSPParagraphRun& r) { r.SetSummaryText("x"); }, false},
        {"title", [](SVSPParagraphRun& r) { r.SetTitleText("x"); }, false},
        {"colour", [](SVSPParagraphRun& r) { r.SetColor(SVColor::Red()); }, false},
        {"cast", [](SVSPParagraphRun& r) { r.AddCastName("ANN", Plain("Ann"), false, 0); }, false},
        {"alternate", [](SVSPParagraphRun& r) { r.AddAltId(4); }, false},
        {"link", [](SVSPParagraphRun& r) { r.AddLink(SVUUID::Generate(), {}, 1); }, false},
        {"user data",
         [](SVSPParagraphRun& r) { r.SetUserData(std::make_shared<OffsetUserData>(std::vector<std::optional<int>>{1})); },
         false},
    };
    for (const Case& c : cases) {
        SVSPParagraphRun run({0, 5});
        c.change(run);
        EXPECT_EQ(run.IsEmpty(), c.empty) << c.what;
    }
}

// With two alternates the positions 0, 1 and 2 are valid, one more than there are ids. A value
// outside that range, too small or too large, becomes 1, not the nearest end: 3, -1 and INT_MAX
// all give 1.
TEST(SVSPParagraphRunTest, TheShownAlternateIsClampedToTheCycle)
{
    SVSPParagraphRun run;
    run.SetCurrentAltIndex(5);
    EXPECT_EQ(run.GetCurrentAltIndex(), 0); // no alternates: always 0
    run.AddAltId(4);
    run.AddAltId(8);
    // An id that is already there is not added again, so the list stays {4, 8} and the highest
    // position stays 2.
    run.AddAltId(4);
    EXPECT_EQ(run.GetAltIds(), (std::vector<std::int32_t>{4, 8}));
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {-1, 1}, {INT_MAX, 1}};
    for (const auto& [given, stored] : cases) {
        run.SetCurrentAltIndex(given);
        EXPECT_EQ(run.GetCurrentAltIndex(), stored) << given;
    }
}

TEST(SVSPParagraphRunTest, CastNamesAreFoundAndSetByTheirTrimmedCapitals)
{
    SVSPParagraphRun run;
    // The name is stored in capitals and the display text is kept as given. The third argument
    // says whether the entry is a speaking one, which decides below whether it can be removed.
    run.AddCastName("bob", Plain("Bob the Builder"), false, 0);
    run.AddCastName("ann", Plain("Ann"), true, 0);
    // The search trims blanks, tabs and carriage returns and ignores case; a name that is not
    // found gives an empty string, not an error.
    EXPECT_EQ(run.GetCastDisplayName(" \tbob\r").GetText(), "Bob the Builder");
    EXPECT_TRUE(run.GetCastDisplayName("carl").IsEmpty());

    // A name with blanks reaches the entry it names instead of adding a second one.
    run.SetCastDisplayName(" bob", Plain("Robert"), 0);
    EXPECT_EQ(run.GetCastList().Size(), 2);
    EXPECT_EQ(run.GetCastDisplayName("BOB").GetText(), "Robert");
    // Setting the display text of an unknown name adds an entry at the end, as a non-speaking one.
    run.SetCastDisplayName("carl", Plain("Carl"), 0);
    ASSERT_EQ(run.GetCastList().Size(), 3);
    EXPECT_FALSE(run.GetCastList().At(2).IsSpeaking());

    // Only non-speaking entries can be removed.
    run.RemoveCastName("ann");
    run.RemoveCastName("Bob");
    EXPECT_EQ(run.GetNonSpeakingCast(0).Size(), 1);
    ASSERT_EQ(run.GetCastList().Size(), 2);
    EXPECT_EQ(run.GetCastList().At(0).GetName(), "ANN");

    // Renaming keeps the display text, so CARLA still shows "Carl". A name that is not in the list
    // changes nothing and adds no entry, so two remain.
    run.RenameCast("CARL", "CARLA", 0);
    run.RenameCast("NOBODY", "X", 0);
    EXPECT_EQ(run.GetCastDisplayName("carla").GetText(), "Carl");
    EXPECT_EQ(run.GetCastList().Size(), 2);
}

TEST(SVSPParagraphRunTest, AssignCopiesTheDataAndMoveAssignHandsItOver)
{
    SVSPParagraphRun source = FullRun();
    const SVUUID item = SVUUID::Generate();
    // The link and the flags set here are what tells apart the fields that Assign carries over
    // from those it leaves.
    source.AddLink(item, {}, 2);
    source.SetContinued(true);
    source.SetCastListBuilt(true);
    source.SetStateFlag(1);
    source.SetHotAdornment(3);

    SVSPParagraphRun copy;
    // Differs from the source's 3, so that the value 5 after Assign proves that the target's own
    // value was kept.
    copy.SetHotAdornment(5);
    copy.Assign(source);
    EXPECT_EQ(copy.GetNumber(), "12A");
    EXPECT_EQ(copy.GetSummaryText(), "They meet.");
    EXPECT_EQ(copy.GetAltIds(), source.GetAltIds());
    EXPECT_EQ(copy.GetCurrentAltIndex(), 1);
    EXPECT_EQ(copy.GetCastList(), source.GetCastList());
    EXPECT_EQ(copy.GetLinks().count(item), 1u);
    // The CONT'D flag travels with the data, while the cast-list-built flag, the state flag and
    // the hot adornment do not. The user data is shared rather than cloned, so a later edit
    // through either run shows in both.
    EXPECT_TRUE(copy.IsContinued());
    EXPECT_FALSE(copy.IsCastListBuilt());
    EXPECT_EQ(copy.GetStateFlag(), 0);
    EXPECT_EQ(copy.GetHotAdornment(), 5);
    EXPECT_EQ(copy.GetUserData(), source.GetUserData());

    SVSPParagraphRun target;
    target.SetNumber("old");
    // Strings are swapped while the ids and links are moved out, so the source is left with the
    // target's old strings and empty lists. Code that goes on using the source must not expect an
    // empty number.
    target.MoveAssign(source);
    EXPECT_EQ(target.GetNumber(), "12A");
    EXPECT_EQ(target.GetAltIds(), (std::vector<std::int32_t>{3, 9}));
    EXPECT_EQ(target.GetLinks().count(item), 1u);
    EXPECT_EQ(source.GetNumber(), "old"); // the source gets the former strings
    EXPECT_TRUE(source.GetAltIds().empty());
    EXPECT_TRUE(source.GetLinks().empty());
}

TEST(SVSPParagraphRunTest, TheDestroyObserverHearsOfTheRunsEnd)
{
    // Declared outside the inner block because the observer refers to it while the run is being
    // destroyed.
    int calls = 0;
    {
        SVSPParagraphRun run;
        run.SetDestroyObserver([&calls](SVSPParagraphRun&, int code) {
            // Any code other than 0 adds 100, so a total of 1 means exactly one call, and with
            // code 0. The observer returns an empty function.
            calls += code == 0 ? 1 : 100;
            return std::function<void()>();
        });
    }
    EXPECT_EQ(calls, 1);
}

// Fixes the byte form of a run, section order included: 0 to 7 come first, then 13, 9 and 8, so
// the alternate ids stand before the index that depends on them. Unset fields are written as well,
// as empty strings or zero counts. A change here would alter the bytes that other readers have to
// understand.
TEST(SVSPParagraphRunTest, ADefaultRunWritesEveryTaggedSection)
{
    const std::string bytes = Written(SVSPParagraphRun());
    // The length prefix of a string without characters, which is all an empty string takes up.
    const std::string empty = Int32(0);
    const std::string sections =
        Section(0, Int32(INT_MAX) + Int32(0)) + Section(1, empty) + Section(2, empty) + Section(3, empty) +
        Section(4, Int32(0)) + Section(5, empty) + Section(6, empty) +
        Section(7, Int32(65536) + Int32(65536) + Int32(65536)) + Section(13, Counted(Int32(0))) +
        Section(9, Int64(0)) + Section(8, Int32(0));
    // Then the user data (an empty collection writes nothing), the summary and the title.
    ASSERT_GT(bytes.size(), 8 + sections.size());
    EXPECT_EQ(bytes.substr(0, 4), Int32(0x70435059));
    EXPECT_EQ(bytes.substr(8, sections.size()), sections);
    EXPECT_EQ(bytes.substr(8 + sections.size(), 12), Int32(10) + Int32(4) + Counted(""));
}

TEST(SVSPParagraphRunTest, AWrittenRunReadsBackWithItsStoredFields)
{
    // Has to outlive both runs' setup: the written run and the one that reads it each need a
    // collection that knows the offsets.
    ScopedOffsetUserData userData;
    SVSPParagraphRun written = FullRun();
    dynamic_cast<OffsetUserData&>(*written.GetUserData()).offsets = {2, 6};
    SVAttributedString summary("They meet.");
    // One attribute run over the first four characters, "They", so the test notices if only the
    // plain text of the summary came back.
    summary.SetRuns({SVAttributeRun{{0, 4, false}, SVFontDesc()}});
    written.SetSummary(summary);
    written.SetContinued(true);
    written.AddLink(SVUUID::Generate(), {}, 1);
    const std::string bytes = Written(written);

    SVSPParagraphRun read;
    ReadInto(read, bytes);
    EXPECT_EQ(read.GetRange(), (SVGenericRange<int>{40, 62}));
    EXPECT_EQ(read.GetNumber(), "12A");
    EXPECT_EQ(read.GetLabel(), "Flashback");
    EXPECT_EQ(read.GetBookmark(), "turn");
    EXPECT_EQ(read.GetLegacyValue(), 7);
    EXPECT_EQ(read.GetSummary(), summary);
    EXPECT_EQ(read.GetStoredSummaryText(), "They meet.");
    EXPECT_EQ(read.GetTitle(), written.GetTitle());
    EXPECT_EQ(read.GetColor(), SVColor::Blue());
    EXPECT_EQ(read.GetCastList(), written.GetCastList());
    EXPECT_EQ(read.GetAltIds(), (std::vector<std::int32_t>{3, 9}));
    EXPECT_EQ(read.GetCurrentAltIndex(), 1);
    EXPECT_EQ(dynamic_cast<OffsetUserData&>(*read.GetUserData()).offsets, (std::vector<std::optional<int>>{2, 6}));
    // Not part of the stream form.
    EXPECT_FALSE(read.IsContinued());
    EXPECT_TRUE(read.GetLinks().empty());
    // Write, read, write gives the bytes written first.
    EXPECT_EQ(Written(read), bytes);
}

TEST(SVSPParagraphRunTest, ForeignAndOlderStreamsAreReadAsTheirFormSays)
{
    // Another structure version: nothing read, nothing consumed.
    {
        SVSPParagraphRun run;
        run.SetNumber("kept");
        SVMemObject block;
        // The header differs from "pCPY", though the section behind it is well formed. The
        // position must be back at 0 after Read, so that the caller can still try the block as
        // something else.
        const std::string bytes = Int32(0x41424344) + Counted(Section(1, Counted("x")));
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
        SVIStream in(block);
        run.Read(in);
        EXPECT_EQ(run.GetNumber(), "kept");
        EXPECT_EQ(in.GetPosition(), 0);
    }
    // Unknown sections are skipped; a section read short resumes at its end; two cast entries
    // of one name give one.
    {
        // A cast entry starts with its number of fields, followed by tagged sections of its own: 0
        // is the name, 1 the display text as a counted block, 2 the speaking flag.
        const std::string entry = Int32(3) + Section(0, Counted("ANN")) + Section(1, Counted(Written(Plain("Ann")))) +
                                  Section(2, Bool(true));
        SVSPParagraphRun run;
        // Section 1 has 9 bytes, of which the string uses 5. The reader must go on from the
        // section's stated end, not from where the string stopped, or it would take "tail" for the
        // next tag.
        ReadInto(run, RunBytes(Section(42, "junk") + Section(1, Counted("7") + "tail") + Section(8, Int32(2) + entry + entry)));
        EXPECT_EQ(run.GetNumber(), "7");
        ASSERT_EQ(run.GetCastList().Size(), 1);
        EXPECT_TRUE(run.GetCastList().At(0).IsSpeaking());
    }
    // The sequential form of version 9: palette position 0 ("None") gives white, then cast entries.
    {
        // No tags here: the values follow each other in a fixed order, range first. The integer
        // after the bookmark, 2 here and 0 in the blue example below, matches the number of cast
        // entries at the end, and the one after the title is the palette position.
        const std::string legacy = Int32(3) + Int32(19) + Counted("4") + Counted("") + Counted("mark") + Int32(2) +
                                   Counted("Sum") + Counted("Title") + Int32(0) + Counted("BOB") + Bool(false) +
                                   Counted("Bob") + Counted("ANN") + Bool(true) + Counted("Ann");
        SVSPParagraphRun run;
        ReadInto(run, legacy, 9);
        EXPECT_EQ(run.GetRange(), (SVGenericRange<int>{3, 19}));
        EXPECT_EQ(run.GetNumber(), "4");
        EXPECT_EQ(run.GetBookmark(), "mark");
        EXPECT_EQ(run.GetStoredSummaryText(), "Sum");
        // The plain summary of the old form is the shown one and survives a write and read.
        EXPECT_EQ(run.GetSummaryText(), "Sum");
        SVSPParagraphRun again;
        // Writing uses the tagged form whatever form was read, so this second read goes through
        // the default version 13.
        ReadInto(again, Written(run));
        EXPECT_EQ(again.GetSummaryText(), "Sum");
        EXPECT_EQ(Written(again), Written(run));
        EXPECT_EQ(run.GetTitleText(), "Title");
        EXPECT_EQ(run.GetColor(), SVColor::White());
        EXPECT_EQ(run.GetCastList().Size(), 2);
        SVSPParagraphRun blue;
        // The shortest sequential run: empty strings, no cast entries, and palette position 8,
        // which gives blue.
        ReadInto(blue, Int32(0) + Int32(1) + Counted("") + Counted("") + Counted("") + Int32(0) + Counted("") +
                           Counted("") + Int32(8), 9);
        EXPECT_EQ(blue.GetColor(), SVColor::Blue());
    }
}

TEST(SVSPParagraphRunTest, DamagedStreamsRaiseCorruptedFileOrAreClamped)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each length or count is larger than what its surroundings hold, or negative: the block, the
    // section, the string, the cast entry and its fields, the ids. A count such as 0x7fffffff with
    // nothing behind it has to end in the same error as a short string, not in an attempt to make
    // room for that many entries.
    const std::vector<Case> corrupt = {
        {"total beyond the data", Int32(0x70435059) + Int32(400) + Section(1, Counted("x"))},
        {"negative section length", RunBytes(Int32(1) + Int32(-8) + Counted("x"))},
        {"section beyond the total", RunBytes(Int32(1) + Int32(40) + Counted("x"))},
        {"string longer than its section", RunBytes(Section(1, Int32(90) + "abc"))},
        {"cast count beyond the data", RunBytes(Section(8, Int32(0x7fffffff)))},
        {"cast field count beyond the data", RunBytes(Section(8, Int32(1) + Int32(100000)))},
        {"cast value length beyond the data", RunBytes(Section(8, Int32(1) + Int32(1) + Int32(0) + Int32(999)))},
        {"alternate count beyond the data", RunBytes(Section(13, Counted(Int32(1 << 30))))},
    };
    for (const Case& c : corrupt) {
        SVSPParagraphRun run;
        EXPECT_TRUE(RaisesCorruptedFile([&] { ReadInto(run, c.bytes); })) << c.what;
    }

    const std::string twoIds = Section(13, Counted(Int32(2) + Int32(4) + Int32(5)));
    // The index is stored in 64 bits and must be limited before it is narrowed. The low 32 bits of
    // 2^40 are all zero, so narrowing first would give 0, a valid position, instead of 1. With two
    // ids, 2 is still valid and -5 becomes 1.
    const std::vector<std::pair<std::int64_t, int>> shown = {{-5, 1}, {std::int64_t{1} << 40, 1}, {2, 2}, {0, 0}};
    for (const auto& [stored, clamped] : shown) {
        SVSPParagraphRun run;
        ReadInto(run, RunBytes(twoIds + Section(9, Int64(stored))));
        EXPECT_EQ(run.GetCurrentAltIndex(), clamped) << stored;
    }
}

// Sections are read by their tags in the order the bytes hold them (here the scrap's order,
// with the alternate ids last), and the shown alternate is clamped against the ids read in the
// end, not those known when its section came.
TEST(SVSPParagraphRunTest, SectionsInAnotherOrderReadAlikeAndTheScrapsHeaderIsNoRun)
{
    // The index 1 comes first and the two ids come last. Limiting it on arrival, with no ids known
    // yet, would turn it into 0. Sections that are absent, such as the bookmark, cause no error.
    const std::string bytes =
        RunBytes(Section(9, Int64(1)) + Section(7, Int32(0) + Int32(0) + Int32(65535)) + Section(6, Counted("Night")) +
                 Section(4, Int32(5)) + Section(8, Int32(0)) + Section(2, Counted("label")) + Section(1, Counted("7")) +
                 Section(0, Int32(3) + Int32(9)) + Section(13, Counted(Int32(2) + Int32(4) + Int32(8))));
    SVSPParagraphRun run;
    ReadInto(run, bytes);
    EXPECT_EQ(run.GetRange(), (SVGenericRange<int>{3, 9}));
    EXPECT_EQ(run.GetNumber(), "7");
    EXPECT_EQ(run.GetLabel(), "label");
    EXPECT_EQ(run.GetLegacyValue(), 5);
    EXPECT_EQ(run.GetTitleText(), "Night");
    EXPECT_EQ(run.GetColor(), SVColor(0, 0, 65535));
    EXPECT_EQ(run.GetAltIds(), (std::vector<std::int32_t>{4, 8}));
    EXPECT_EQ(run.GetCurrentAltIndex(), 1);

    // A block whose structure version is -1 (a scrap's) is not a run: nothing read or consumed.
    SVSPParagraphRun kept = FullRun();
    // The written bytes serve as a picture of the stored fields, so one comparison shows that
    // nothing changed.
    const std::string before = Written(kept);
    SVMemObject block;
    const std::string scrap = Int32(-1) + Counted(Section(1, Counted("x")));
    block.Write(scrap.data(), static_cast<int>(scrap.size()));
    SVIStream in(block);
    in.SetVersion(13);
    kept.Read(in);
    EXPECT_EQ(in.GetPosition(), 0);
    EXPECT_EQ(Written(kept), before);
}

// Damaged data raises "Corrupted file" and leaves every stored field of the run as it was, also
// the fields of sections read before the damage.
TEST(SVSPParagraphRunTest, DamagedStreamsLeaveTheRunAsItWas)
{
    // Two sound sections placed before the damage in most of the cases. A reader that stored
    // values as it met them would leave the number "changed" and the id 77 behind, so the values
    // must be collected first and applied at the end.
    const std::string early = Section(1, Counted("changed")) + Section(13, Counted(Int32(1) + Int32(77)));
    // In the truncated case the header takes 8 bytes and the first section 19, so cutting at 30
    // leaves the number complete and ends 3 bytes into the next tag.
    const std::vector<std::pair<const char*, std::string>> hostile = {
        {"truncated block", RunBytes(early).substr(0, 30)},
        {"negative section length", RunBytes(early + Int32(2) + Int32(-8) + Counted("x"))},
        {"section longer than the block", RunBytes(early + Int32(2) + Int32(1 << 30))},
        {"cast count 2^31 - 1", RunBytes(early + Section(8, Int32(0x7fffffff)))},
        {"negative cast count", RunBytes(early + Section(8, Int32(-1)))},
        {"alternate count 2^30", RunBytes(early + Section(13, Counted(Int32(1 << 30))))},
        {"string past its section", RunBytes(early + Section(2, Int32(9) + "ab"))},
        {"legacy string past the end", Int32(0) + Int32(4) + Counted("4") + Int32(50) + "abc"},
    };
    for (const auto& [what, bytes] : hostile) {
        // Created anew in each round and gone at its end, before the one after the loop is made.
        ScopedOffsetUserData userData;
        SVSPParagraphRun run = FullRun();
        dynamic_cast<OffsetUserData&>(*run.GetUserData()).offsets = {2};
        const std::string before = Written(run);
        // The name of the case picks the form: one that starts with "legacy" is read as version 9,
        // the others as tagged sections.
        const bool legacy = std::string(what).rfind("legacy", 0) == 0;
        EXPECT_TRUE(RaisesCorruptedFile([&] { ReadInto(run, bytes, legacy ? 9 : 13); })) << what;
        EXPECT_EQ(Written(run), before) << what;
        EXPECT_EQ(run.GetRange(), (SVGenericRange<int>{40, 62})) << what;
    }
    // Sound data with a user-data section reaches the collection the run shares with its copies.
    ScopedOffsetUserData userData;
    SVSPParagraphRun written = FullRun();
    dynamic_cast<OffsetUserData&>(*written.GetUserData()).offsets = {5, 6};
    SVSPParagraphRun run;
    run.SetUserData(nullptr);
    // The copy is made before the read and shares the run's collection. It can show {5, 6}
    // afterwards only if Read fills that collection in place; putting a new one into the run would
    // leave the copy with the old content.
    const SVSPParagraphRun copy = run;
    ReadInto(run, Written(written));
    EXPECT_EQ(run.GetUserData(), copy.GetUserData());
    EXPECT_EQ(dynamic_cast<OffsetUserData&>(*copy.GetUserData()).offsets, (std::vector<std::optional<int>>{5, 6}));
}
