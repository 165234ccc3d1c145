// The small widgets of the productivity windows as the writer meets them.
#include "ui/productivity/SCAutoresizingTextField.h"
#include "ui/productivity/SCPillButton.h"
#include "ui/productivity/SCProductivitySheets.h"
#include "ui/productivity/SCDisplayHelpers.h"
#include "ui/productivity/SCErrorMsgTableViewCell.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVThemes.h"
#include "support/scoped/SVScopedLocale.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// FitFont only ever lowers the size: it starts from the font the field has now, not from the one
// first set. That is why the test sets the font anew before its last part.
TEST(ProductivityWidgetsTest, AnAutoresizingFieldShrinksItsFontToFitAndNeverBelowItsMinimum) {
    SCAutoresizingTextField field;
    QFont font = field.font();
    font.setPointSizeF(13);
    field.setFont(font);
    field.setText(QStringLiteral("Monday & Wednesday"));
    QFont eleven = font;
    eleven.setPointSizeF(11);
    // Rounded up to a whole pixel, so that the text at 11 points surely fits while at 13 it does
    // not. The checks accept any size up to 11 that fits.
    field.resize(static_cast<int>(std::ceil(QFontMetricsF(eleven).horizontalAdvance(field.text()))), 20);
    field.FitFont();
    EXPECT_LE(field.font().pointSizeF(), 11.0);
    EXPECT_LE(QFontMetricsF(field.font()).horizontalAdvance(field.text()), field.width());
    // A wider field keeps the smaller font.
    field.resize(800, 20);
    field.FitFont();
    EXPECT_LE(field.font().pointSizeF(), 11.0);
    // 5.5 points with a text that cannot fit stops after dropping to the minimum or below.
    font.setPointSizeF(5.5);
    field.setFont(font);
    field.resize(2, 20);
    field.FitFont();
    // No size fits into 2 pixels, so the lower limit alone ends the shrinking, one point below
    // 5.5. The repeated call must leave 4.5 alone, or each new fit would make the text smaller
    // still.
    EXPECT_DOUBLE_EQ(field.font().pointSizeF(), 4.5);
    field.FitFont();
    EXPECT_DOUBLE_EQ(field.font().pointSizeF(), 4.5);
}

TEST(ProductivityWidgetsTest, APillTurnsGreenUnderThePointerOnlyWhenUnselectedAndItsOutlineFollowsTheTheme) {
    QWidget host;
    auto* pill = new SCPillButton(QStringLiteral("Yes"), &host);
    pill->resize(80, 24);
    host.resize(200, 100);
    host.show();
    (void)QTest::qWaitForWindowExposed(&host);
    // Samples the painted pill at one point near its top edge, halfway across: (40, 3) for a pill
    // 80 wide.
    const auto colourAt = [&] { return pill->grab().toImage().pixelColor(pill->width() / 2, 3); };
    // The pointer away from the pill: the plain look.
    QEvent leave(QEvent::Leave);
    // Enter and leave are sent by hand, so the result does not hang on where the real pointer
    // happens to be when the window opens.
    QApplication::sendEvent(pill, &leave);
    const QColor plain = colourAt();
    EXPECT_NE(plain, SCPillButton::GreenColor());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(pill, &enter);
    EXPECT_TRUE(pill->IsHoverLook());
    EXPECT_EQ(colourAt(), SCPillButton::GreenColor());
    QApplication::sendEvent(pill, &leave);
    EXPECT_EQ(colourAt(), plain);
    pill->setChecked(true);
    QApplication::sendEvent(pill, &enter);
    // A selected pill is green as well, so the pixel cannot tell selection from hovering;
    // IsHoverLook can, and must stay false here.
    EXPECT_FALSE(pill->IsHoverLook());
    EXPECT_EQ(colourAt(), SCPillButton::GreenColor());
    pill->RefreshTheme(1);
    // Themes 1 and 7 get a white outline and theme 0 a black one, each at alpha 63, about a
    // quarter opaque.
    EXPECT_EQ(pill->GetOutlineColor(), QColor(255, 255, 255, 63));
    pill->RefreshTheme(7);
    EXPECT_EQ(pill->GetOutlineColor(), QColor(255, 255, 255, 63));
    pill->RefreshTheme(0);
    EXPECT_EQ(pill->GetOutlineColor(), QColor(0, 0, 0, 63));
}

TEST(ProductivityWidgetsTest, TheInfoNoteIsAsWideAsItsText) {
    SCInfoPopoverViewController shortNote(nullptr, QStringLiteral("Local"));
    SCInfoPopoverViewController longNote;
    EXPECT_EQ(longNote.height(), 28);
    EXPECT_GT(longNote.width(), shortNote.width());
    QFont font = longNote.font();
    font.setPointSize(12);
    // The width is measured with the note's font at 12 points, plus 24 pixels. The note made
    // without a text has a default one, longer than "Local".
    EXPECT_EQ(longNote.width(), QFontMetrics(font).horizontalAdvance(longNote.GetInfo()) + 24);
}

TEST(ProductivityWidgetsTest, DecimalsAreGroupedForTheWriterAndIntegersAreNot) {
    SVScopedLocale german("de_DE.UTF-8");
    // The default QLocale belongs to the process, so it is kept here and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early, so a failure cannot skip
    // that step.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(sv::productivity::FormatDecimal(12000), "12.000");
    // Decimals are rounded to three places, 66.6666 to 66,667 with the German comma. The point in
    // 12.000 above is the thousands separator, which FormatInteger leaves out in the same locale.
    EXPECT_EQ(sv::productivity::FormatDecimal(66.6666), "66,667");
    EXPECT_EQ(sv::productivity::FormatInteger(12000), "12000");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(sv::productivity::FormatDecimal(1.5), "1.5");
    QLocale::setDefault(previous);
}

TEST(ProductivityWidgetsTest, TheErrorCellShowsItsMessageOnTheAlternateRowColour) {
    SCErrorMsgTableViewCell cell;
    cell.resize(240, 40);
    cell.SetErrorMsg(std::string("The stats could not be read."));
    EXPECT_EQ(cell.GetErrorContentLabel()->text(), "The stats could not be read.");
    // No message means no change: the label keeps the last text instead of being emptied.
    cell.SetErrorMsg(std::nullopt);
    EXPECT_EQ(cell.GetErrorContentLabel()->text(), "The stats could not be read.");
    const QImage picture = cell.grab().toImage();
    // Taken close to the corner, where the cell's background shows rather than the message.
    EXPECT_EQ(picture.pixelColor(2, 2), cell.palette().color(QPalette::AlternateBase));
}
