/*
 * Runs SVSPParagraphDataMgr against a real SVGalleyText holding a short four-paragraph script and
 * a FakeRunOwner. The tests create runs at paragraph starts, then edit the text or write and read
 * the manager's run array, and look at the runs and at what the owner was asked. Text edits reach
 * the runs through the manager set on the text, so the runs' ranges, user data and links are
 * checked without calling the runs directly.
 */
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "SVRunsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace runs_test;

namespace {

// Four paragraphs: "INT. HOUSE" 0-11, "BOB" 11-15, "Hello there." 15-28, "He leaves." 28-38.
class SVSPParagraphDataMgrTest : public GalleyEngineFixture {
protected:
    SVSPParagraphDataMgrTest()
    {
        // The carriage returns end the paragraphs and count as characters: "INT. HOUSE" has 10, so
        // "BOB" starts at 11. The last paragraph has no mark and ends at 38. The manager holds no
        // runs until a test asks for them with RunAt.
        text->SetText("INT. HOUSE\rBOB\rHello there.\rHe leaves.", SVRangeSpec(0, 0), false, false);
        manager->SetOwner(owner.get());
        text->SetParagraphDataMgr(manager);
    }
    // Detaches the manager while everything is still alive. The members then go in reverse order,
    // manager, owner, text, and the manager was handed plain pointers to the other two.
    ~SVSPParagraphDataMgrTest() override { text->SetParagraphDataMgr(nullptr); }

    // The cast is valid because this manager creates SVSPParagraphRun objects. The new run covers
    // the paragraph that starts at the offset, 0 to 11 for offset 0.
    SVSPParagraphRun& RunAt(int offset) { return static_cast<SVSPParagraphRun&>(manager->NewParagraphRun(SVPositionSpec(offset))); }
    void Type(const char* chars, int at) { text->SetText(chars, SVRangeSpec(at, at), false, false); }

    // Must stay declared before manager, whose initializer takes the plain pointer from it.
    std::shared_ptr<SVGalleyText> text = std::make_shared<SVGalleyText>();
    std::shared_ptr<FakeRunOwner> owner = std::make_shared<FakeRunOwner>();
    std::shared_ptr<SVSPParagraphDataMgr> manager = std::make_shared<SVSPParagraphDataMgr>(text.get());
};

} // namespace

TEST_F(SVSPParagraphDataMgrTest, EmptyRunsAreLeftOutOfTheBytesButStayLive)
{
    struct Case {
        const char* what;
        std::vector<std::function<void(SVSPParagraphRun&)>> runs; // one per paragraph, in order
        int written;
        int continuedAt; // the run that carries only the CONT'D flag, or -1
    };
    const auto empty = [](SVSPParagraphRun&) {};
    const auto continued = [](SVSPParagraphRun& r) { r.SetContinued(true); };
    const auto numbered = [](SVSPParagraphRun& r) { r.SetNumber("1"); };
    const auto coloured = [](SVSPParagraphRun& r) { r.SetColor(SVColor::Green()); };
    // In the third case four runs exist but two are written: the run with the CONT'D flag alone
    // and the untouched one are left out, yet both stay in the live manager, the flag at index 1.
    const std::vector<Case> cases = {
        {"no runs", {}, 0, -1},
        {"only empty runs", {empty, continued}, 0, 1},
        {"empty runs between data", {numbered, continued, empty, coloured}, 2, 1},
        {"only data", {numbered, coloured}, 2, -1},
    };
    const int starts[] = {0, 11, 15, 28};
    for (const Case& c : cases) {
        SVSPParagraphDataMgr live(text.get());
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            c.runs[i](static_cast<SVSPParagraphRun&>(live.NewParagraphRun(SVPositionSpec(starts[i]))));
        // The array starts with the number of runs written, not the number that are live.
        const std::string bytes = Written(live);
        EXPECT_EQ(bytes.substr(0, 4), Int32(c.written)) << c.what;
        EXPECT_EQ(live.GetRunCount(), static_cast<int>(c.runs.size())) << c.what;
        if (c.continuedAt >= 0) {
            EXPECT_TRUE(live.GetRunAt(c.continuedAt).first->IsContinued()) << c.what;
        }

        SVSPParagraphDataMgr read(text.get());
        read.NewParagraphRun(SVPositionSpec(0)).SetStateFlag(1); // replaced by what is read
        ReadInto(read, bytes);
        ASSERT_EQ(read.GetRunCount(), c.written) << c.what;
        int index = 0;
        // The index moves on only for runs with data, which pairs each one with its place in the
        // shorter list read back: in the third case live run 3 is compared with read run 1.
        for (const SVSPParagraphRun& run : live.GetRuns()) {
            if (run.IsEmpty())
                continue;
            const SVSPParagraphRun& back = *read.GetRunAt(index++).first;
            EXPECT_EQ(back.GetRange(), run.GetRange()) << c.what;
            EXPECT_EQ(back.GetNumber(), run.GetNumber()) << c.what;
            EXPECT_EQ(back.GetColor(), run.GetColor()) << c.what;
        }
        EXPECT_EQ(Written(read), bytes) << c.what;
    }
}

