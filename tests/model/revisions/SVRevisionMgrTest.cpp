/*
 * Covers the manager of a script's revision sets: the default set it makes on demand, the active
 * index and its repair, settings shared between linked managers, delegate calls, copying and
 * lookups. A set's place in the list, not its ID, decides which revision is later, and the lookup
 * and text tests use lists where the two differ. Delegates write to a common log so that the order
 * of calls can be compared. Further tests deal with a single set's page colour, mark measurements
 * and label, and with finding the latest revision in a stretch of styled text.
 */
#include "model/revisions/SVRevisionMgr.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/StyleSlotsTestHelpers.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/revisions/SVRevisionMgrDelegate.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the hooks it is called with, under its name, in a shared log.
class RecordingDelegate : public SVRevisionMgrDelegate {
public:
    RecordingDelegate(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
    void WillChangeActiveRevision() override { mLog.push_back(mName + " will"); }
    void DidChangeActiveRevision() override { mLog.push_back(mName + " did"); }

private:
    std::string mName;
    // Kept as a reference, so the vector must outlive the delegate. Two delegates given the same
    // vector show how their calls interleave.
    std::vector<std::string>& mLog;
};

SVRevisionObject MakeSet(const std::string& name, std::int32_t id, bool full = false) {
    SVRevisionObject set;
    set.SetName(name);
    set.SetID(id);
    set.SetFullRevision(full);
    return set;
}

std::vector<std::int32_t> IDs(const SVRevisionMgr& manager) {
    std::vector<std::int32_t> ids;
    for (const SVRevisionObject& set : manager.GetRevisions())
        ids.push_back(set.GetID());
    return ids;
}

} // namespace

TEST(SVRevisionMgr, TheFirstQueryMakesTheDefaultSetOnceAlsoForALinkedPair) {
    SVRevisionMgr single;
    EXPECT_EQ(single.GetRevisionCount(), 0);
    // Asking for the count made nothing; asking for the active set is what creates the default
    // one.
    const SVRevisionObject& active = single.GetActiveRevision();
    EXPECT_EQ(single.GetRevisionCount(), 1);
    EXPECT_EQ(active.GetName(), "Red");
    EXPECT_EQ(active.GetID(), 1);
    EXPECT_EQ(active.GetMark(), "*");
    EXPECT_EQ(active.GetPageColor(), SVColor(65535, 65535, 65535));
    EXPECT_EQ(active.GetColor(), SVColor(60395, 25186, 31611));
    EXPECT_EQ(active.GetStyle(), 0);
    EXPECT_FALSE(active.IsFullRevision());
    EXPECT_EQ(single.GetActiveRevisionIndex(), 0);
    EXPECT_EQ(single.GetLocation(), 558);
    EXPECT_EQ(single.GetRevisionsShown(), SVRevisionsShown::kActive);

    // Linked both ways, as two views of one script are: one list, one default set.
    SVRevisionMgr first;
    SVRevisionMgr second;
    first.SetLinkedManager(&second);
    second.SetLinkedManager(&first);
    // The query goes through the second manager first. The first one then finds that set in the
    // common list instead of making another with the same ID.
    EXPECT_EQ(second.GetActiveRevision().GetName(), "Red");
    EXPECT_EQ(first.GetActiveRevisionIndex(), 0);
    EXPECT_EQ(IDs(first), std::vector<std::int32_t>{1});
    // Comparing addresses proves that there is one list object, not two equal ones.
    EXPECT_EQ(&first.GetRevisions(), &second.GetRevisions());
    // The managers are locals holding pointers to each other, so both links are undone before
    // either is destroyed.
    first.SetLinkedManager(nullptr);
    second.SetLinkedManager(nullptr);
}

