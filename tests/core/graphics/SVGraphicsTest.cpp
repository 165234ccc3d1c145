/*
 * Checks SVGraphics by reading the log of a recording implementation, where each expected line
 * spells out a platform call with its arguments. This shows which calls SVGraphics answers itself,
 * which it passes on, and which extra calls the platform defaults make in turn. Bitmap creation is
 * logged by the factory instead, and a count of live implementations shows when the last owner has
 * let go. The log grows from call to call, so a test that compares it in several rounds clears it
 * in between.
 */
#include "core/graphics/SVGraphics.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVPen.h"
#include "core/kernel/SVException.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/regions/SVRegion.h"
#include "core/text/regions/SVShape.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using Log = SVRecordingGraphicsImp::Log;
using Point = SVGenericPoint<int>;
using Rect = SVGenericRect<int>;
using Size = SVGenericDimension<int>;

namespace {

constexpr int kAllCapitals = SVFontSpec::kAllCaps;
constexpr int kAllLowerCase = SVFontSpec::kAllLower;

// Gives each test a new factory and a new recorder with an empty log. The members are initialised
// in the order they are declared and destroyed in reverse, so the factory is there before the
// graphics object and outlives it.
class SVGraphicsTest : public testing::Test {
protected:
    // A graphics object over a recording implementation that the test can read.
    SVGraphicsTest() : mImp(new SVRecordingGraphicsImp), mGraphics(mImp) {}

    const Log& GetLog() const { return mImp->GetLog(); }

    SVScopedGraphicsFactory mFactory;
    // Not deleted here: the graphics objects that share an implementation own it, and this pointer
    // is valid as long as mGraphics lives.
    SVRecordingGraphicsImp* mImp;
    SVGraphics mGraphics;
};

// Sets only the name and the styles. The size is left to its default, which the log lines show as
// 12.
SVFontDesc Styled(int styles) {
    SVFontDesc spec = SVFontDesc::OnlyName("Courier");
    spec.SetStyle(styles);
    return spec;
}

} // namespace

TEST_F(SVGraphicsTest, EmptyTextsMeasureAsZeroWithoutAskingThePlatform) {
    const SVFontDesc spec = Styled(0);
    EXPECT_EQ(mGraphics.MeasureText("", spec), Size());
    EXPECT_EQ(mGraphics.MeasureTextInBox("", spec, {0, 0, 100, 100}), Size());
    EXPECT_EQ(mGraphics.MeasureAttributedText(SVAttributedString(std::string())), Size());
    EXPECT_TRUE(GetLog().empty());

    // Truncation asks even for an empty text.
    mGraphics.TruncateText("", 10, spec, 0);
    // This is the only line in the log, so the three measurements above left nothing behind.
    EXPECT_EQ(GetLog(), (Log{"TruncateText \"\" 10 font \"Courier\" 12 0x0 0"}));
}

