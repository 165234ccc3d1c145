/*
 * Checks how a document's list of writers numbers its entries, finds the current writer among them
 * and follows that writer through a rename. The current writer comes from a process-wide source
 * that the fixture replaces with a fixed value and resets after each test. A rename travels as a
 * reset message through the notification center, and managers that already exist pick it up and
 * update the entry with the old writer's ID. The number of the current writer can also come from a
 * delegate, or be forced to 0 by a suspended change tracker.
 */
#include "core/services/documents/SVWriterManager.h"

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const SVWriter kAnn("Ann", SVColor(1, 2, 3), "id-ann");
const SVWriter kBob("Bob", SVColor(4, 5, 6), "id-bob");
const SVWriter kCid("Cid", SVColor(7, 8, 9), "id-cid");

class Tracker : public SVChangeTracker {
public:
    // The manager gets a pointer to this tracker, which is how SetSuspended on the tracker can
    // change the number the manager reports.
    Tracker() : writers(this) {}
    SVWriterManager& GetWriterManager() override { return writers; }
    const SVWriterManager& GetWriterManager() const override { return writers; }

    SVWriterManager writers;
};

class FixedDelegate : public SVWriterManagerDelegate {
public:
    explicit FixedDelegate(std::int16_t number) : mNumber(number) {}
    std::int16_t GetCurrentWriterNumber() override { return mNumber; }

private:
    std::int16_t mNumber;
};

std::vector<std::string> Names(const SVWriterManager& manager) {
    std::vector<std::string> names;
    for (const SVWriter& writer : manager.GetWriters())
        names.push_back(writer.GetName() + "/" + writer.GetID());
    return names;
}

// Makes the current writer what a test says, and restores the built-in one afterwards.
class SVWriterManagerTest : public testing::Test {
protected:
    void SetCurrent(const SVWriter& writer) {
        // The lambda holds its own copy, so the source stays valid after the caller's writer is
        // gone.
        SVWriter::SetCurrentWriterSource([writer] { return writer; });
    }
    void TearDown() override { SVWriter::SetCurrentWriterSource(nullptr); }

    // Changes the current writer and announces it, as the writer's preferences do.
    void Rename(const SVWriter& newWriter) {
        // The old writer has to be read before the source changes, or the message would carry the
        // new one twice.
        const SVWriter oldWriter = SVWriter::GetCurrentWriter();
        SetCurrent(newWriter);
        const SVWriterResetMessage message(oldWriter, SVWriter::GetCurrentWriter());
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    }
};

} // namespace

TEST(SVWriter, WritersAreTheSameWriterWhenTheirIDsAre) {
    EXPECT_EQ(SVWriter("Ann", SVColor(1, 1, 1), "x"), SVWriter("Annie", SVColor(9, 9, 9), "x"));
    EXPECT_FALSE(SVWriter("Ann", SVColor(), "x") == SVWriter("Ann", SVColor(), "y"));

    const SVWriterResetMessage message(kAnn, kBob);
    EXPECT_EQ(message.GetName(), "SVWriter-currentWriterReset");
    EXPECT_EQ(message.GetOldWriter().GetName(), "Ann");
    EXPECT_EQ(message.GetNewWriter().GetName(), "Bob");
}

TEST_F(SVWriterManagerTest, TheBuiltInCurrentWriterKeepsOneRandomID) {
    SVWriter::SetCurrentWriterSource(nullptr);
    const SVWriter first = SVWriter::GetCurrentWriter();
    SVUUID parsed = SVUUID::Nil();
    EXPECT_TRUE(SVUUID::FromString(first.GetID(), parsed));
    EXPECT_NE(parsed, SVUUID::Nil());
    EXPECT_EQ(first.GetColor(), SVColor(25443, 42919, 61423));
    EXPECT_EQ(SVWriter::GetCurrentWriter().GetID(), first.GetID());
}

