/*
 * Checks which commands are refused while the document is in a shared session. The answer depends
 * on the writer's role, taken from SVCollabFactory, and for find on whether a text is in front,
 * taken from SVDisplayMgr. IsCommandBlocked follows whatever veto is installed in the app, whereas
 * VetoCommandInSession gives the session's own answer. The tests replace both shared instances and
 * then compare the two calls.
 */
#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/app/SVScrivoraApp.h"
#include "model/app/SVSessionCommandVeto.h"
#include "model/app/SVTestScrivoraApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A session over one document, hosted or joined.
class TestSession : public SVCollabFactory {
public:
    TestSession(const SVDocument* document, bool hosting) : mDocument(document), mHosting(hosting) {}
    // The null check matters for a session made with a null document: without it, a null argument
    // would count as the session's document.
    bool IsSessionDocument(const SVDocument* document) const override { return document && document == mDocument; }
    bool IsInSession() const override { return true; }
    bool IsHostingSession() const override { return mHosting; }

private:
    // Not owned. In Join it points to the document of the fixture's app.
    const SVDocument* mDocument;
    bool mHosting;
};

class FrontDisplay : public SVDisplayMgr {
public:
    explicit FrontDisplay(bool hasText) : mHasText(hasText) {}
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    bool HasFrontTextDisplay() const override { return mHasText; }

private:
    bool mHasText;
};

class SessionCommandVeto : public ::testing::Test {
protected:
    // Runs before the member app is destroyed, so the session is gone before the document it
    // points to. It also keeps the shared instances from reaching the next test.
    ~SessionCommandVeto() override {
        SVCollabFactory::Reset();
        SVDisplayMgr::Reset();
    }
    // Installs a new session and display in place of the earlier ones, so a test can call it once
    // for each case.
    void Join(bool hosting, bool frontText = true) {
        SVCollabFactory::GetInstance(std::make_unique<TestSession>(app.document.get(), hosting));
        SVDisplayMgr::GetInstance(std::make_unique<FrontDisplay>(frontText));
    }

    SVTestScrivoraApp app;
};

// The first command depends on the front text. The second is refused to neither host nor guest,
// even with no text in front.
constexpr int kFindReplace = 1400;
constexpr int kOutsideEverySet = 1402;

} // namespace

TEST_F(SessionCommandVeto, OutsideASessionNothingIsVetoed) {
    // No session has been joined yet, so commands that a session would refuse, such as 7 and 1471,
    // pass here.
    for (int id : {7, 1471, 1211, 2405, kFindReplace, sv::session_veto::kCommandHtNo, kOutsideEverySet}) {
        EXPECT_FALSE(app.IsCommandBlocked(id)) << id;
        EXPECT_FALSE(app.VetoCommandInSession(id)) << id;
    }
    // A session over another document leaves this one free too.
    SVCollabFactory::GetInstance(std::make_unique<TestSession>(nullptr, false));
    EXPECT_FALSE(app.IsCommandBlocked(7));
}

TEST_F(SessionCommandVeto, SessionVetoesByRoleAndFrontText) {
    struct Case {
        bool hosting;
        bool frontText;
        int id;
        bool vetoed;
    };
    const Case cases[] = {
        {true, true, 7, true},                    // every writer
        {false, true, 7, true},
        {true, true, -99, true},
        {true, true, sv::session_veto::kCommandHtNo, true},
        {true, true, sv::session_veto::kCommandHtBy, true},
        {true, true, 50309, true},
        {true, true, 1211, false},                // the host may, a guest may not
        {false, true, 1211, true},
        {true, true, 2405, false},
        {false, true, 2405, true},
        {true, true, 1471, true},                 // in both lists: vetoed for the host too
        {false, true, 1471, true},
        {true, true, kFindReplace, false},        // find needs a text in front
        {true, false, kFindReplace, true},
        {false, false, kFindReplace, true},
        {true, false, kOutsideEverySet, false},
        {false, false, kOutsideEverySet, false},
    };
    // Both questions are asked for each row because no veto has been installed, so they must
    // agree. For find only the text counts: a host with a text in front may use it, while host and
    // guest alike are refused without one.
    for (const Case& c : cases) {
        Join(c.hosting, c.frontText);
        EXPECT_EQ(app.IsCommandBlocked(c.id), c.vetoed) << c.id << " hosting " << c.hosting << " text " << c.frontText;
        EXPECT_EQ(app.VetoCommandInSession(c.id), c.vetoed) << c.id;
    }
}

TEST_F(SessionCommandVeto, AnInstalledVetoReplacesTheSessionOne) {
    // Joined as a guest, for whom the session would refuse 7. That it passes below shows that the
    // installed function replaces the session's veto and is not added to it.
    Join(false);
    app.SetCommandVeto([](int id) { return id == kOutsideEverySet; });
    EXPECT_FALSE(app.IsCommandBlocked(7));
    EXPECT_TRUE(app.IsCommandBlocked(kOutsideEverySet));
    // The session's own answer stays available to the panes that ask it directly.
    EXPECT_TRUE(app.VetoCommandInSession(1440));
}
