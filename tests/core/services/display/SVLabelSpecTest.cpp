/*
 * Checks which label specs count as valid and that a spec keeps its own copies of its constructor
 * arguments. The two helpers fix the arguments that the validity cases do not vary, so those cases
 * differ in kind, width and height alone.
 */
#include "core/services/display/SVLabelSpec.h"

#include "core/text/colors/SVColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

SVFontSpec Font() {
    return SVFontSpec("Courier Scrivora", 12, SVFontSpec::kBold, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0,
                      0, 0, "");
}

SVLabelSpec Label(int kind, int width, int height) {
    return SVLabelSpec(kind, SVGenericRect<int>(3, 4, width, height), 0x1'0000'0001ULL, nullptr, true, false,
                       "Title", Font(), 2, 1.5f);
}

} // namespace

TEST(SVLabelSpecTest, ValidOnlyWithAPositiveSizeAndAKindThatDraws) {
    // Kinds 1 and 2 pass once both sides are at least 1, and 1x1 is the smallest accepted size. A
    // zero or negative side fails, and so do kinds 3, 0 and -1 at a good size.
    const struct {
        int kind, width, height;
        bool valid;
    } cases[] = {{1, 10, 10, true}, {2, 1, 1, true},   {2, 0, 10, false}, {1, 10, 0, false},
                 {1, -5, 10, false}, {3, 10, 10, false}, {0, 10, 10, false}, {-1, 10, 10, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Label(c.kind, c.width, c.height).IsValid(), c.valid) << c.kind << " " << c.width << "x" << c.height;
}

TEST(SVLabelSpecTest, KeepsEveryArgumentAndCopiesByValue) {
    int calls = 0;
    // The flags have bits in the upper half alone, so a value cut to 32 bits would read back as 0.
    SVLabelSpec label(2, SVGenericRect<int>(1, 2, 30, 40), 0xFFFF'FFFF'0000'0000ULL,
                      [&calls](std::weak_ptr<SVValueBase>) {
                          ++calls;
                          return std::string("shown");
                      },
                      false, true, "Beat", Font(), 0, 0.75f);
    const SVLabelSpec copy = label;
    // Edited after the copy was taken: the copy must still hold "Beat" and size 12.
    label.text = "changed";
    label.font.SetSize(20);

    EXPECT_EQ(copy.kind, 2);
    EXPECT_EQ(copy.rect, SVGenericRect<int>(1, 2, 30, 40));
    EXPECT_EQ(copy.GetFlags(), 0xFFFF'FFFF'0000'0000ULL);
    EXPECT_FALSE(copy.firstSwitch);
    EXPECT_TRUE(copy.secondSwitch);
    EXPECT_EQ(copy.text, "Beat");
    EXPECT_EQ(copy.font.GetName(), "Courier Scrivora");
    EXPECT_EQ(copy.font.GetSize(), 12);
    EXPECT_EQ(copy.alignment, 0);
    EXPECT_FLOAT_EQ(copy.scale, 0.75f);
    ASSERT_TRUE(copy.callback);
    EXPECT_EQ(copy.callback({}), "shown");
    EXPECT_EQ(calls, 1);
}