TEST_F(SVGraphicsTest, TextsAreMeasuredAndTruncatedInTheCaseTheirFontShows) {
    struct Case {
        int styles;
        const char* measured;
    };
    // With both styles set, capitals win over lower case.
    for (const Case& c : {Case{0, "Mixed Ünïcode"}, Case{kAllCapitals, "MIXED ÜNÏCODE"},
                          Case{kAllLowerCase, "mixed ünïcode"}, Case{kAllCapitals | kAllLowerCase, "MIXED ÜNÏCODE"}}) {
        SCOPED_TRACE(c.styles);
        mImp->ClearLog();
        const SVFontDesc spec = Styled(c.styles);
        // The recorder counts 7 per character and 12 in height. The text has 13 characters, which
        // makes 91, although it takes 15 bytes in UTF-8; counting bytes would give 105.
        EXPECT_EQ(mGraphics.MeasureText("Mixed Ünïcode", spec), Size(13 * 7, 12));
        mGraphics.MeasureTextInBox("Mixed Ünïcode", spec, {0, 0, 50, 100});
        mGraphics.TruncateText("Mixed Ünïcode", 1000, spec, 2);
        ASSERT_EQ(GetLog().size(), 3u);
        const std::string quoted = std::string("\"") + c.measured + "\"";
        // Finding the text at position 0 compares only the start of the line; the font and the
        // other arguments that follow are not checked here.
        EXPECT_EQ(GetLog()[0].find("MeasureText " + quoted), 0u) << GetLog()[0];
        EXPECT_EQ(GetLog()[1].find("MeasureTextInBox " + quoted), 0u) << GetLog()[1];
        EXPECT_EQ(GetLog()[2].find("TruncateText " + quoted), 0u) << GetLog()[2];
    }

    // Drawing takes the text as the caller gives it.
    mImp->ClearLog();
    mGraphics.DrawText("abc", {1, 2}, Styled(kAllCapitals), false);
    // The style 0x8000 reaches the platform together with the unchanged lower-case text, so
    // showing capitals is left to the drawing side.
    EXPECT_EQ(GetLog(), (Log{"DrawText \"abc\" (1,2) font \"Courier\" 12 0x8000 false"}));
}

TEST_F(SVGraphicsTest, OffscreenObjectsDrawIntoABitmapOfTheirRectangle) {
    // The fixture already holds one implementation, so the test compares with this starting count
    // and not with zero.
    const int live = SVRecordingGraphicsImp::GetLiveCount();
    // A width of zero or a negative height yields no object, and the implementation made for the
    // attempt must not stay behind.
    EXPECT_EQ(SVGraphics::CreateOffscreen({5, 5, 0, 40}), nullptr);
    EXPECT_EQ(SVGraphics::CreateOffscreen({5, 5, 40, -1}), nullptr);
    EXPECT_EQ(SVRecordingGraphicsImp::GetLiveCount(), live);

    std::unique_ptr<SVGraphics> offscreen = SVGraphics::CreateOffscreen({5, 6, 40, 30});
    ASSERT_NE(offscreen, nullptr);
    EXPECT_TRUE(static_cast<SVRecordingGraphicsImp*>(offscreen->GetImp())->HasBitmap());
    EXPECT_EQ(offscreen->GetColor(), SVColor::Black());
    std::unique_ptr<SVGraphics> scratch = SVGraphics::CreateScratch();
    ASSERT_NE(scratch, nullptr);
    // A refused bitmap is not followed by SetBounds. The scratch object gets a fixed rectangle of
    // 10 by 10.
    EXPECT_EQ(mFactory->GetLog(), (Log{"CreateBitmap {5,5,0,40} -> false", "CreateBitmap {5,5,40,-1} -> false",
                                       "CreateBitmap {5,6,40,30} -> true", "SetBounds {5,6,40,30}",
                                       "CreateBitmap {0,0,10,10} -> true", "SetBounds {0,0,10,10}"}));
    // Both objects must go before the count is read, as each one keeps an implementation alive.
    offscreen.reset();
    scratch.reset();
    EXPECT_EQ(SVRecordingGraphicsImp::GetLiveCount(), live);
}

TEST_F(SVGraphicsTest, TheScratchObjectIsMadeOnceForTheProcess) {
    SVGraphics* scratch = SVGraphics::GetScratchGraphics();
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(SVGraphics::GetScratchGraphics(), scratch);
    // Two characters at 7 each give 14, so the shared object can measure without any further
    // setup.
    EXPECT_EQ(scratch->MeasureText("ab", Styled(0)), Size(14, 12));
}

