#include "model/galleytext/pages/SVParagraphDataMgr.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVTextParagraphRun.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "support/recording/SVRecordingObserver.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
using Manager = SVParagraphDataMgr<SVTextParagraphRun>;

// Another run class, to check that the manager refuses it.
class OtherRun : public SVAbstractParagraphRun {};

// The manager works on a plain text that does not know it: every edit is followed by hand, as
// the text's shift hook does for the manager it holds.
class SVParagraphDataMgrTest : public GalleyEngineFixture {
protected:
    SVParagraphDataMgrTest()
    {
        text.SetText("aaaa\rbbbb\rcccc", SVRangeSpec(0, 0), false, false);
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyTextNotifications::kParagraphRunsChanged,
                                                        &text);
    }
    ~SVParagraphDataMgrTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, ""); }

    std::vector<Range> Ranges() const
    {
        std::vector<Range> ranges;
        for (const SVTextParagraphRun& run : manager.GetRuns())
            ranges.push_back(run.GetRange());
        return ranges;
    }
    // One run per paragraph start given.
    void AddRuns(std::initializer_list<int> offsets)
    {
        for (int offset : offsets)
            manager.SetRunData(SVTextParagraphRun(), offset);
        log.clear();
    }
    void Insert(const char* chars, int at)
    {
        text.SetText(chars, SVRangeSpec(at, at), false, false);
        manager.TextChanged(static_cast<int>(std::string(chars).size()), SVPositionSpec(at));
    }
    void Delete(int start, int end)
    {
        text.DeleteText(SVRangeSpec(start, end), 0);
        manager.TextChanged(start - end, SVPositionSpec(start));
    }

    SVGalleyText text;
    Manager manager{&text};
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"runs", &log};
};

TEST_F(SVParagraphDataMgrTest, AnEmptyManagerAnswersNothing)
{
    EXPECT_EQ(manager.GetRunIndex(SVPositionSpec(0), false), -1);
    EXPECT_EQ(manager.GetRunIndex(SVPositionSpec(0), true), -1);
    EXPECT_EQ(manager.FindRun(SVPositionSpec(0)), nullptr);
    EXPECT_TRUE(manager.GetRunsInRange({0, 14}).empty());
    EXPECT_EQ(manager.GetRunAt(0), (std::pair<SVTextParagraphRun*, int>(nullptr, 0)));
    Delete(0, 5);
    EXPECT_EQ(manager.GetRunCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SVParagraphDataMgrTest, RunsFitTheirParagraphsInOffsetOrderAndAnswerQueries)
{
    AddRuns({10, 0});
    manager.NewParagraphRun(SVPositionSpec(7));
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 5}, {5, 10}, {10, 14}}));

    EXPECT_EQ(manager.FindRun(SVPositionSpec(4)), &manager.GetRuns()[0]);
    EXPECT_EQ(manager.FindRun(SVPositionSpec(5)), &manager.GetRuns()[1]);
    EXPECT_EQ(manager.FindParagraphRun(SVPositionSpec(13)), &manager.GetRuns()[2]);
    EXPECT_EQ(manager.FindRun(SVPositionSpec(14)), nullptr); // past the last paragraph

    EXPECT_EQ(manager.GetRunIndex(SVPositionSpec(5), false), 1);
    EXPECT_EQ(manager.GetRunIndex(SVPositionSpec(20), false), 2);
    EXPECT_EQ(manager.GetRunIndex(SVPositionSpec(5), true), 1); // the first run ending after 5
    EXPECT_EQ(manager.GetRunIndex(SVPositionSpec(14), true), 3);

    const std::vector<SVTextParagraphRun*> inRange = manager.GetRunsInRange({6, 11});
    EXPECT_EQ(inRange, (std::vector<SVTextParagraphRun*>{manager.GetRunAt(1).first, manager.GetRunAt(2).first}));
    EXPECT_EQ(manager.GetParagraphRunsInRange({0, 1}).size(), 1u);

    EXPECT_EQ(manager.GetRunAt(2).first, &manager.GetRuns()[2]);
    EXPECT_EQ(manager.GetRunAt(3), (std::pair<SVTextParagraphRun*, int>(nullptr, 3)));
    EXPECT_EQ(manager.GetRunAt(-1).first, nullptr);
    EXPECT_THROW(manager.AddParagraphRun(OtherRun(), SVPositionSpec(0)), std::bad_cast);
    EXPECT_EQ(manager.GetRunCount(), 3);
}

