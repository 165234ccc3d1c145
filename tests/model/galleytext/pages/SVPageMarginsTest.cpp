/*
 * Runs a table of margins and page heights through FindFault, DescribeFault and KeepRoomForALine,
 * which must agree with one another. A set without fault has an empty description and is kept as
 * it is, while a faulty one is described and then mended.
 */
#include "model/galleytext/pages/SVPageMargins.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kLetterHeight = 792.0;
constexpr double kA4Height = 841.68;

} // namespace

// One rule for a file's margins and the page layout window's: the page keeps room for a line.
TEST(SVPageMarginsTest, APageKeepsRoomForOneLineBetweenItsMargins) {
    using Fault = SVPageMargins::Fault;
    struct Case {
        SVPageMargins margins;
        double height;
        Fault fault;
        SVPageMargins kept;
    };
    // On a page 792 high, 390 + 390 leaves 12 and passes, while 390 + 391 leaves 11 and fails. A
    // header of 781 also leaves 11. Header and footer are each measured alone, so 780 for both
    // passes.
    const Case cases[] = {
        {{72, 72, 36, 36}, kLetterHeight, Fault::kNone, {72, 72, 36, 36}},
        {{390, 390, 36, 36}, kLetterHeight, Fault::kNone, {390, 390, 36, 36}},
        {{390, 391, 36, 36}, kLetterHeight, Fault::kTopAndBottom, {72, 72, 36, 36}},
        {{396, 396, 36, 36}, kA4Height, Fault::kNone, {396, 396, 36, 36}},
        {{648, 648, 36, 36}, kA4Height, Fault::kTopAndBottom, {72, 72, 36, 36}},
        {{72, 72, 781, 36}, kLetterHeight, Fault::kHeader, {72, 72, 36, 36}},
        {{72, 72, 36, 790}, kLetterHeight, Fault::kFooter, {72, 72, 36, 36}},
        {{72, 72, 780, 780}, kLetterHeight, Fault::kNone, {72, 72, 780, 780}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.margins.top) + "/" + std::to_string(c.margins.bottom) + "/" +
                                 std::to_string(c.margins.header) + "/" + std::to_string(c.margins.footer);
        EXPECT_EQ(c.margins.FindFault(c.height), c.fault) << name;
        EXPECT_EQ(std::string(SVPageMargins::DescribeFault(c.margins.FindFault(c.height))).empty(), c.fault == Fault::kNone)
            << name;
        SVPageMargins kept = c.margins;
        // Mending works in place, so it gets a copy and c.margins stays as the input.
        kept.KeepRoomForALine(c.height);
        EXPECT_EQ(kept, c.kept) << name;
        EXPECT_EQ(kept.FindFault(c.height), Fault::kNone) << name;
    }
}
