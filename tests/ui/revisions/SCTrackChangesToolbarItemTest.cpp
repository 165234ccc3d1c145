/*
 * Checks that validating the toolbar item gives its two state entries the on or off image that
 * matches the active document's change tracking. One item is built and set up once, then validated
 * again each time the fake application's active document changes, so an icon left over from the
 * previous case would be caught. Icons are compared as rendered pixels.
 */
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVFakeApp.h"

#include "core/services/documents/SVChangeTracker.h"
#include "model/documents/SVRTDocument.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/revisions/SCTrackChangesToolbarItem.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SCTrackChangesToolbarItemTest : public GalleyEngineFixture {};

// The two state items follow the active document's tracking; other items keep their image.
TEST_F(SCTrackChangesToolbarItemTest, TheStateItemsShowTheOnOrOffImageOfTheActiveDocument)
{
    SVFakeApp app;
    SCCommandRoad road;
    QToolBar toolbar;
    auto* item = new SCTrackChangesToolbarItem(road, QStringLiteral("Track Changes"), &toolbar);
    auto add = [&](const char* title, int tag) {
        QAction* action = item->GetPopUpMenu()->addAction(QString::fromLatin1(title));
        action->setData(tag);
        return action;
    };
    QAction* track = add("Track Changes", SCTrackChangesToolbarItem::kTrackChangesTag);
    QAction* state = add("Tracking", SCTrackChangesToolbarItem::kTrackingStateTag);
    // This tag is neither of the two state tags, so Validate has to leave the icon null in each
    // case.
    QAction* other = add("Accept All", 1107);
    item->SetUp();
    const QImage onImage = SCTrackChangesToolbarItem::OnStateImage().pixmap(16).toImage();
    const QImage offImage = SCTrackChangesToolbarItem::OffStateImage().pixmap(16).toImage();
    // If both states rendered alike, the comparisons below would pass whatever Validate did.
    ASSERT_NE(onImage, offImage);

    struct Case {
        const char* name;
        bool document;
        std::uint8_t state;
        bool tracking;
    };
    // The tracking case stands between cases that are not tracking, so the icons must change in
    // both directions. Suspended counts as not tracking.
    const Case cases[] = {
        {"no document", false, SVChangeTracker::kTrackingOff, false},
        {"tracking", true, SVChangeTracker::kTrackingOn, true},
        {"suspended", true, SVChangeTracker::kTrackingSuspended, false},
        {"off", true, SVChangeTracker::kTrackingOff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.activeDocument.reset();
        if (c.document) {
            auto document = std::make_shared<SVRTDocument>();
            static_cast<SVChangeTracker&>(*document).SetState(c.state);
            app.activeDocument = document;
        }
        EXPECT_EQ(SCTrackChangesToolbarItem::IsTracking(), c.tracking);
        item->Validate();
        for (QAction* action : {track, state})
            EXPECT_EQ(action->icon().pixmap(16).toImage(), c.tracking ? onImage : offImage);
        EXPECT_TRUE(other->icon().isNull());
    }
    // Releases the last case's document before the toolbar, road and application go out of scope.
    app.activeDocument.reset();
}

} // namespace
