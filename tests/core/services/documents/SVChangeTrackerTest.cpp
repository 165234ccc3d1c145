/*
 * Checks that suspending change tracking nests and that switching it on lists the current writer
 * in the document's writer table. The tracker under test owns its writer manager and decides
 * whether it belongs to a document; the collaboration factory decides whether that document is the
 * shared session's. The current-writer source and the factory are global, so the fixture resets
 * both after a test.
 */
#include "core/services/documents/SVChangeTracker.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/documents/SVWriterManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const SVWriter kMe("Me", SVColor(1, 2, 3), "id-me");

// A tracker that belongs to a document (its address stands in for the document) unless told
// otherwise.
class DocumentTracker : public SVChangeTracker {
public:
    // Members are initialised in declaration order, so writers receives this before mInDocument
    // has its value.
    explicit DocumentTracker(bool inDocument = true) : writers(this), mInDocument(inDocument) {}
    SVWriterManager& GetWriterManager() override { return writers; }
    const SVWriterManager& GetWriterManager() const override { return writers; }

    // The result serves as an identity to compare and must not be dereferenced, since no
    // SVDocument lives at that address.
    const SVDocument* Document() const { return reinterpret_cast<const SVDocument*>(this); }

    SVWriterManager writers;

protected:
    const SVDocument* GetDocument() const override { return mInDocument ? Document() : nullptr; }

private:
    bool mInDocument;
};

class SessionFactory : public SVCollabFactory {
public:
    explicit SessionFactory(const SVDocument* sessionDocument) : mSessionDocument(sessionDocument) {}
    bool IsSessionDocument(const SVDocument* document) const override { return document == mSessionDocument; }

private:
    const SVDocument* mSessionDocument;
};

class SVChangeTrackerTest : public testing::Test {
protected:
    SVChangeTrackerTest() { SVWriter::SetCurrentWriterSource([] { return kMe; }); }
    ~SVChangeTrackerTest() override {
        SVWriter::SetCurrentWriterSource(nullptr);
        SVCollabFactory::Reset();
    }
};

} // namespace

TEST_F(SVChangeTrackerTest, SuspensionsNestAndRestoreTheStateFromBeforeTheFirst) {
    DocumentTracker tracker;
    tracker.SetState(SVChangeTracker::kTrackingOn);
    tracker.SetSuspended(true);
    tracker.SetSuspended(true);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingSuspended);
    EXPECT_EQ(tracker.GetSuspensionCount(), 2);
    // The count drops from 2 to 1, so tracking stays suspended. The next end brings it to 0 and
    // restores the On state held before the first suspension.
    tracker.SetSuspended(false);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingSuspended);
    tracker.SetSuspended(false);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingOn);
}

// An end without a suspension must not leave the count below zero, or the next suspension
// would never end.
TEST_F(SVChangeTrackerTest, AnUnmatchedEndChangesNothing) {
    DocumentTracker tracker;
    tracker.SetState(SVChangeTracker::kTrackingOn);
    tracker.SetSuspended(false);
    EXPECT_EQ(tracker.GetSuspensionCount(), 0);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingOn);

    // A proper pair after the unmatched end must still work: the count goes from 0 to 1 and back
    // to 0.
    tracker.SetSuspended(true);
    tracker.SetSuspended(false);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingOn);
}

TEST_F(SVChangeTrackerTest, SwitchingTrackingOnListsTheCurrentWriterOnce) {
    DocumentTracker tracker;
    tracker.writers.AddWriter(SVWriter("Other", SVColor(), "id-other"));
    tracker.SetState(SVChangeTracker::kTrackingOff);
    EXPECT_EQ(tracker.writers.GetWriterCount(), 1u);
    // The first switch to On adds "Me" behind "Other", and the second finds it listed already.
    // Writers are numbered from 1, so "Me" is number 2.
    tracker.SetState(SVChangeTracker::kTrackingOn);
    tracker.SetState(SVChangeTracker::kTrackingOn);
    ASSERT_EQ(tracker.writers.GetWriterCount(), 2u);
    EXPECT_EQ(tracker.writers.GetWriter(2).GetName(), "Me");

    DocumentTracker loose(false);
    loose.SetState(SVChangeTracker::kTrackingOn);
    EXPECT_EQ(loose.writers.GetWriterCount(), 0u) << "a tracker outside a document lists nobody";
}

TEST_F(SVChangeTrackerTest, TheSessionDocumentLeavesItsWritersToTheSession) {
    DocumentTracker shared;
    DocumentTracker local;
    // Installed before tracking is switched on, because that step decides whether the writer is
    // added. Both trackers belong to a document, and just the shared one matches the session's.
    SVCollabFactory::GetInstance(std::make_unique<SessionFactory>(shared.Document()));
    shared.SetState(SVChangeTracker::kTrackingOn);
    local.SetState(SVChangeTracker::kTrackingOn);
    EXPECT_EQ(shared.writers.GetWriterCount(), 0u);
    EXPECT_EQ(local.writers.GetWriterCount(), 1u);
}
