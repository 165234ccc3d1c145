#include "core/services/print/SVPrintColorOptions.h"

#include "core/services/prefs/SVPreferences.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string Describe(const SVPrintColorOptions& options) {
    return std::string(options.text ? "T" : "-") + (options.background ? "B" : "-") + (options.revisions ? "R" : "-") +
           (options.textRevisions ? "X" : "-");
}

// Each stored option sets its own field and no other.
TEST(SVPrintColorOptionsTest, EachPreferenceSetsItsOwnOption) {
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Print Colored Text", "T---"},
        {"Print Colored Background", "-B--"},
        {"Print Colored Revisions", "--R-"},
        {"Print Colored Text Revisions", "---X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const SVScopedPreferences scoped;
        EXPECT_EQ(Describe(SVPrintColorOptions::Current()), "----");
        SVPreferences().SetBool(c.key, true);
        EXPECT_EQ(Describe(SVPrintColorOptions::Current()), c.expected);
    }
}

// A job sees the options it began with while any snapshot lives, snapshots alive together
// included, whatever order they go in; once the last has gone the preferences are read again.
TEST(SVPrintColorOptionsTest, AJobKeepsTheOptionsItBeganWithAndTheNextReadsThemAgain) {
    const SVScopedPreferences scoped;
    SVPreferences preferences;
    preferences.SetBool("Print Colored Text", true);
    std::optional<SVPrintColorOptions::JobSnapshot> first;
    first.emplace();
    preferences.SetBool("Print Colored Text", false);
    preferences.SetBool("Print Colored Revisions", true);
    EXPECT_EQ(Describe(SVPrintColorOptions::Current()), "T---");
    EXPECT_EQ(Describe(SVPrintColorOptions::Read()), "--R-");
    {
        const SVPrintColorOptions::JobSnapshot second;
        first.reset();
        EXPECT_EQ(Describe(SVPrintColorOptions::Current()), "T---") << "the second job still runs";
    }
    EXPECT_EQ(Describe(SVPrintColorOptions::Current()), "--R-");
    const SVPrintColorOptions::JobSnapshot next;
    EXPECT_EQ(Describe(SVPrintColorOptions::Current()), "--R-");
}

} // namespace
