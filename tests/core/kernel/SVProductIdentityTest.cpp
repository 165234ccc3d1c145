/*
 * Checks that the product's name and version come from the application object while one exists,
 * and from fixed values before, after, or when it answers with empty text.
 */
#include "core/kernel/SVProductIdentity.h"
#include "support/fakes/SVFakeApp.h"

#include <gtest/gtest.h>

namespace {

class RenamedApp : public SVFakeApp {
public:
    std::string GetName() const override { return name; }
    std::string GetVersionString() const override { return version; }
    // Plain fields, so the test can empty them while the application is alive.
    std::string name = "Other 2";
    std::string version = "2.0.1";
};

} // namespace

TEST(SVProductIdentity, TheApplicationNamesTheProductWhileItExists) {
    EXPECT_EQ(sv::GetProductName(), "Scrivora 13");
    EXPECT_EQ(sv::GetProductVersion(), "13.3.4");
    {
        RenamedApp app;
        EXPECT_EQ(sv::GetProductName(), "Other 2");
        EXPECT_EQ(sv::GetProductVersion(), "2.0.1");
        app.name.clear();
        app.version.clear();
        EXPECT_EQ(sv::GetProductName(), "Scrivora 13");
        EXPECT_EQ(sv::GetProductVersion(), "13.3.4");
    }
    EXPECT_EQ(sv::GetProductName(), "Scrivora 13"); // gone again: the fixed values, no crash
}
