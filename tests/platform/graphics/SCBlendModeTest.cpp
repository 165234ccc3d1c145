/*
 * Checks that blend modes reach the output of both graphics classes: the QPainter one by reading
 * pixels of an image, the PDF one by rendering the finished file with pdftoppm. Both parts fill
 * yellow over a known background, so the expected colours follow from the blend formulas. The mode
 * belongs to the saved graphics state, and RestoreState brings the earlier one back.
 */
#include "platform/graphics/SCPdfGraphicsImp.h"
#include "platform/graphics/SCGraphicsImp.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/colors/SVColor.h"
#include "support/scoped/SVTempFolder.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Channels run up to 65535, so this is QColor(255, 255, 0).
const SVColor kYellow(65535, 65535, 0);

// Yellow filled over a background in a blend mode, through the QPainter graphics.
QColor FilledOver(const QColor& background, SVBlendMode mode) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    {
        // The painter must end before the pixel is read below, hence the block.
        QPainter painter(&image);
        SCGraphicsImp graphics(&painter, QRectF(0, 0, 8, 8));
        graphics.SetBlendMode(mode);
        EXPECT_EQ(graphics.GetBlendMode(), mode);
        graphics.FillRect({0, 0, 8, 8}, kYellow);
    }
    return image.pixelColor(4, 4);
}

} // namespace

TEST(SCBlendMode, QtFillsMultiplyOrExcludeWhatIsDrawn) {
    // With channels from 0 to 1, multiply gives a × b and exclusion a + b − 2ab. Yellow (1, 1, 0)
    // excluded with white gives 1 + 1 − 2 = 0 for red and green and 1 + 0 − 0 = 1 for blue.
    const struct {
        QColor background;
        SVBlendMode mode;
        QColor result;
    } cases[] = {
        {Qt::white, SVBlendMode::kNormal, QColor(255, 255, 0)},
        {Qt::white, SVBlendMode::kMultiply, QColor(255, 255, 0)}, // white keeps the fill
        {QColor(255, 0, 0), SVBlendMode::kMultiply, QColor(255, 0, 0)},
        {Qt::black, SVBlendMode::kExclusion, QColor(255, 255, 0)}, // black shows the fill
        {Qt::white, SVBlendMode::kExclusion, QColor(0, 0, 255)},   // white shows its inverse
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilledOver(c.background, c.mode), c.result) << c.background.name().toStdString();
}

TEST(SCBlendMode, SavedStatesKeepTheModeAndAGraphicsWithoutTargetIgnoresIt) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    SCGraphicsImp graphics(&painter, QRectF(0, 0, 4, 4));
    SVGraphics drawing(std::make_shared<SCGraphicsImp>(&painter, QRectF(0, 0, 4, 4)));
    drawing.SaveState();
    drawing.SetBlendMode(SVBlendMode::kExclusion);
    EXPECT_EQ(drawing.GetBlendMode(), SVBlendMode::kExclusion);
    drawing.RestoreState();
    EXPECT_EQ(drawing.GetBlendMode(), SVBlendMode::kNormal);

    SCGraphicsImp detached;
    // There is no painter here, so the call must do nothing and the getter must still answer
    // kNormal.
    detached.SetBlendMode(SVBlendMode::kMultiply);
    EXPECT_EQ(detached.GetBlendMode(), SVBlendMode::kNormal);
}

TEST(SCBlendMode, TheBlendModeIsWrittenIntoThePdf) {
    SVTempFolder folder;
    const std::string path = folder.File("blend.pdf");
    {
        SCPdfGraphicsImp pdf(path, 72, 72);
        ASSERT_TRUE(pdf.IsOpen());
        // Painted in normal mode before the state is saved; both blended fills work on this red.
        pdf.FillRect({0, 0, 72, 72}, SVColor(65535, 0, 0));
        pdf.SaveState();
        pdf.SetBlendMode(SVBlendMode::kMultiply);
        EXPECT_EQ(pdf.GetBlendMode(), SVBlendMode::kMultiply);
        pdf.FillRect({0, 0, 36, 72}, kYellow); // red stays red
        // Replaces multiply within the same saved state, so the single RestoreState below undoes
        // both modes.
        pdf.SetBlendMode(SVBlendMode::kExclusion);
        pdf.FillRect({36, 0, 36, 72}, kYellow); // red and yellow exclude to green
        pdf.RestoreState();
        EXPECT_EQ(pdf.GetBlendMode(), SVBlendMode::kNormal);
        ASSERT_TRUE(pdf.Finish());
    }
    QProcess render;
    // At 72 dots per inch one pixel is one point, so the page renders at 72 × 72 and PDF
    // coordinates serve as pixel coordinates. With -singlefile the output is named blend.png,
    // without a page number.
    render.start("pdftoppm", {"-png", "-r", "72", "-singlefile", QString::fromStdString(path),
                              QString::fromStdString(folder.File("blend"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0);
    const QImage page(QString::fromStdString(folder.File("blend.png")));
    ASSERT_FALSE(page.isNull());
    // x = 18 and x = 54 are the middles of the two 36-point halves, away from their shared edge.
    EXPECT_EQ(page.pixelColor(18, 36), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(54, 36), QColor(0, 255, 0));
}