TEST_F(SVSPParagraphDataMgrTest, ADamagedArrayLeavesTheRunsAsTheyWere)
{
    RunAt(11).SetNumber("5");
    const std::string good = Written(*manager);
    // The three damaged forms are a count of 3 with the bytes of one run, a negative count, and a
    // count of 1 followed by a fragment of a run. The run numbered "5" must survive each of them,
    // so reading may replace the old runs only after the whole array has been read.
    for (const std::string& bad : {Int32(3) + good.substr(4), Int32(-1), Int32(1) + Int32(900)}) {
        EXPECT_TRUE(RaisesCorruptedFile([&] { ReadInto(*manager, bad); }));
        ASSERT_EQ(manager->GetRunCount(), 1);
        EXPECT_EQ(manager->GetRunAt(0).first->GetNumber(), "5");
    }
}

TEST_F(SVSPParagraphDataMgrTest, EditingLinkedParagraphsQueuesTheirItemsForTheBoards)
{
    SVListItem first;
    SVListItem second;
    const SVUUID firstId = SVUUID::Generate();
    const SVUUID secondId = SVUUID::Generate();
    const SVUUID goneId = SVUUID::Generate();
    owner->items[firstId.ToString()] = &first;
    owner->items[secondId.ToString()] = &second;
    SVSPParagraphRun& outline = RunAt(0);
    outline.AddLink(firstId, owner, 1);
    outline.AddLink(secondId, owner, 1);
    outline.AddLink(goneId, owner, 1); // its item is no longer on a board
    RunAt(15).SetNumber("x");

    // Two characters inside the first paragraph stretch its run from 0..11 to 0..13.
    Type("ZZ", 3);
    std::vector<std::string> synced = owner->synced;
    // Sorted because the order in which a run goes through its links is not part of the check.
    // Comparing whole lists also shows that each item is queued once and that the id without an
    // item is not queued.
    std::sort(synced.begin(), synced.end());
    std::vector<std::string> expected = {firstId.ToString(), secondId.ToString()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(synced, expected);
    EXPECT_EQ(manager->GetRunAt(0).first->GetRange(), (SVGenericRange<int>{0, 13}));

    owner->synced.clear();
    // After the two characters typed before, the dialogue covers 17 to 30, so 20 lies in the run
    // that has a number but no links.
    Type("!", 20); // inside the paragraph without links
    text->DeleteText(SVRangeSpec(20, 21), 0);
    EXPECT_TRUE(owner->synced.empty());

    // Offset 1 is in the paragraph with links, so the missing script alone keeps the list empty.
    owner->hasScript = false;
    Type("Q", 1);
    EXPECT_TRUE(owner->synced.empty());
}

TEST_F(SVSPParagraphDataMgrTest, RunsFollowEditsAndMoveTheirUserDataOffsets)
{
    // Has to come before RunAt, which creates the run together with its user data.
    ScopedOffsetUserData userData;
    SVSPParagraphRun& dialogue = RunAt(15);
    dynamic_cast<OffsetUserData&>(*dialogue.GetUserData()).offsets = {6};
    SVSPParagraphRun* address = &dialogue;
    RunAt(28).SetNumber("2");

    // Text typed at the very start of the paragraph belongs to its run: the four characters give
    // 15..32, offset 6 becomes 10 and the next run moves from 28 to 32. The run must also remain
    // the same object, as callers may hold its address. The deletion below removes that run, so
    // the address is not used after it.
    Type("Oh, ", 15);
    ASSERT_EQ(manager->FindRun(SVPositionSpec(20)), address);
    EXPECT_EQ(address->GetRange(), (SVGenericRange<int>{15, 32}));
    EXPECT_EQ(dynamic_cast<OffsetUserData&>(*address->GetUserData()).offsets, (std::vector<std::optional<int>>{10}));
    EXPECT_EQ(manager->GetRunAt(1).first->GetRange().start, 32);

    // Deleting the dialogue with its paragraph mark takes its run; the next one moves up.
    text->DeleteText(SVRangeSpec(15, 32), 0);
    ASSERT_EQ(manager->GetRunCount(), 1);
    EXPECT_EQ(manager->GetRunAt(0).first->GetNumber(), "2");
    EXPECT_EQ(manager->GetRunAt(0).first->GetRange().start, 15);
}

TEST_F(SVSPParagraphDataMgrTest, ClearingARangeDropsTheAlternatesOfWholeParagraphsOnly)
{
    SVSPParagraphRun& cue = RunAt(11);
    cue.AddAltId(1);
    SVSPParagraphRun& dialogue = RunAt(15);
    for (const int id : {4, 5, 6})
        dialogue.AddAltId(id);

    // The notes of a half-covered paragraph are still asked to go, as the recorded ranges show,
    // but its alternates stay because the rest of the paragraph does.
    manager->ClearParagraphDataInRange(*owner, SVRangeSpec(15, 21)); // half of the dialogue
    EXPECT_TRUE(owner->removedAlts.empty());
    manager->ClearParagraphDataInRange(*owner, SVRangeSpec(11, 28)); // cue and dialogue whole
    // The alternates are given up in text order, the cue's before the dialogue's, and within a run
    // in the order they were added.
    EXPECT_EQ(owner->removedAlts, (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(owner->noteRanges, (std::vector<SVGenericRange<int>>{{15, 21}, {11, 28}}));
    EXPECT_EQ(dialogue.GetAltIds().size(), 3u); // the runs go with their text
}
