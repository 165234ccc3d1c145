/*
 * Checks that nested SVAutoSaveSuspender scopes share one count and that the manager stays
 * suspended until the outermost scope ends. The scopes must also work when no application or
 * manager exists.
 */
#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/app/SVAutoSaveSuspender.h"
#include "support/fakes/SVFakeApp.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SVAutoSaveSuspenderTest, OutermostScopeSuspendsAndReleases) {
    SVFakeApp app;
    app.CreateAutoSaveMgr();
    SVAutoSaveMgr& manager = *app.GetAutoSaveMgr();
    {
        const SVAutoSaveSuspender outer;
        EXPECT_TRUE(manager.IsSuspended());
        {
            const SVAutoSaveSuspender inner;
            EXPECT_EQ(SVAutoSaveSuspender::GetCount(), 2);
        }
        // The inner scope is gone but the count is still 1, so the suspension holds.
        EXPECT_TRUE(manager.IsSuspended());
    }
    EXPECT_FALSE(manager.IsSuspended());
    EXPECT_EQ(SVAutoSaveSuspender::GetCount(), 0);
}

TEST(SVAutoSaveSuspenderTest, WorksWithoutApplicationOrManager) {
    {
        const SVAutoSaveSuspender scope;
        EXPECT_EQ(SVAutoSaveSuspender::GetCount(), 1);
    }
    SVFakeApp app;
    {
        const SVAutoSaveSuspender scope; // no manager yet
        app.CreateAutoSaveMgr();
    }
    // The manager was created while the scope was open, and closing that scope must not leave it
    // suspended.
    EXPECT_FALSE(app.GetAutoSaveMgr()->IsSuspended());
    EXPECT_EQ(SVAutoSaveSuspender::GetCount(), 0);
}

TEST(SVAutoSaveSuspenderTest, ApplicationPointerFollowsTheApplicationObject) {
    EXPECT_EQ(SVApp::GetInstance(), nullptr);
    {
        SVFakeApp app;
        EXPECT_EQ(SVApp::GetInstance(), &app);
    }
    EXPECT_EQ(SVApp::GetInstance(), nullptr);
}