TEST_F(SVParagraphDataMgrTest, EmptyRunsAreFoundWhereTheyStart)
{
    Manager unbound;
    unbound.InsertRunAt(SVPositionSpec(0)).SetRange({3, 3});
    unbound.InsertRunAt(SVPositionSpec(0)).SetRange({0, 3});
    EXPECT_EQ(unbound.FindRun(SVPositionSpec(3)), &unbound.GetRuns()[1]);
    EXPECT_EQ(unbound.FindRun(SVPositionSpec(2)), &unbound.GetRuns()[0]);
    EXPECT_EQ(unbound.GetRunsInRange({1, 3}).size(), 2u);    // the empty run stands at the end
    EXPECT_EQ(unbound.GetRunIndex(SVPositionSpec(2), true), 0);
    // Without a text a relative position cannot be resolved.
    EXPECT_THROW(unbound.FindRun(SVPositionSpec(SVRangeSpecStartOrEnd(0, sv::textinterface::range::SELECTION))), std::invalid_argument);
}

TEST_F(SVParagraphDataMgrTest, InsertingInsideARunMovesEveryLaterRun)
{
    AddRuns({0, 5, 10});
    Insert("xy", 6);
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 5}, {5, 12}, {12, 16}}));
    // A paragraph break splits the paragraph; the run keeps the half it starts in.
    Insert("\r", 2);
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 3}, {6, 13}, {13, 17}}));
    EXPECT_TRUE(log.empty());
}

TEST_F(SVParagraphDataMgrTest, TypingAfterTheLastRunRefitsItToItsParagraph)
{
    AddRuns({0, 10});
    Insert("dd", 14); // the caret follows the typed text
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION).start, 16);
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 5}, {10, 16}}));
    // Typed in a paragraph without a run, before a run: that run moves with its paragraph.
    Insert("b", 7);
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 5}, {11, 17}}));
}

TEST_F(SVParagraphDataMgrTest, DeletingAParagraphRemovesItsRunUnlessItIsLocked)
{
    AddRuns({0, 5, 10});
    std::vector<Range> removed;
    text.SetRunRemovalCallbacks(nullptr, [&](const SVAbstractParagraphRun& run) { removed.push_back(run.GetRange()); });
    manager.GetRunAt(1).first->SetStateFlag(1);
    Delete(5, 10);
    EXPECT_TRUE(removed.empty());
    // The locked run and the run after it now start the same paragraph: they become one.
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 5}, {5, 9}}));
    EXPECT_EQ(manager.GetRuns()[1].GetStateFlag(), 0); // fitting again clears the lock
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, static_cast<SVSubject*>(&text));

    log.clear();
    Delete(0, 5);
    EXPECT_EQ(removed, (std::vector<Range>{{0, 5}}));
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 4}}));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SVParagraphDataMgrTest, DeletingToTheEndKeepsTheRunThatEndedThere)
{
    AddRuns({0, 5, 10});
    Delete(10, 14);
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 5}, {5, 10}, {10, 10}}));
    EXPECT_TRUE(log.empty());
    // An empty run standing at the end of a deletion stays as well.
    Delete(5, 10);
    EXPECT_EQ(Ranges(), (std::vector<Range>{{0, 5}, {5, 5}}));
}