TEST_F(SVGraphicsTest, ADefaultObjectWithoutABitmapDrawsWithoutFailing) {
    SVGraphics graphics;
    // The fixture's own object was handed its implementation directly, so the factory has made
    // just the one for this object.
    EXPECT_EQ(mFactory->GetCreatedGraphicsCount(), 1);
    EXPECT_FALSE(static_cast<SVRecordingGraphicsImp*>(graphics.GetImp())->HasBitmap());
    EXPECT_NO_THROW({
        graphics.DrawLine({0, 0}, {10, 10}, SVPen(SVColor::Black(), SVPen::kSolid));
        graphics.FillRect({0, 0, 10, 10}, SVColor::White());
        graphics.DrawText("text", {0, 0}, Styled(0), false);
    });

    // A default object gets its implementation from the factory. With none installed the
    // constructor throws, so no object without an implementation comes about.
    SVGraphicsFactory::Reset();
    EXPECT_THROW(SVGraphics(), SVException);
}

TEST_F(SVGraphicsTest, CopiesShareTheImplementationAndItsState) {
    const int live = SVRecordingGraphicsImp::GetLiveCount();
    {
        // Held by pointer so that the original can be destroyed while its copy is still in use.
        auto first = std::make_unique<SVGraphics>(new SVRecordingGraphicsImp);
        SVGraphics second = *first;
        EXPECT_EQ(second.GetImp(), first->GetImp());
        // Origin and scale are kept in the shared implementation, so a change made through one
        // object is seen through the other.
        first->OffsetOrigin({12, 34});
        first->SetScale(2000);
        EXPECT_EQ(second.GetOrigin(), Point(12, 34));
        EXPECT_EQ(second.GetScale(), 2000);
        first.reset();
        // One more than at the start, not two: both objects used a single implementation, and the
        // remaining copy keeps it alive.
        EXPECT_EQ(SVRecordingGraphicsImp::GetLiveCount(), live + 1);
    }
    EXPECT_EQ(SVRecordingGraphicsImp::GetLiveCount(), live);
}

TEST_F(SVGraphicsTest, ConvenienceOperationsCallTheirPlatformOperation) {
    // Given only a point, the call passes on a rectangle with zero width and height.
    mGraphics.DrawImage(3, Point(10, 20));
    // The flag picks the grey of the frame: 52428 of 65535, the lighter one, for true and 26214
    // for false. The inside stays transparent in both cases.
    mGraphics.FrameRect({1, 2, 3, 4}, true);
    mGraphics.FrameRect({1, 2, 3, 4}, false);
    SVShape shape;
    shape.AddRect({0, 0, 10, 5});
    // The second rectangle is wider than the first, so the shape cannot become one rectangle and
    // both must arrive in the region.
    shape.AddRect({0, 5, 20, 5});
    mGraphics.DrawShape(shape, SVPen(2, 2, SVColor::Black(), SVPen::kDashed), SVBrush(SVColor::White(), 4));
    EXPECT_EQ(GetLog(), (Log{"DrawImage 3 {10,20,0,0}",
                             "DrawRect {1,2,3,4} pen 1x1 rgb(52428,52428,52428) style 0 brush transparent",
                             "DrawRect {1,2,3,4} pen 1x1 rgb(26214,26214,26214) style 0 brush transparent",
                             "DrawRegion [{0,0,10,5}{0,5,20,5}] pen 2x2 rgb(0,0,0) style 1 "
                             "brush rgb(65535,65535,65535) pattern 4"}));
}

TEST_F(SVGraphicsTest, TintedCopiesTakeTheGraphicsColour) {
    SVGraphics source(new SVRecordingGraphicsImp);
    // The log names the source by its number, which is read here so that the expected lines do not
    // depend on how many implementations were made before.
    const std::string name = "#" + std::to_string(static_cast<SVRecordingGraphicsImp*>(source.GetImp())->GetNumber());
    // The tint comes from the object drawn into; the source's colour is left alone.
    mGraphics.SetColor(SVColor(1, 2, 3));
    mGraphics.DrawOffscreenTinted(source, {0, 0, 5, 5}, {10, 10, 5, 5});
    // The platform's default copies without the tint.
    EXPECT_EQ(GetLog(), (Log{"DrawOffscreenTinted " + name + " {0,0,5,5} {10,10,5,5} rgb(1,2,3)",
                             "DrawOffscreen " + name + " {0,0,5,5} {10,10,5,5}"}));
}

