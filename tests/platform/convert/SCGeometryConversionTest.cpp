/*
 * Checks the helpers that carry rectangles, ranges, alignments, paragraph formats and image files
 * between the core and Qt. Fractions are cut toward zero on the way to the core's integers. Core
 * ranges hold a start and an end, and text ranges a start and a length. Some values have no
 * counterpart on the other side and come back as a default.
 */
#include "platform/convert/SCGeometryConversion.h"
#include "platform/convert/SCImageFiles.h"
#include "platform/convert/SCParagraphConversion.h"

#include "core/text/formats/SVParagraphSpec.h"

#include <gtest/gtest.h>

using namespace sv::platform;

TEST(SCGeometryConversion, ValuesTruncateTowardZeroAndComeBackExactly) {
    // Cutting toward zero differs from rounding down for negatives: -0.7 gives 0, not -1, and -3.9
    // gives -3, not -4.
    EXPECT_EQ(ToSVGenericRect(QRectF(-0.7, 1.9, 10.99, 5.5)), SVGenericRect<int>(0, 1, 10, 5));
    EXPECT_EQ(ToSVGenericPoint(QPointF(-3.9, 3.9)), SVGenericPoint<int>(-3, 3));
    EXPECT_EQ(ToSVGenericDimension(QSizeF(2.5, 7.99)), SVGenericDimension<int>(2, 7));
    const SVGenericRect<int> rect(-5, 7, 100, 200);
    EXPECT_EQ(ToSVGenericRect(ToQRectF(rect)), rect);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold.
    EXPECT_EQ(ToQSizeF({16777217, 3}).width(), 16777216.0); // through single precision
    // Start 3 with length 4 ends at 3 + 4 = 7, and the way back takes 7 - 3 = 4.
    EXPECT_EQ(ToSVGenericRange({3, 4}), SVGenericRange<int>(3, 7, false));
    EXPECT_EQ(ToTextRange({3, 7}), (SCTextRange{3, 4}));
}

TEST(SCGeometryConversion, AlignmentsMapBothWays) {
    // The field back differs from core for 4 and -1, which fall to left and return as 0.
    struct Case { int core; Qt::Alignment qt; int back; };
    for (const Case& c : {Case{1, Qt::AlignHCenter, 1}, Case{2, Qt::AlignRight, 2}, Case{3, Qt::AlignJustify, 3},
                          Case{0, Qt::AlignLeft, 0}, Case{4, Qt::AlignLeft, 0}, Case{-1, Qt::AlignLeft, 0}}) {
        EXPECT_EQ(ToQtAlignment(c.core), c.qt) << c.core;
        EXPECT_EQ(ToSVAlignment(ToQtAlignment(c.core)), c.back) << c.core;
    }
    EXPECT_EQ(ToSVAlignment(Qt::AlignAbsolute | Qt::AlignLeft), 0);
}

TEST(SCGeometryConversion, ParagraphFormatsCarryIndentsSpacingAndAlignment) {
    SVParagraphSpec spec;
    spec.SetAlignment(2);
    spec.SetLeftIndent(200);
    spec.SetLeading(3);
    spec.SetSpaceBefore(12);
    const QTextBlockFormat format = ToQTextBlockFormat(spec, true);
    // The left indent of 200 arrives as 10, a twentieth, while the space before passes unscaled.
    EXPECT_DOUBLE_EQ(format.leftMargin(), 10);
    EXPECT_DOUBLE_EQ(format.textIndent(), 0);
    EXPECT_DOUBLE_EQ(format.topMargin(), 12);
    EXPECT_EQ(format.alignment(), Qt::AlignRight);
    EXPECT_EQ(ParagraphFormatForSpec(spec).alignment(), Qt::AlignRight);
    // This variant carries the alignment but sets no left margin.
    EXPECT_FALSE(ParagraphFormatForSpec(spec).hasProperty(QTextFormat::BlockLeftMargin));

    struct Case { double percent; int spacing; };
    // Line heights land on steps instead of passing through: 120 gives 0x18000, one and a half
    // times 0x10000, and 250 gives three times it. Both 100 and 400 give 0.
    for (const Case& c : {Case{100, 0}, Case{120, 0x18000}, Case{200, 0x20000}, Case{250, 0x30000}, Case{400, 0}}) {
        QTextBlockFormat block;
        block.setLineHeight(c.percent, QTextBlockFormat::ProportionalHeight);
        EXPECT_EQ(ToSVParagraphSpec(block, false)->GetSpacing(), c.spacing) << c.percent;
    }
    QTextBlockFormat block;
    block.setLeftMargin(72);
    // In Qt the indent is relative to the left margin, so the first line hangs at 72 - 36 = 36.
    // Both numbers cross unchanged.
    block.setTextIndent(-36);
    block.setRightMargin(30);
    block.setAlignment(Qt::AlignHCenter);
    const auto back = ToSVParagraphSpec(block, false);
    EXPECT_EQ(back->GetFirstIndent(), -36);
    EXPECT_EQ(back->GetLeftIndent(), 72);
    EXPECT_EQ(back->GetAlignment(), 1);
    // The right margin is read only when the second argument is true; otherwise the spec keeps its
    // default.
    EXPECT_EQ(back->GetRightIndent(), SVParagraphSpec().GetRightIndent());
    EXPECT_EQ(ToSVParagraphSpec(block, true)->GetRightIndent(), 30);
}

TEST(SCGeometryConversion, ImageFilesByExtensionInAnyCase) {
    EXPECT_EQ(ImageFileExtensions(), QStringList({"gif", "jpg", "jpeg", "png"}));
    EXPECT_TRUE(IsImageFile("/tmp/Photo.JPG"));
    EXPECT_TRUE(IsImageFile("x.Png"));
    EXPECT_FALSE(IsImageFile("/tmp/noextension"));
    EXPECT_FALSE(IsImageFile("scan.tiff"));
    QImage image(10, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QImage scaled = ScaleImage(image, 2);
    EXPECT_EQ(scaled.size(), QSize(20, 40));
    EXPECT_EQ(scaled.pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(NorthEastCursor().shape(), Qt::SizeBDiagCursor);
}
