#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "model/app/SVTestScrivoraApp.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RulerHidingMode : public SVDisplayMode {
public:
    explicit RulerHidingMode(bool& rulerShown)
        : SVDisplayMode({{"Ruler", [&rulerShown] { rulerShown = false; }}},
                        {{"Ruler", [&rulerShown] { rulerShown = true; }}}) {}
    int GetID() const override { return kDistractionFree; }
    void SaveState() override {}
};

} // namespace

// Quitting while focus mode hides the ruler must not leave it hidden for every later launch: the
// session's end puts it back before the windows close; the teardown at exit restores nothing.
TEST(SVSessionEndTest, EndingTheSessionEndsEveryDisplayModeOnce) {
    SVScopedPreferences preferences;
    SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
    bool rulerShown = true;
    {
        SVTestScrivoraApp app;
        app.StartSession();
        SVDisplayModeMgr::GetInstance()->AddDisplayMode(std::make_shared<RulerHidingMode>(rulerShown));
        ASSERT_FALSE(rulerShown);
        app.EndSession();
        EXPECT_TRUE(rulerShown);
        EXPECT_EQ(SVDisplayModeMgr::GetInstance()->GetActiveModes(nullptr), std::vector<int>{0});

        app.ResumeSession();
        SVDisplayModeMgr::GetInstance()->AddDisplayMode(std::make_shared<RulerHidingMode>(rulerShown));
    }
    SVDisplayModeMgr::Reset();
    EXPECT_FALSE(rulerShown);
}