TEST(SVRevisionMgr, AnActiveIndexOutsideTheListIsRepairedOnTheNextQuery) {
    std::vector<std::string> log;
    auto delegate = std::make_shared<RecordingDelegate>("d", log);
    SVRevisionMgr manager;
    manager.GetRevisions() = {MakeSet("Blue", 4), MakeSet("Pink", 7)};
    manager.SetDelegate(delegate);

    // With two sets, 2 is just past the last index and -1 just before the first.
    for (const int stored : {2, -1}) {
        log.clear();
        manager.SetActiveRevisionIndex(stored);
        EXPECT_EQ(manager.GetStoredActiveRevisionIndex(), stored); // stored as given
        EXPECT_EQ(manager.GetRevisionID(stored), -1);
        // This query performs the repair: the index becomes 0 and the delegate is called a second
        // time. The stored index therefore has to be checked before it.
        EXPECT_EQ(manager.GetActiveRevisionIndex(), 0);
        EXPECT_EQ(manager.GetActiveRevision().GetName(), "Blue");
        // The first pair comes from setting the index and the second from the repair.
        // GetActiveRevision adds none, since the index is valid by then.
        EXPECT_EQ(log, (std::vector<std::string>{"d will", "d did", "d will", "d did"})) << stored;
        EXPECT_EQ(manager.GetRevisionCount(), 2); // no default set when there are sets
    }
    manager.SetActiveRevisionIndex(1);
    log.clear();
    EXPECT_EQ(manager.GetActiveRevision().GetID(), 7);
    // Index 1 is in range, so the query repairs nothing and calls no hook.
    EXPECT_TRUE(log.empty());

    delegate.reset(); // a delegate that is gone is not called
    // The test held the only owning pointer, so a null here shows that the manager does not keep
    // its delegate alive.
    EXPECT_EQ(manager.GetDelegate(), nullptr);
    manager.SetActiveRevisionIndex(0);
    EXPECT_EQ(manager.GetActiveRevisionIndex(), 0);
}

TEST(SVRevisionMgr, LinkedManagersShareEverySettingWithoutComingBack) {
    std::vector<std::string> log;
    auto firstDelegate = std::make_shared<RecordingDelegate>("first", log);
    auto secondDelegate = std::make_shared<RecordingDelegate>("second", log);
    SVRevisionMgr first;
    first.GetRevisions() = {MakeSet("A", 1), MakeSet("B", 2), MakeSet("C", 3)};
    first.SetActiveRevisionIndex(2);
    first.SetRevisionMode(true);
    first.SetRevisionsShown(SVRevisionsShown::kLastFull);
    first.SetShowPageColor(true);
    first.SetLocation(500);

    SVRevisionMgr second;
    second.SetDelegate(secondDelegate);
    first.SetDelegate(firstDelegate);
    // The manager on which the link is set is the source: second takes over the list and the
    // settings of first, such as index 2 and location 500.
    first.SetLinkedManager(&second);
    second.SetLinkedManager(&first); // a cycle: every operation must still end

    // Linking hands over every setting, revisions shown and page colours included.
    EXPECT_EQ(second.GetStoredActiveRevisionIndex(), 2);
    EXPECT_TRUE(second.GetRevisionMode());
    EXPECT_EQ(second.GetRevisionsShown(), SVRevisionsShown::kLastFull);
    EXPECT_TRUE(second.GetShowPageColor());
    EXPECT_EQ(second.GetLocation(), 500);
    EXPECT_EQ(IDs(second), (std::vector<std::int32_t>{1, 2, 3}));
    // Both delegates were in place before the link was made, so the empty log shows that handing
    // over the active index calls no hooks.
    EXPECT_TRUE(log.empty());

    // The changes are made on second this time, to show that they travel back to first as well.
    second.SetRevisionMode(false);
    second.SetRevisionsShown(SVRevisionsShown::kNone);
    second.SetShowPageColor(false);
    second.SetLocation(400);
    EXPECT_FALSE(first.GetRevisionMode());
    EXPECT_EQ(first.GetRevisionsShown(), SVRevisionsShown::kNone);
    EXPECT_FALSE(first.GetShowPageColor());
    EXPECT_EQ(first.GetLocation(), 400);

    second.SetActiveRevisionIndex(1);
    EXPECT_EQ(first.GetStoredActiveRevisionIndex(), 1);
    // The linked manager's change runs entirely between the two hooks of the manager that was
    // called. Each hook appears once, so the cycle did not bring the change back.
    EXPECT_EQ(log, (std::vector<std::string>{"second will", "first will", "first did", "second did"}));

    // One list: a set added through either is seen by both.
    first.GetRevisions().push_back(MakeSet("D", 4));
    EXPECT_EQ(second.GetRevisionCount(), 4);

    // Unlinking keeps the shared list but stops passing settings on.
    first.SetLinkedManager(nullptr);
    // Each direction is a link of its own, so both have to be cleared before a setting stays with
    // one manager.
    second.SetLinkedManager(nullptr);
    second.SetLocation(300);
    EXPECT_EQ(first.GetLocation(), 400);
    EXPECT_EQ(&first.GetRevisions(), &second.GetRevisions());
}