TEST_F(SVWriterManagerTest, NumbersCountFromOneAndOutOfRangeGivesTheEmptyWriter) {
    SVWriterManager manager;
    EXPECT_EQ(manager.FindWriterNumber("id-ann"), -1);
    manager.AddWriter(kAnn);
    manager.AddWriter(kBob);
    manager.AddWriter(SVWriter("Robert", SVColor(), "id-bob")); // same ID: already listed
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Ann/id-ann", "Bob/id-bob"}));

    EXPECT_EQ(manager.FindWriterNumber("id-bob"), 2);
    EXPECT_EQ(manager.GetWriter(1).GetName(), "Ann");
    for (const int number : {0, 3, -1}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(manager.GetWriter(number).GetID(), "");
        EXPECT_EQ(manager.GetWriter(number).GetName(), "");
    }
    // GetWriterAt counts from zero and throws past the end, unlike GetWriter, which counts from
    // one: index 1 is Bob, number 2.
    EXPECT_EQ(manager.GetWriterAt(1).GetName(), "Bob");
    EXPECT_THROW(manager.GetWriterAt(2), std::out_of_range);

    manager.SetWriters({kCid});
    EXPECT_EQ(manager.GetWriterCount(), 1u);
}

TEST_F(SVWriterManagerTest, TheCurrentWritersNumber) {
    Tracker tracker;
    SVWriterManager& manager = tracker.writers;
    SetCurrent(kBob);
    EXPECT_EQ(manager.GetCurrentWriterNumber(), -1);
    manager.SetWriters({kAnn, kBob});
    EXPECT_EQ(manager.GetCurrentWriterNumber(), 2);

    // A delegate's number wins unless it has none (-1); a delegate that died is not asked.
    auto ignoring = std::make_shared<FixedDelegate>(-1);
    manager.SetDelegate(ignoring);
    EXPECT_EQ(manager.GetCurrentWriterNumber(), 2);
    auto session = std::make_shared<FixedDelegate>(7);
    manager.SetDelegate(session);
    EXPECT_EQ(manager.GetCurrentWriterNumber(), 7);
    // The manager does not keep the delegate alive, so this destroys it and the number falls back
    // from 7 to Bob's place in the list.
    session.reset();
    EXPECT_EQ(manager.GetCurrentWriterNumber(), 2);

    // Suspension yields 0, which differs from the -1 for a writer that is not listed.
    tracker.SetSuspended(true);
    EXPECT_EQ(manager.GetCurrentWriterNumber(), 0);
    tracker.SetSuspended(false);
    EXPECT_EQ(manager.GetCurrentWriterNumber(), 2);
}

TEST_F(SVWriterManagerTest, ARenamedCurrentWriterKeepsItsNumber) {
    SetCurrent(kBob);
    SVWriterManager manager;
    manager.SetWriters({kAnn, kBob, kCid});
    SVWriterManager other;
    other.SetWriters({kAnn});

    Rename(SVWriter("Roberta", SVColor(0, 0, 0), "id-bob"));
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Ann/id-ann", "Roberta/id-bob", "Cid/id-cid"}));
    EXPECT_EQ(Names(other), (std::vector<std::string>{"Ann/id-ann"})) << "the old identity is not listed";

    // Replacing by number: 0 stands for the current writer's own number.
    manager.ReplaceWithCurrentWriter(3);
    // Entry 3 was Cid; replacing makes no check for duplicates, so one ID now stands twice, unlike
    // in AddWriter.
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Ann/id-ann", "Roberta/id-bob", "Roberta/id-bob"}));
    // Changed without an announcement, so the list still says Roberta until the call below. The ID
    // is found first at number 2, so 0 replaces that entry.
    SetCurrent(SVWriter("Bobby", SVColor(), "id-bob"));
    manager.ReplaceWithCurrentWriter(0);
    EXPECT_EQ(manager.GetWriter(2).GetName(), "Bobby");
    // Numbers outside 0 to 3 add no entry.
    for (const int number : {-1, 4})
        manager.ReplaceWithCurrentWriter(number);
    EXPECT_EQ(manager.GetWriterCount(), 3u);
}