TEST_F(SVParagraphDataMgrTest, TheTextsOwnRemovalTestAndNoticeReplaceTheManagers)
{
    AddRuns({0, 5, 10});
    std::vector<Range> tested;
    std::vector<Range> noticed;
    text.SetRunRemovalCallbacks(
        [&](const SVAbstractParagraphRun& run) {
            tested.push_back(run.GetRange());
            return run.GetRange().start == 0;
        },
        [&](const SVAbstractParagraphRun& run) { noticed.push_back(run.GetRange()); });
    Delete(12, 13);
    EXPECT_EQ(tested, (std::vector<Range>{{0, 5}, {5, 10}, {10, 14}}));
    EXPECT_EQ(noticed, (std::vector<Range>{{0, 5}}));
    EXPECT_EQ(Ranges(), (std::vector<Range>{{5, 10}, {10, 13}}));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SVParagraphDataMgrTest, TheRunVectorGrowsAndShrinksInSteps)
{
    AddRuns({0});
    EXPECT_EQ(manager.GetRunCapacity(), Manager::kGrowth);
    Manager unbound;
    for (int i = 0; i < 300; ++i)
        unbound.InsertRunAt(SVPositionSpec(i)).SetRange({i, i + 1});
    EXPECT_EQ(unbound.GetRunCapacity(), 2 * Manager::kGrowth);

    // A run keeps its place in memory, and a locked run its lock, while the list grows.
    text.SetText(std::string(600, 'x'), SVRangeSpec(0, 14), false, false);
    log.clear();
    SVTextParagraphRun* first = manager.GetRunAt(0).first;
    first->SetStateFlag(1);
    for (int i = 1; i < 300; ++i)
        manager.InsertRunAt(SVPositionSpec(600)).SetRange({600, 600});
    EXPECT_EQ(manager.GetRunAt(0).first, first);
    EXPECT_EQ(first->GetStateFlag(), 1);
    EXPECT_EQ(log.size(), 1u); // the one growth past 256 runs

    // The deletion brings every run onto one paragraph; the 299 places left spare are given back.
    manager.GetRunAt(0).first->SetStateFlag(0);
    Delete(100, 600);
    EXPECT_EQ(manager.GetRunCount(), 1);
    EXPECT_EQ(manager.GetRunCapacity(), 1u);
}

// Every run stands on the paragraph at its start, the runs in text order and apart.
void ExpectRunsFitParagraphs(const Manager& runs, const SVGalleyText& text)
{
    int previousStart = -1;
    for (const SVTextParagraphRun& run : runs.GetRuns()) {
        const Range range = run.GetRange();
        const Range paragraph = text.GetParagraphRange(range.start);
        EXPECT_EQ(range, (Range{paragraph.start, paragraph.end})) << "run at " << range.start;
        EXPECT_GT(range.start, previousStart);
        previousStart = range.start;
    }
}

TEST_F(SVParagraphDataMgrTest, RunsStayOnTheirParagraphsThroughEditsAnywhere)
{
    // Twelve paragraphs, a run on all but every fourth; edits before, inside, across and after
    // runs, paragraph breaks typed and joined, whole paragraphs cut.
    text.SetText("p1\rp2 two\rp3\rp4 four\rp5\rp6 six\rp7\rp8\rp9 nine\rp10\rp11\rp12", SVRangeSpec(0, 14), false, false);
    for (int paragraph = 0, at = 0; paragraph < 12; ++paragraph) {
        if (paragraph % 4 != 3)
            manager.SetRunData(SVTextParagraphRun(), at);
        at = text.GetParagraphRange(at).end;
    }
    struct Edit {
        const char* insert; // null: delete [at, end)
        int at;
        int end;
    };
    const Edit edits[] = {
        {"x", 4, 0},     {nullptr, 2, 3},  {"\r", 6, 0},   {nullptr, 0, 1},   {"abc", 30, 0},
        {nullptr, 10, 25}, {"\r\rq", 12, 0}, {nullptr, 3, 4},  {nullptr, 20, 22}, {"z", 0, 0},
    };
    for (const Edit& edit : edits) {
        if (edit.insert)
            Insert(edit.insert, edit.at);
        else
            Delete(edit.at, edit.end);
        SCOPED_TRACE(edit.at);
        ExpectRunsFitParagraphs(manager, text);
    }
    // The run-less paragraphs stay without runs: fewer runs than paragraphs.
    int paragraphs = 0;
    for (int at = 0; at < text.GetTextSize(); at = text.GetParagraphRange(at).end)
        ++paragraphs;
    EXPECT_LT(manager.GetRunCount(), paragraphs);
}

