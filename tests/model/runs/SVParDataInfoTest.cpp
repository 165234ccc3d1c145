/*
 * Stores numbers, labels and bookmarks on the paragraphs of a four-scene text, then checks how
 * they are found, numbered and edited. The static functions of SVParDataInfo work through the
 * paragraph data manager, which asks its owner for the element of a paragraph, so the fake owner
 * decides what counts as a scene. Renumbering posts one notice from the text, which the fixture's
 * observer logs. SVParDataFinder works on its own list of bookmarks, and its changes reach the
 * manager only on Commit.
 */
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVParDataFinder.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "SVRunsTestSupport.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace runs_test;

namespace {

// Four scenes: headings at 0, 9, 18 and 27, each followed by one line ("x") of another element.
class SVParDataInfoTest : public GalleyEngineFixture {
protected:
    SVParDataInfoTest()
    {
        text.SetText("INT. A\rx\rINT. B\rx\rINT. C\rx\rINT. D\rx", SVRangeSpec(0, 0), false, false);
        for (const int heading : kHeadings)
            owner.elements[heading] = SVElement("Scene Heading");
        for (const int line : {7, 16, 25, 34})
            owner.elements[line] = SVElement("Action");
        manager.SetOwner(&owner);
        // Listens for notices from this text only, so another sender cannot add to the log.
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVParDataInfo::kSceneNumbersChanged, &text);
    }
    // The notification centre outlives the fixture, so the observer has to be taken out before it
    // is destroyed.
    ~SVParDataInfoTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, ""); }

    // One string for each heading, empty where the heading has no number.
    std::vector<std::string> Numbers()
    {
        std::vector<std::string> numbers;
        for (const int heading : kHeadings)
            numbers.push_back(SVParDataInfo::GetParagraphDataString(manager, SVParDataInfo::kNumber, heading));
        return numbers;
    }
    // An empty string removes the number at that heading, while an empty list changes nothing. The
    // list may hold at most four entries, one for each heading.
    void SetNumbers(const std::vector<std::string>& numbers)
    {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kNumber, numbers[i], kHeadings[i]);
    }

    static constexpr int kHeadings[] = {0, 9, 18, 27};
    // The order of the members matters: the manager points to the text and the owner and the
    // observer to the log, so each is declared after what it uses and destroyed before it.
    SVGalleyText text;
    FakeRunOwner owner;
    SVSPParagraphDataMgr manager{&text};
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"numbers", &log};
};

} // namespace

TEST_F(SVParDataInfoTest, DataStringsAreStoredFoundAndRemovedByKind)
{
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kNumber, "12.1", 9);
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kLabel, "", 18); // makes no run
    // Position 20 lies inside the third heading. The string belongs to the whole paragraph, so it
    // is found at 18 as well.
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kBookmark, "here", 20);
    // 9 is not a known kind, so nothing is stored and the run count stays at 2.
    SVParDataInfo::SetParagraphData(manager, 9, "ignored", 0);
    EXPECT_EQ(manager.GetRunCount(), 2);
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(manager, SVParDataInfo::kNumber, 12), "12.1");
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(manager, SVParDataInfo::kBookmark, 18), "here");
    EXPECT_TRUE(SVParDataInfo::HasAnyParagraphData(manager, SVParDataInfo::kBookmark));
    EXPECT_FALSE(SVParDataInfo::HasAnyParagraphData(manager, SVParDataInfo::kLabel));

    // Compared up to the last ".".
    EXPECT_EQ(SVParDataInfo::FindParagraphWithData(manager, SVParDataInfo::kNumber, "12"), 9);
    EXPECT_EQ(SVParDataInfo::FindParagraphWithData(manager, SVParDataInfo::kNumber, "12.7"), 9);
    // "12.1" is cut to "12" and then compared as a whole. "1" is merely how it begins, so it does
    // not match.
    EXPECT_EQ(SVParDataInfo::FindParagraphWithData(manager, SVParDataInfo::kNumber, "1"), -1);

    // The first string of a kind from a position, either way.
    EXPECT_EQ(SVParDataInfo(manager, SVParDataInfo::kNumber, 2, SVParDataInfo::kForward).GetPosition(), 9);
    EXPECT_EQ(SVParDataInfo(manager, SVParDataInfo::kNumber, 30, SVParDataInfo::kBackward).GetString(), "12.1");
    EXPECT_EQ(SVParDataInfo(manager, SVParDataInfo::kNumber, 20, SVParDataInfo::kForward).GetPosition(), -1);
    EXPECT_EQ(SVParDataInfo(manager, SVParDataInfo::kNumber, 5, SVParDataInfo::kBackward).GetString(), "");

    // Storing an empty string is how a number is removed.
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kNumber, "", 9);
    EXPECT_FALSE(SVParDataInfo::HasAnyParagraphData(manager, SVParDataInfo::kNumber));
}