TEST(SVRevisionMgr, ACopyHasItsOwnListAndNoDelegate) {
    std::vector<std::string> log;
    auto delegate = std::make_shared<RecordingDelegate>("d", log);
    // Declared first and so destroyed last: original and copy both hold a pointer to it.
    SVRevisionMgr linked;
    SVRevisionMgr original;
    original.GetRevisions() = {MakeSet("A", 1), MakeSet("B", 2)};
    original.SetRevisionsShown(SVRevisionsShown::kAll);
    original.SetDelegate(delegate);
    original.SetLinkedManager(&linked);

    SVRevisionMgr copy(original);
    EXPECT_EQ(IDs(copy), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(copy.GetRevisionsShown(), SVRevisionsShown::kAll);
    EXPECT_EQ(copy.GetLinkedManager(), &linked);
    EXPECT_EQ(copy.GetDelegate(), nullptr);
    // Removing a set from the copy must leave the original's two in place, which would fail if the
    // copy shared the list as a linked manager does.
    copy.GetRevisions().pop_back();
    EXPECT_EQ(original.GetRevisionCount(), 2);
    original.SetLinkedManager(nullptr);
}

TEST(SVRevisionMgr, LookupsByIDNameAndOrder) {
    SVRevisionMgr manager;
    manager.GetRevisions() = {MakeSet("Blue", 1), MakeSet("Pink", 3, true), MakeSet("Yellow", 2)};

    EXPECT_EQ(manager.GetRevisionID(1), 3);
    // Index 3 is one past the last of the three sets. Indexes outside the list give -1 instead of
    // failing.
    EXPECT_EQ(manager.GetRevisionID(3), -1);
    EXPECT_EQ(manager.GetRevisionID(-1), -1);
    EXPECT_EQ(manager.IndexOfRevisionID(2), 2);
    EXPECT_EQ(manager.IndexOfRevisionID(9), -1);
    ASSERT_NE(manager.FindRevisionByID(3), nullptr);
    EXPECT_EQ(manager.FindRevisionByID(3)->GetName(), "Pink");
    EXPECT_EQ(manager.FindRevisionByID(9), nullptr);
    ASSERT_NE(manager.FindRevisionByName("Yellow"), nullptr);
    EXPECT_EQ(manager.FindRevisionByName("Yellow")->GetID(), 2);
    EXPECT_EQ(manager.FindRevisionByName("yellow"), nullptr); // byte for byte

    // The list order 1, 3, 2: a later set is a later revision, whatever its ID.
    struct Case {
        std::int32_t a, b, later;
    };
    // IDs 1, 3 and 2 have indexes 0, 1 and 2, so of 2 and 3 the later is 2, in either argument
    // order. A listed ID wins over an unlisted one, and two unlisted ones give -1.
    for (const Case& c : {Case{2, 3, 2}, Case{3, 2, 2}, Case{1, 3, 3}, Case{9, 1, 1}, Case{1, 9, 1}, Case{8, 9, -1}})
        EXPECT_EQ(manager.GetLaterRevision(c.a, c.b), c.later) << c.a << " " << c.b;

    EXPECT_EQ(manager.GetLastFullRevisionIndex(), 1);
    EXPECT_EQ(manager.GetLastFullRevisionOrFirst()->GetName(), "Pink");
    manager.GetRevisions()[1].SetFullRevision(false);
    EXPECT_EQ(manager.GetLastFullRevisionIndex(), -1);
    // With no full revision left, the index query says -1 while this one falls back to the first
    // set.
    EXPECT_EQ(manager.GetLastFullRevisionOrFirst(), manager.GetRevisions().cbegin());
}

TEST(SVRevisionObject, PageColoursMarksAndLabels) {
    const auto& colors = SVRevisionObject::GetPageColors();
    ASSERT_EQ(colors.size(), 10u);
    EXPECT_EQ(colors[0].first, "White");
    EXPECT_EQ(colors[5], (SVRevisionObject::PageColor{"Goldenrod", SVColor(64250, 52685, 14649)}));
    EXPECT_EQ(colors[9], (SVRevisionObject::PageColor{"Tan", SVColor(65021, 61937, 51143)}));
    EXPECT_EQ(SVRevisionObject::GetPageColorIndex(SVColor(63736, 44718, 36494)), 7);
    // An unknown colour gives 0, the same index as White, so the index alone does not tell whether
    // a colour is in the table.
    EXPECT_EQ(SVRevisionObject::GetPageColorIndex(SVColor(1, 2, 3)), 0);
    EXPECT_EQ(SVRevisionObject::GetPageColorAt(1), SVColor(50886, 60909, 65278));
    // The last index is 9. Indexes past either end fall back to the first colour.
    EXPECT_EQ(SVRevisionObject::GetPageColorAt(10), colors[0].second);
    EXPECT_EQ(SVRevisionObject::GetPageColorAt(-1), colors[0].second);

    SVRevisionObject set;
    set.SetPageColor(colors[2].second);
    EXPECT_EQ(set.GetPageColor(), colors[2].second);
    SVColor almostBlue = colors[1].second;
    almostBlue.SetAlpha(0.5); // differs in alpha only: not a page colour
    EXPECT_FALSE(SVRevisionObject::IsPageColor(almostBlue));
    // Neither this colour nor the next is in the table, so both calls are ignored and the set
    // keeps the colour it had.
    set.SetPageColor(almostBlue);
    set.SetPageColor(SVColor(1, 2, 3));
    EXPECT_EQ(set.GetPageColor(), colors[2].second);

    // The mark's measurements are kept until the mark or the scale changes.
    EXPECT_TRUE(set.AreMarkMetricsStale());
    // Size and bounds are both needed: with the size alone the measurements still count as stale.
    set.SetMarkSize({7, 12});
    EXPECT_TRUE(set.AreMarkMetricsStale());
    set.SetMarkBounds({1, 2, 7, 12});
    EXPECT_FALSE(set.AreMarkMetricsStale());
    set.SetMark("**");
    EXPECT_TRUE(set.AreMarkMetricsStale());
    // Both are set anew so that the explicit invalidation is tested from a fresh state.
    set.SetMarkSize({7, 12});
    set.SetMarkBounds({1, 2, 7, 12});
    set.InvalidateMarkMetrics();
    EXPECT_TRUE(set.AreMarkMetricsStale());

    // Collects alerts in a list for as long as it is in scope, so the tests can count and read
    // them.
    SVScopedDialogFactory<> dialogs;
    struct LabelCase {
        std::string label;
        bool valid;
        std::string trimmed;
    };
    for (const LabelCase& c : {LabelCase{" \tBlue Draft \r", true, "Blue Draft"}, LabelCase{"x", true, "x"},
                               LabelCase{" \t \r", false, ""}, LabelCase{"", false, ""}}) {
        // ValidateLabel trims its argument in place, so it gets a copy and the case keeps its
        // original text.
        std::string label = c.label;
        dialogs->alerts.clear();
        EXPECT_EQ(SVRevisionObject::ValidateLabel(label), c.valid) << c.label;
        EXPECT_EQ(label, c.trimmed);
        EXPECT_EQ(dialogs->alerts.size(), c.valid ? 0u : 1u);
    }
    // The list is cleared at the start of each pass, not at the end, so the alert of the last
    // case, the empty label, is still there.
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "Please enter a label.");
    EXPECT_EQ(dialogs->alerts[0].informative, "Revision label must contain at least one character.");
    EXPECT_FALSE(dialogs->alerts[0].hasParent);
}

