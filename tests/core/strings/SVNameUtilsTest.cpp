/*
 * Checks helpers that split character names from their parenthesized extensions and helpers that
 * order version strings. The name tests fix where a text is cut and which bytes count as blanks.
 * LatestVersionBefore sorts the list it is given and picks from it, so its results depend on the
 * order that VersionLess defines, which is tested first by examples and then over every triple of
 * a mixed set.
 */
#include "core/strings/SVNameUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {


} // namespace

TEST(SVNameUtils, CleanName) {
    // The text before the parenthesis is kept and then trimmed, so a name that starts with one
    // comes out empty, even with "JOHN" behind it.
    const struct {
        const char* name;
        const char* clean;
    } cases[] = {
        {"  BOB (V.O.)  ", "BOB"},
        {"BOB(CONT'D)", "BOB"},
        {"(V.O.)", ""},
        {" \t(O.S.) JOHN", ""},
        {"BOB\n", "BOB\n"}, // a line feed is not a blank
        {"\tANN\r", "ANN"},
        {"", ""},
        {"  ", ""},
        {"JOS\xC3\x89 (V.O.)", "JOS\xC3\x89"},
        {"MARY JANE", "MARY JANE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::CleanName(c.name), c.clean) << '"' << c.name << '"';
}

TEST(SVNameUtils, NameExtension) {
    // The extension runs from the last opening parenthesis to the end of the text, less trailing
    // blanks. That is why " JR" stays attached and a line feed survives.
    const struct {
        const char* name;
        const char* extension;
    } cases[] = {
        {"BOB", ""},
        {"", ""},
        {"BOB (V.O.) (CONT'D)", "(CONT'D)"},
        {"BOB (V.O.)  ", "(V.O.)"},
        {"BOB (O.S.) (V.O.) ", "(V.O.)"},
        {"BOB (V.O.) JR", "(V.O.) JR"},
        {"BOB (V.O.)\n", "(V.O.)\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::NameExtension(c.name), c.extension) << '"' << c.name << '"';
}

TEST(SVNameUtils, VersionLessComparesComponentsAsNumbers) {
    const struct {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"1.9", "1.10", true},
        {"1.10", "1.9", false},
        {"2", "2.1", true},   // the missing component counts as 0
        {"2.1", "2", false},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"1.2", "1.2.7", true},
        {"1.2.", "1.2.1", true},
        {"1..2", "1.0.2", false}, // an empty component is 0
        {"1.0.2", "1..2", false},
        {"", "0.1", true},
        {"", "0.0", false},
        {"3.x", "3.1", true},     // a component without digits is 0
        {" 4.2", "4.10", true},
        {"-1", "0", true},
        {"13.3.4", "13.3.10", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::VersionLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

// std::sort requires a strict weak ordering: irreflexive, transitive, and with a transitive
// equivalence. Checked over every triple of a set that mixes lengths and equal values.
TEST(SVNameUtils, VersionLessIsAStrictWeakOrdering) {
    const std::vector<std::string> v = {"1.2", "1.2.0", "1.2.7", "1.2.0.0", "1.10", "1.9", "2", "2.0.1",
                                        "", "0", "1", "1.", "1..1", "1.0.1", "10", "1.2.7.0"};
    const auto less = [](const std::string& a, const std::string& b) { return sv::VersionLess(a, b); };
    const auto equivalent = [&](const std::string& a, const std::string& b) { return !less(a, b) && !less(b, a); };
    for (const auto& a : v) {
        EXPECT_FALSE(less(a, a)) << a;
        for (const auto& b : v) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a)) << a << " " << b;
            }
            for (const auto& c : v) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << a << " " << b << " " << c;
                }
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c)) << a << " " << b << " " << c;
                }
            }
        }
    }
}

TEST(SVNameUtils, LatestVersionBefore) {
    std::vector<std::string> versions = {"3.0", "1.5", "2.4"};
    EXPECT_EQ(sv::LatestVersionBefore(versions, "2.5"), "2.4");
    // The list was sorted in place, so a caller sees its order change.
    EXPECT_EQ(versions, (std::vector<std::string>{"1.5", "2.4", "3.0"}));
    EXPECT_EQ(sv::LatestVersionBefore(versions, "1.0"), "");
    EXPECT_EQ(sv::LatestVersionBefore(versions, "9"), "3.0");
    EXPECT_EQ(sv::LatestVersionBefore(versions, "3"), "2.4"); // "3.0" is not before "3"

    std::vector<std::string> none;
    EXPECT_EQ(sv::LatestVersionBefore(none, "1.0"), "");

    std::vector<std::string> shorter = {"1.2.7", "1.2", "1.1.9"};
    EXPECT_EQ(sv::LatestVersionBefore(shorter, "1.2.7"), "1.2");
    // "1.2" equals "1.2.0" and so is not before it; the answer moves on to "1.1.9".
    EXPECT_EQ(sv::LatestVersionBefore(shorter, "1.2.0"), "1.1.9");
}
