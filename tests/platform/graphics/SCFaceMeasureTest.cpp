// The engine's records come before any Qt header: Qt's keyword macros would rename their fields.
#include "galley/glue/gal_font.h"

#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"

#include "core/graphics/SVFontMetrics.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "support/scoped/SVTempFolder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

SVFontDesc MeasuredFont(const std::string& name, int size = 12) {
    SVFontDesc spec;
    spec.SetName(name);
    spec.SetSize(size);
    return spec;
}

// A screen graphics over an image and a PDF graphics over a file, side by side.
class SCFaceMeasureTest : public testing::Test {
protected:
    SCFaceMeasureTest() : image(10, 10, QImage::Format_ARGB32_Premultiplied), painter(&image),
                          screen(&painter, QRectF(0, 0, 10, 10)), pdf(folder.File("measure.pdf"), 612, 792) {}

    SVTempFolder folder;
    QImage image;
    QPainter painter;
    SCGraphicsImp screen;
    SCPdfGraphicsImp pdf;
};

} // namespace

// Screen and PDF measure a text from the same face advances: the same widths to a hundredth of a
// point, in the script font (Courier Prime's 1228 of 2048 units: 60 characters at 12 points
// measure 431.72, which round to 432) and in proportional faces, at the scale too.
TEST_F(SCFaceMeasureTest, ScreenAndPdfMeasureTheSameWidths) {
    ASSERT_TRUE(pdf.IsOpen());
    const std::string sixty(60, 'M'), sixtyOne(61, 'i'), hundred(100, 'x');
    const std::string sentence = "(MORE) She turns away; the lights dim. \xE2\x80\x94 CUT TO:";
    for (const std::string& name : {std::string(SVFontSpec::kScriptFontName), std::string("DejaVu Sans"),
                                    std::string("Liberation Serif")}) {
        const SVFontDesc spec = MeasuredFont(name);
        for (const std::string& text : {sixty, sixtyOne, hundred, sentence}) {
            for (int scale : {1000, 1500}) {
                screen.SetScale(scale);
                pdf.SetScale(scale);
                EXPECT_NEAR(screen.MeasureTextWidth(text, spec), pdf.MeasureTextWidth(text, spec), 0.01)
                    << name << ": " << text << " at " << scale;
                EXPECT_EQ(screen.MeasureText(text, spec), pdf.MeasureText(text, spec)) << name << ": " << text;
            }
        }
    }
    screen.SetScale(1000);
    pdf.SetScale(1000);
    const SVFontDesc script = MeasuredFont(SVFontSpec::kScriptFontName);
    EXPECT_EQ(screen.MeasureText(sixty, script).width, 432);
    EXPECT_EQ(screen.MeasureText(sixtyOne, script).width, 439);
    EXPECT_EQ(screen.MeasureText(hundred, script).width, 720);
    EXPECT_NEAR(screen.MeasureTextWidth(sixty, script), 60 * 12 * 1228 / 2048.0, 0.01);
    // Boxed and truncated texts break and cut alike.
    const std::string action = "Rain hammers the windows of the empty diner while the neon sign flickers.";
    EXPECT_EQ(screen.MeasureTextInBox(action, script, {0, 0, 200, 100}),
              pdf.MeasureTextInBox(action, script, {0, 0, 200, 100}));
    EXPECT_EQ(screen.MeasureTextInBox(action, script, {0, 0, 200, 100}).height, 36); // three 12-point lines
    EXPECT_EQ(screen.TruncateText(action, 150, MeasuredFont("DejaVu Sans"), 0),
              pdf.TruncateText(action, 150, MeasuredFont("DejaVu Sans"), 0));
}

// Attributed text measures each run in its own face, alike on screen and in PDF: the widest
// line, and the lines' heights by their tallest runs.
TEST_F(SCFaceMeasureTest, AttributedTextMeasuresAlikeRunByRun) {
    SVFontDesc large = MeasuredFont("DejaVu Sans", 18);
    large.SetStyle(SVFontSpec::kBold);
    SVAttributedString text;
    text.Append("BRIDGE ", MeasuredFont(SVFontSpec::kScriptFontName));
    text.Append("Night\rand day", large);
    for (int scale : {1000, 2000}) {
        screen.SetScale(scale);
        pdf.SetScale(scale);
        EXPECT_EQ(screen.MeasureAttributedText(text), pdf.MeasureAttributedText(text)) << scale;
    }
    screen.SetScale(1000);
    const double first = screen.MeasureTextWidth("BRIDGE ", MeasuredFont(SVFontSpec::kScriptFontName)) +
                         screen.MeasureTextWidth("Night", large);
    const SVGenericDimension<int> size = screen.MeasureAttributedText(text);
    EXPECT_EQ(size.width, static_cast<int>(std::ceil(first)));
    EXPECT_GT(size.height, 2 * 18); // two lines of the 18-point face
    EXPECT_LT(size.height, 3 * 18);
}

// The graphics answer the line metrics the text engine sets the face's lines with: the script
// font by its typographic metrics (12-point lines at 12 points), other faces by their default
// ones; screen and PDF alike.
TEST_F(SCFaceMeasureTest, LineMetricsAreTheEnginesOnScreenAndInPdf) {
    auto whole = [](double value) { return static_cast<int>(value + 0.5); };
    struct Case {
        std::u16string family;
        bool typographic;
    };
    for (const Case& item : {Case{u"Courier Scrivora", true}, Case{u"DejaVu Sans", false},
                             Case{u"Liberation Serif", false}}) {
        const std::string name(item.family.begin(), item.family.end());
        const auto engine = gal_font::with_family(item.family, 0, 5, 12);
        ASSERT_TRUE(engine) << name;
        const SVFontMetrics expected =
            item.typographic
                ? SVFontMetrics(whole(engine->typo_ascent()), whole(engine->typo_descent()),
                                whole(engine->typo_leading()), 0)
                : SVFontMetrics(whole(engine->ascent()), whole(engine->descent()), whole(engine->leading()), 0);
        for (SVGraphicsImp* graphics : {static_cast<SVGraphicsImp*>(&screen), static_cast<SVGraphicsImp*>(&pdf)}) {
            const SVFontMetrics metrics = graphics->GetFontMetrics(MeasuredFont(name));
            EXPECT_EQ(metrics.GetAscent(), expected.GetAscent()) << name;
            EXPECT_EQ(metrics.GetDescent(), expected.GetDescent()) << name;
            EXPECT_EQ(metrics.GetLeading(), expected.GetLeading()) << name;
        }
    }
    const SVFontMetrics script = screen.GetFontMetrics(MeasuredFont(SVFontSpec::kScriptFontName));
    EXPECT_EQ(script.GetAscent(), 10);
    EXPECT_EQ(script.GetDescent(), 2);
    EXPECT_EQ(script.GetLineHeight(), 12);
}