class SVRevisionMgrTextTest : public GalleyEngineFixture {
protected:
    // "aaBBBccDDDee": B revised in set 3, D in set 1, e in set 9 (not listed); the list order
    // 3, 1 makes set 1 the later revision.
    SVRevisionMgrTextTest() {
        wrappertest::Insert(text, u"aaBBBccDDDee");
        // The ranges exclude their end: 2 to 5 is BBB, 7 to 10 is DDD and 10 to 12 is the final
        // ee.
        styleslots::SetSlot(text, 2, 5, styleslots::kRevisionSet, 3);
        styleslots::SetSlot(text, 7, 10, styleslots::kRevisionSet, 1);
        styleslots::SetSlot(text, 10, 12, styleslots::kRevisionSet, 9);
        manager.GetRevisions() = {MakeSet("Blue", 3), MakeSet("Pink", 1)};
    }

    SVGalleyText text;
    SVRevisionMgr manager;
};

TEST_F(SVRevisionMgrTextTest, TheHighestIndexCountsRunsThatStartBeforeTheRangesEnd) {
    struct Case {
        int start, end, highest;
    };
    // The D run starts at 7, so a range ending at 7 misses it and gives index 0 for B, while one
    // ending at 8 gives 1. Empty and reversed ranges, such as 12 to 12 and 6 to 3, give -1.
    const std::vector<Case> cases = {
        {0, 12, 1}, {0, 7, 0}, {0, 8, 1}, {3, 4, 0}, // a run that holds the start counts
        {5, 7, -1}, {10, 12, -1},                    // nothing revised, or an unlisted set only
        {0, 2, -1}, {12, 12, -1}, {6, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetHighestRevisionIndexInRange(text, {c.start, c.end}), c.highest) << c.start << "-" << c.end;
}
