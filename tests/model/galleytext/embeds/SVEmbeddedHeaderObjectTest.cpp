/*
 * Checks header field objects from their label and type through streaming, measuring and drawing.
 * The stream test writes a field to a memory block and reads it into a blank one, first whole and
 * then cut short. The tests that pass in the fixture's graphics compare its recorded log with the
 * expected calls in order, so they clear the log after setup and before the calls they judge.
 * Measuring without a graphics object needs a factory, which that test swaps in and out.
 */
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"

#include "model/galleytext/embeds/EmbedsTestSupport.h"

#include "core/graphics/SVGraphicsFactory.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

using Log = SVRecordingGraphicsImp::Log;

namespace {

class SVEmbeddedHeaderObjectTest : public embedstest::EmbedsFixture {};

} // namespace

TEST_F(SVEmbeddedHeaderObjectTest, FieldTypesAndTheirLabels) {
    const std::pair<int, const char*> labels[] = {
        {0, ""},       {1, "Page #"},          {2, "Date"},               {3, "Scene #"},   {4, "Label"},
        {5, "Active Revision"}, {6, "Collated Revisions"}, {7, "File Name"}, {8, "Watermark Image"}, {9, ""},
    };
    for (const auto& [type, label] : labels)
        EXPECT_EQ(SVEmbeddedHeaderObject::GetFieldLabel(type), label) << type;
    const SVEmbeddedHeaderObject field("Date", SVEmbeddedHeaderObject::kDate);
    EXPECT_EQ(field.GetKind(), kEmbeddedHeaderField);
    EXPECT_EQ(field.GetFieldType(), 2);
    EXPECT_EQ(field.GetSecondValue(), 0);
}

TEST_F(SVEmbeddedHeaderObjectTest, StreamFormEndsWithTheReservedBytesThatNoReaderReads) {
    const SVEmbeddedHeaderObject field("Watermark Image", SVEmbeddedHeaderObject::kWatermarkImage);
    SVMemObject block = embedstest::WriteToBlock(field);
    // kind, first value, the label with its length, 44 zero bytes.
    ASSERT_EQ(block.GetSize(), 4 + 8 + 4 + 15 + 44);
    // Offset 31 is where the label ends: 4 for the kind, 8 for the first value, 4 for the length
    // and 15 characters.
    EXPECT_TRUE(std::all_of(block.GetData() + 31, block.GetData() + block.GetSize(), [](auto b) { return b == 0; }));

    // Starts blank with type 0, so the label and the 8 below can have come only from the stream.
    SVEmbeddedHeaderObject back("", 0);
    embedstest::ReadFromBlock(back, block);
    EXPECT_EQ(back.GetLabel(), "Watermark Image");
    EXPECT_EQ(back.GetFieldType(), 8);
    // Without the reserved bytes it reads the same.
    SVEmbeddedHeaderObject cut("", 0);
    embedstest::ReadFromBlock(cut, block, 31);
    EXPECT_EQ(cut.GetLabel(), "Watermark Image");
}

TEST_F(SVEmbeddedHeaderObjectTest, SizeIsTheLabelInTheScriptFontAtScaleOne) {
    recording->SetUnitWidth(7);
    recording->SetLineHeight(12);
    graphics.SetScale(2500);
    // Setting the scale is itself logged, so the log is emptied after the setup.
    recording->ClearLog();
    const SVEmbeddedHeaderObject field("Page #", SVEmbeddedHeaderObject::kPageNumber);
    // Six characters of 7 units give 42, and the line height gives 12; the scale of 2500 must not
    // enter into it.
    EXPECT_EQ(field.GetSize(&graphics), SVGenericDimension<int>(42, 12));
    EXPECT_EQ(GetLog(), (Log{"GetScale", "SetScale 1000", "MeasureText \"Page #\" font \"Courier Scrivora\" 12 0x0",
                             "SetScale 2500"}));
    // An empty label measures 0 in height too, not one line of 12.
    EXPECT_EQ(SVEmbeddedHeaderObject("", 1).GetSize(&graphics), SVGenericDimension<int>(0, 0));
    EXPECT_EQ(graphics.GetScale(), 2500);
}

TEST_F(SVEmbeddedHeaderObjectTest, WithoutGraphicsAScratchObjectMeasures) {
    std::unique_ptr<SVGraphicsFactory> factory = std::make_unique<SVHeadlessGraphicsFactory>();
    // After this swap the local pointer owns the factory that was installed before; the second
    // swap puts it back, so the measuring has to happen between the two.
    std::swap(SVGraphicsFactory::GetInstance(), factory);
    const SVGenericDimension<int> size = SVEmbeddedHeaderObject("Scene #", 3).GetSize(nullptr);
    std::swap(SVGraphicsFactory::GetInstance(), factory);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
}

TEST_F(SVEmbeddedHeaderObjectTest, DrawingLowersTheLabelInLowFields) {
    const std::string box = " {11,20,48,";
    const std::string frame = "(8,5) pen 0x0 rgb(50886,50886,50886) style 0 brush rgb(65535,65535,65535) pattern 0";
    const struct {
        int height;
        int textTop;
    } cases[] = {{12, 23}, {15, 23}, {16, 20}, {8, 22}};
    // The box is the field inset by one unit left and right: 10 becomes 11 and 50 becomes 48. The
    // text top fits a shift of a quarter of the height, rounded down, below height 16: 8 gives 20
    // + 2, while 12 and 15 both give 20 + 3. At 16 the text starts at the top of the field.
    for (const auto& c : cases) {
        recording->ClearLog();
        SVEmbeddedHeaderObject("Date", 2).Draw(graphics, {10, 20, 50, c.height});
        const std::string h = std::to_string(c.height);
        ASSERT_EQ(GetLog().size(), 2u) << c.height;
        EXPECT_EQ(GetLog()[0], "DrawRoundRect" + box + h + "} " + frame);
        // Finding the text at position 0 makes this a prefix test; whatever the entry records
        // after the font size is left open.
        EXPECT_EQ(GetLog()[1].rfind("DrawTextInRect \"Date\" {11," + std::to_string(c.textTop) + ",48," + h +
                                        "} 1 font \"Arial\" 11",
                                    0),
                  0u)
            << GetLog()[1];
    }
}