TEST_F(SVParDataInfoTest, ScenesAreFoundBackwardsAndNumbered)
{
    EXPECT_EQ(SVParDataInfo::FindSceneStart(manager, 17), 9);
    EXPECT_EQ(SVParDataInfo::FindSceneStart(manager, 18), 18);
    // A position past the end of the text gives the last scene.
    EXPECT_EQ(SVParDataInfo::FindSceneStart(manager, 99), 27);
    owner.elements.erase(0);
    // Without an element at 0, no heading lies at or before 8, so there is no scene to report.
    EXPECT_EQ(SVParDataInfo::FindSceneStart(manager, 8), -1);
    owner.elements[0] = SVElement("Scene Heading");

    // Position 22 is within the third scene, so the number goes to its heading at 18.
    SVParDataInfo::SetSceneNumberAt(manager, "7", 22);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"", "", "7", ""}));

    struct Case {
        const char* what;
        std::vector<std::string> before;
        bool keepExisting;
        std::string start;
        int from;
        int restart;
        int scheme;
        std::vector<std::string> after;
    };
    // With kept numbers, a blank heading takes the next whole number if one is free: between 5 and
    // 9 it becomes 6. Between 5 and 6 none is, so scheme 0 gives 5A, built on the number before,
    // and scheme 1 gives A6, built on the one after. A start text such as 10A is used once as it
    // is, and counting goes on from its number with 11.
    const std::vector<Case> cases = {
        {"fresh numbers", {"9", "", "", "3"}, false, "1", 0, 0, 0, {"1", "2", "3", "4"}},
        {"the start text as given", {}, false, "10A", 0, 0, 0, {"10A", "11", "12", "13"}},
        {"kept numbers with letters after", {"5", "", "6", ""}, true, "1", 0, 0, 0, {"5", "5A", "6", "7"}},
        {"kept numbers with letters before", {"5", "", "6", ""}, true, "1", 0, 0, 1, {"5", "A6", "6", "7"}},
        {"room before the next kept number", {"5", "", "9", ""}, true, "1", 0, 0, 0, {"5", "6", "9", "10"}},
        {"from a position on", {"4", "", "", ""}, false, "1", 9, 0, 0, {"4", "1", "2", "3"}},
        {"restarting after every line", {}, false, "1", 0, 1, 0, {"1", "1", "1", "1"}},
    };
    const SVElement heading("Scene Heading");
    const SVElement action("Action");
    for (const Case& c : cases) {
        // Blanks the four headings first, because a row with an empty "before" list would
        // otherwise keep the numbers of the previous row.
        SetNumbers({"", "", "", ""});
        SetNumbers(c.before);
        owner.scheme = c.scheme;
        // Cleared after the set-up, so the log holds only what NumberParagraphs posts: one notice,
        // however many numbers change.
        log.clear();
        SVParDataInfo::NumberParagraphs(manager, heading, c.keepExisting, c.start, c.from, c.restart, &action);
        EXPECT_EQ(Numbers(), c.after) << c.what;
        EXPECT_EQ(log.size(), 1u) << c.what;
    }

    manager.NewParagraphRun(SVPositionSpec(7));
    // Gives an Action line a number too. Removing by the heading element must leave it in place.
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kNumber, "x1", 7);
    log.clear();
    SVParDataInfo::RemoveParagraphNumbers(manager, heading);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(manager, SVParDataInfo::kNumber, 7), "x1");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, &text);
}

TEST_F(SVParDataInfoTest, TheFinderCollectsGoesToAndCommitsBookmarks)
{
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kBookmark, "second", 9);
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kBookmark, "fourth", 27);
    // A string of another kind, which the bookmark finder must neither collect nor lose on Commit.
    SVParDataInfo::SetParagraphData(manager, SVParDataInfo::kNumber, "1", 0);
    SVParDataFinder finder(SVParDataInfo::kBookmark);
    finder.Collect(manager);
    ASSERT_EQ(finder.GetObjects().size(), 2u);
    EXPECT_EQ(finder.GetObjects()[1].GetName(), "fourth");
    EXPECT_EQ(finder.GetObjects()[1].GetPosition(), 27);

    ASSERT_TRUE(finder.GoTo(manager, "fourth"));
    // Going to a bookmark selects its whole paragraph with the return: 27 up to 34.
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION), (SVGenericRange<int>{27, 34}));
    ASSERT_TRUE(finder.Next(manager, SVParDataInfo::kBackward));
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION).start, 9);
    // From the bookmark at 9 there is none further back, so Next reports false and does not wrap
    // round.
    EXPECT_FALSE(finder.Next(manager, SVParDataInfo::kBackward));
    EXPECT_FALSE(finder.GoTo(manager, "nowhere"));
    EXPECT_EQ(owner.hiddenTextShown, 0);
    // With this element on the target paragraph, GoTo asks the owner to show hidden text; for a
    // scene heading it did not.
    owner.elements[27] = SVElement("Outline 1");
    ASSERT_TRUE(finder.GoTo(manager, "fourth"));
    EXPECT_EQ(owner.hiddenTextShown, 1);

    // Renames, removes and adds in the finder's list alone. Commit then has to write the new name
    // at 9, clear the bookmark at 27 and set one at 18.
    finder.GetObjects()[0].SetName("renamed");
    finder.GetObjects().erase(finder.GetObjects().begin() + 1);
    finder.GetObjects().emplace_back("new", 18);
    finder.Commit(manager);
    // A second finder reads from the manager, so the result shows what was stored and not what the
    // first finder still holds.
    SVParDataFinder again(SVParDataInfo::kBookmark);
    again.Collect(manager);
    ASSERT_EQ(again.GetObjects().size(), 2u);
    EXPECT_EQ(again.GetObjects()[0].GetName(), "renamed");
    EXPECT_EQ(again.GetObjects()[1].GetName(), "new");
    EXPECT_EQ(again.GetObjects()[1].GetPosition(), 18);
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(manager, SVParDataInfo::kNumber, 0), "1");
}