TEST_F(SVGraphicsTest, PrintingWhenTheTargetIsAPrinterOrAPrintJobDraws) {
    EXPECT_FALSE(mGraphics.IsPrinting());
    // The call returns the previous setting, hence false here and true below. The flag is shared
    // by all graphics objects, so it must be put back, both for later tests and to let the last
    // check rest on the implementation alone.
    EXPECT_FALSE(SVGraphics::SetPrintingFlag(true));
    EXPECT_TRUE(mGraphics.IsPrinting());
    EXPECT_TRUE(SVGraphics::SetPrintingFlag(false));
    mImp->SetPrinting(true);
    EXPECT_TRUE(mGraphics.IsPrinting());
}

TEST_F(SVGraphicsTest, PlatformDefaultsGoThroughTheOperationsTheyStandFor) {
    std::list<SVLineSegment> segments{{{0, 0}, {5, 0}}, {{5, 0}, {5, 5}}};
    const SVPen pen(SVColor::Black(), SVPen::kSolid);
    // The default draws a polyline as one DrawLine per segment, in list order and with the same
    // pen.
    mGraphics.DrawPolyline(segments, pen);
    // The default drops the angle: 45 appears in the first line, but the text is then drawn level
    // in its rectangle.
    mGraphics.DrawRotatedText("WATERMARK", {0, 0, 100, 20}, 2, Styled(0), 45);
    // The size is the plain difference of the edges, 15 - 10 = 5 and 18 - 20 = -2. A bottom above
    // the top is not swapped, so the height stays negative.
    EXPECT_EQ(mGraphics.RectFromEdges(10, 20, 15, 18), Rect(10, 20, 5, -2));
    EXPECT_EQ(GetLog(), (Log{"DrawPolyline 2 pen 1x1 rgb(0,0,0) style 0",
                             "DrawLine (0,0) (5,0) pen 1x1 rgb(0,0,0) style 0",
                             "DrawLine (5,0) (5,5) pen 1x1 rgb(0,0,0) style 0",
                             "DrawRotatedText \"WATERMARK\" {0,0,100,20} 2 font \"Courier\" 12 0x0 45",
                             "DrawTextInRect \"WATERMARK\" {0,0,100,20} 2 font \"Courier\" 12 0x0 false",
                             "RectFromEdges 10 20 15 18 -> {10,20,5,-2}"}));
}

TEST_F(SVGraphicsTest, AttributedTextDrawsInTheFormatOfItsFirstRun) {
    SVAttributedString text;
    text.Clear();
    text.Append("Bold", SVFontDesc::OnlyStyles(0x1));
    text.Append(" plain", SVFontDesc::OnlyName("Times"));
    // The default draws the whole text in one call with the first run's format, here style 0x1
    // with the default name. The Times of the second run is lost.
    mGraphics.DrawAttributedText(text, {0, 0, 80, 20}, 1, true);
    // Without runs there is no first format to take, so the default font is used.
    mGraphics.DrawAttributedText(SVAttributedString(std::string("no runs")), {0, 0, 80, 20}, 3, false);
    const std::string defaultFont = "font \"" + SVFontDesc().GetName() + "\" 12 0x0";
    EXPECT_EQ(GetLog(), (Log{"DrawAttributedText \"Bold plain\" 2 runs {0,0,80,20} 1 true",
                             "DrawTextInRect \"Bold plain\" {0,0,80,20} 1 font \"" + SVFontDesc().GetName() +
                                 "\" 12 0x1 true",
                             "DrawAttributedText \"no runs\" 0 runs {0,0,80,20} 3 false",
                             "DrawTextInRect \"no runs\" {0,0,80,20} 3 " + defaultFont + " false"}));
}