TEST_F(SVParagraphDataMgrTest, AnEditTheManagerMissedIsMendedByTheNextDeletion)
{
    AddRuns({0, 5, 10});
    // A paragraph break the manager is not told of: the runs no longer fit their paragraphs.
    text.SetText("\r", SVRangeSpec(2, 2), false, false);
    Delete(13, 14);
    ExpectRunsFitParagraphs(manager, text);
    EXPECT_EQ(Ranges().front(), (Range{0, 3}));
}

// Text appended at the end fits the last run again only while that can change it; every append
// leaves the runs as a cold fit of each to the paragraph at its start finds them, the last run's
// state flag cleared. Between appends the last run's range is changed by hand, a run is added
// after it, and text is deleted and typed before the end: the next append fits the run again.
TEST_F(SVParagraphDataMgrTest, AppendingAtTheEndLeavesTheRunsACleanFitFinds)
{
    AddRuns({0, 5});
    struct Step {
        const char* append;
        // Before the append: 1 changes the last run's range by hand, 2 adds a run on the last
        // paragraph, 3 deletes the character before the end, 4 types before the last paragraph.
        int before;
    };
    const Step steps[] = {{"dd", 0}, {"\r", 0}, {"ee", 0}, {"ff\rgg", 0}, {"\r", 0}, {"h", 0}, {"i", 1},
        {"j", 0}, {"\r", 2}, {"k", 0}, {"l", 0}, {"m", 3}, {"n", 0}, {"o", 4}, {"p", 0}, {"\rq", 0}, {"r", 0}};
    for (const Step& step : steps) {
        SVTextParagraphRun& last = *manager.GetRunAt(manager.GetRunCount() - 1).first;
        switch (step.before) {
        case 1:
            last.SetRange({last.GetRange().start, last.GetRange().start + 1, false});
            break;
        case 2:
            manager.SetRunData(SVTextParagraphRun(), text.GetParagraphRange(text.GetTextSize()).start);
            break;
        case 3:
            Delete(text.GetTextSize() - 1, text.GetTextSize());
            break;
        case 4:
            Insert("s", text.GetParagraphRange(text.GetTextSize()).start - 1);
            break;
        default:
            break;
        }
        manager.GetRunAt(manager.GetRunCount() - 1).first->SetStateFlag(1);
        Insert(step.append, text.GetTextSize());
        SCOPED_TRACE(step.append);
        ExpectRunsFitParagraphs(manager, text);
        EXPECT_EQ(manager.GetRunAt(manager.GetRunCount() - 1).first->GetStateFlag(), 0);
    }
}

