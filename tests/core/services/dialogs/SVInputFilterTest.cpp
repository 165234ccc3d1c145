/*
 * Checks how input dialogs read numbers and how filters accept or refuse an entry. A filter builds
 * the candidate text from the current text, a range to replace and the new piece, and judges it
 * when the entry is confirmed. A refusal shows one alert through the dialog factory, so the tests
 * install a recording one and read its alerts. The shared dialog types are compared at the end.
 */
#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/NumberRangeFilter.h"
#include "core/services/dialogs/SVDialogTypeImp.h"
#include "core/services/dialogs/SVFileNameFilter.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

// Leading blanks and a sign are accepted, reading stops at the first character that is not a
// digit, and a text without a number gives 0.
TEST(SVReadLeadingInteger, ReadsTheNumberAtTheStartAndSaturates) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Values beyond 32 bits are clamped. 4294967297 is 2^32 + 1, which would wrap round to 1, a
    // believable but wrong number; here it gives the maximum.
    const Case cases[] = {{"", 0},           {"abc", 0},          {"42", 42},          {"  17 pages", 17},
                          {"-5", -5},        {"+8", 8},           {"12a3", 12},        {"2147483647", kMax},
                          {"2147483648", kMax}, {"4294967297", kMax}, {"-2147483648", kMin}, {"-99999999999", kMin},
                          {"-", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(sv::ReadLeadingInteger(c.text), c.value) << '"' << c.text << '"';
    // The result reads its text by the same rule, so "7 scenes" is 7.
    EXPECT_EQ(InputDialogResult(false, "7 scenes").GetInt(), 7);
    // An empty text is not a cancelled dialog; the two are kept apart by the flag.
    EXPECT_FALSE(InputDialogResult(false, "").IsCancelled());
    EXPECT_TRUE(InputDialogResult().IsCancelled());
}

TEST(NumberRangeFilter, RefusesConfirmedValuesOutOfRangeWithAnAlert) {
    SVScopedDialogFactory<> factory;
    const NumberRangeFilter pages(1, 200);
    EXPECT_TRUE(pages.IsNumeric());
    struct Case {
        const char* entry;
        bool accepted;
    };
    // An empty entry reads as 0 and is refused by the lower bound. 4294967297 is clamped before it
    // is compared, so it does not slip in as 1.
    const Case cases[] = {{"1", true}, {"200", true}, {"0", false}, {"201", false}, {"", false}, {"4294967297", false}};
    for (const Case& c : cases)
        EXPECT_EQ(pages.Validate("", 0, 0, c.entry, true), c.accepted) << '"' << c.entry << '"';
    // One alert for each of the four refused entries; the accepted ones show none.
    ASSERT_EQ(factory->alerts.size(), 4u);
    EXPECT_EQ(factory->alerts[0].message, "Please enter a value between 1 and 200.");
    EXPECT_EQ(factory->alerts[0].buttonSet, kAlertOK);
    EXPECT_TRUE(factory->alerts[0].hasDialogType);
    EXPECT_EQ(factory->alerts[0].key, "");

    // While the writer types every candidate passes; the candidate is the text with the range
    // replaced.
    EXPECT_TRUE(pages.Validate("20", 2, 2, "1", false));
    // Start and end are both 2, an empty range at the end of "20", so the 1 is appended.
    EXPECT_FALSE(pages.Validate("20", 2, 2, "1", true)); // 201
    // The end is exclusive: the range 2 to 3 covers the last character of "201", and replacing it
    // with 0 gives 200.
    EXPECT_TRUE(pages.Validate("201", 2, 3, "0", true)); // 200
    EXPECT_TRUE(pages.Validate("2", 5, 9, "0", true));   // a range past the end counts as the end: 20

    // An empty entry is 0, which the range 0 to 30 accepts.
    EXPECT_TRUE(NumberRangeFilter(0, 30).Validate("", 0, 0, "", true));
    EXPECT_EQ(NumberRangeFilter(-3, 3).GetMinimum(), -3);
}

TEST(SVFileNameFilter, RefusesNamesNoFileCanHave) {
    SVScopedDialogFactory<> factory;
    const SVFileNameFilter names;
    EXPECT_EQ(names.GetKind(), Filter::kFileName);
    EXPECT_TRUE(names.Validate("", 0, 0, "", false)) << "nothing is checked while typing";
    const std::string invalid = "The file name is invalid. The following characters are not allowed: !?><:\\/|*";
    struct Case {
        const char* name;
        const char* refusal; // null: accepted
    };
    // "." and ".." are refused because they stand for directories, while "...notes" merely begins
    // with dots and is accepted.
    const Case cases[] = {{"Pilot draft 2.final", nullptr},
                          {"...notes", nullptr},
                          {"", "Please provide a file name."},
                          {"Act 1: Pilot", invalid.c_str()},
                          {"Say \"hi\"", invalid.c_str()},
                          {"a/b", invalid.c_str()},
                          {"why?", invalid.c_str()},
                          {".", invalid.c_str()},
                          {"..", invalid.c_str()}};
    for (const Case& c : cases) {
        // Cleared for each name, so the first alert belongs to the case at hand.
        factory->alerts.clear();
        EXPECT_EQ(names.Validate("", 0, 0, c.name, true), c.refusal == nullptr) << '"' << c.name << '"';
        if (c.refusal) {
            ASSERT_EQ(factory->alerts.size(), 1u) << c.name;
            EXPECT_EQ(factory->alerts[0].message, c.refusal);
        } else {
            EXPECT_TRUE(factory->alerts.empty()) << c.name;
        }
    }
    // The plain filter accepts a confirmed entry without looking at it.
    EXPECT_TRUE(Filter().Validate("", 0, 0, "anything at all", true));
}

TEST(SVDialogTypeImp, TheSharedTypesCarryTheirStyles) {
    EXPECT_EQ(kWarningDialogType->GetKind(), SVDialogTypeImp::kWarningStyle);
    EXPECT_EQ(kCriticalDialogType->GetKind(), SVDialogTypeImp::kCriticalStyle);
    EXPECT_EQ(kInformationalDialogType->GetKind(), SVDialogTypeImp::kInformationalStyle);
    // The question type has the warning style but is an object of its own, so code that compares
    // the pointers can still tell them apart.
    EXPECT_EQ(kQuestionDialogType->GetKind(), SVDialogTypeImp::kWarningStyle);
    EXPECT_NE(kQuestionDialogType, kWarningDialogType);
}