// An edit told at a fixed offset moves the runs as the same edit told through a position spec.
TEST_F(SVParagraphDataMgrTest, AnEditToldAtAnOffsetMovesTheRunsAsThroughAPosition)
{
    SVGalleyText other;
    other.SetText("aaaa\rbbbb\rcccc", SVRangeSpec(0, 0), false, false);
    Manager atOffsets{&other};
    AddRuns({0, 5, 10});
    for (const int offset : {0, 5, 10})
        atOffsets.SetRunData(SVTextParagraphRun(), offset);
    struct Edit {
        const char* insert; // null: delete [at, end)
        int at;
        int end;
    };
    const Edit edits[] = {{"x", 6, 0}, {"\r", 2, 0}, {nullptr, 1, 4}, {"yy", 16, 0}, {nullptr, 9, 12}, {"\rz", 0, 0}};
    for (const Edit& edit : edits) {
        if (edit.insert) {
            Insert(edit.insert, edit.at);
            other.SetText(edit.insert, SVRangeSpec(edit.at, edit.at), false, false);
            atOffsets.TextChangedAt(static_cast<int>(std::string(edit.insert).size()), edit.at);
        } else {
            Delete(edit.at, edit.end);
            other.DeleteText(SVRangeSpec(edit.at, edit.end), 0);
            atOffsets.TextChangedAt(edit.at - edit.end, edit.at);
        }
        SCOPED_TRACE(edit.at);
        std::vector<Range> told;
        for (const SVTextParagraphRun& run : atOffsets.GetRuns())
            told.push_back(run.GetRange());
        EXPECT_EQ(told, Ranges());
    }
}

// The runs found and made at a fixed offset are those found and made through a position spec of
// it: runs fitted to their paragraphs, an empty run, runs placed by hand out of step, and offsets
// before, inside and past the text, bound to a text and unbound.
TEST_F(SVParagraphDataMgrTest, RunsFoundAndMadeAtAnOffsetAreThoseAPositionFindsAndMakes)
{
    SVGalleyText other;
    other.SetText("aaaa\rbbbb\rcccc", SVRangeSpec(0, 0), false, false);
    Manager atOffsets{&other};
    const int made[] = {5, 0, 14, 10, 7, 20, -3};
    for (const int offset : made) {
        SVAbstractParagraphRun& byPosition = manager.NewParagraphRun(SVPositionSpec(offset));
        SVAbstractParagraphRun& byOffset = atOffsets.NewParagraphRunAt(offset);
        EXPECT_EQ(byOffset.GetRange(), byPosition.GetRange()) << offset;
    }
    std::vector<Range> told;
    for (const SVTextParagraphRun& run : atOffsets.GetRuns())
        told.push_back(run.GetRange());
    EXPECT_EQ(told, Ranges());

    Manager unbound;
    unbound.InsertRunAt(SVPositionSpec(0)).SetRange({3, 3});
    unbound.InsertRunAt(SVPositionSpec(0)).SetRange({0, 3});
    unbound.InsertRunAt(SVPositionSpec(9)).SetRange({6, 12});
    unbound.InsertRunAt(SVPositionSpec(9)).SetRange({8, 9});
    for (Manager* runs : {&manager, &atOffsets, &unbound}) {
        for (int offset = -2; offset <= 22; ++offset)
            EXPECT_EQ(runs->FindParagraphRunAt(offset), runs->FindParagraphRun(SVPositionSpec(offset))) << offset;
    }
    Manager none{&text};
    EXPECT_EQ(none.FindParagraphRunAt(0), nullptr);
}

TEST(SVTextParagraphRunTest, CopiesStartUnlockedAndAssignmentKeepsTheLock)
{
    SVTextParagraphRun locked({2, 8, true});
    locked.SetStateFlag(1);
    const SVTextParagraphRun copy(locked);
    EXPECT_EQ(copy.GetRange(), Range(2, 8, true));
    EXPECT_EQ(copy.GetStateFlag(), 0);

    SVTextParagraphRun target;
    EXPECT_EQ(target.GetRange(), Range(kUnresolvedRangeStart, 0));
    target.SetStateFlag(1);
    const SVAbstractParagraphRun& base = copy;
    target.Assign(base);
    EXPECT_EQ(target.GetRange(), Range(2, 8, true));
    EXPECT_EQ(target.GetStateFlag(), 1);
    EXPECT_THROW(target.Assign(static_cast<const SVAbstractParagraphRun&>(OtherRun())), std::bad_cast);
}

} // namespace
