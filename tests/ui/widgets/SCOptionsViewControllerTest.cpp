// The options list as the writer meets it: clicks, keys, the tinted icons and the theme.
#include "ui/widgets/SCOptionsViewController.h"

#include "AssistantWidgetsSupport.h"
#include "platform/views/SCRoundedScrollView.h"
#include "support/scoped/SVScopedPreferences.h"
#include "ui/widgets/SCNamedColors.h"
#include "ui/widgets/SCOptionTableCellView.h"
#include "ui/widgets/SCOptionsTableView.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>

#include <string>
#include <vector>

using namespace assistant_widgets;

namespace {

// Records just the option's text, in the order of the reports, which is enough to tell the three
// rows apart.
class OptionsRecorder : public SCOptionHandler {
public:
    void OnOptionSelected(const SCOption& option) override { chosen.push_back(option.text); }
    std::vector<std::string> chosen;
};

// A square icon in black on transparent.
QImage Icon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The source is pure black, so green found on screen can only come from tinting. The square
    // has 12 × 12 = 144 pixels, well above the 60 that the icon test asks for.
    painter.fillRect(QRect(2, 2, 12, 12), Qt::black);
    return image;
}

class OptionsListTest : public testing::Test {
protected:
    OptionsListTest() {
        list.AddOption(Icon(), "Rewrite");
        // The null image makes row 1 the one without an icon. No handler is set in this
        // constructor, so each test decides from which moment selections are reported.
        list.AddOption(QImage(), "Shorten");
        list.AddOption(Icon(), "Continue");
        Show(list, 240, 200);
    }

    QTableView& Table() { return *list.GetTableView(); }
    QPoint RowCentre(int row) { return Table().visualRect(Table().model()->index(row, 0)).center(); }
    void Click(QPoint at) { QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, at); }

    // The preferences and the day theme come before the list, so it is built under a known theme,
    // and they are undone only after it is gone.
    SVScopedPreferences preferences;
    DayTheme day;
    SCOptionsViewController list;
    OptionsRecorder handler;
};

} // namespace

TEST_F(OptionsListTest, AClickReportsTheRowUnderThePointerOnceAndNothingBelowTheLastRow) {
    list.SetOptionHandler(&handler);
    Click(RowCentre(1));
    EXPECT_EQ(handler.chosen, std::vector<std::string>{"Shorten"});
    // The selected row again: the selection does not change, nothing is reported.
    Click(RowCentre(1));
    EXPECT_EQ(handler.chosen.size(), 1u);
    // Below the last row: nothing changes.
    Click(QPoint(RowCentre(2).x(), RowCentre(2).y() + 3 * SCOptionTableCellView::kRowHeight));
    EXPECT_EQ(handler.chosen.size(), 1u);
    // A click on the empty area must not clear the selection either: row 1 stays selected.
    EXPECT_EQ(Table().selectionModel()->selectedRows().front().row(), 1);
    // A drag from one row to another moves nothing.
    QTest::mousePress(Table().viewport(), Qt::LeftButton, {}, RowCentre(0));
    // Built by hand so that the move carries the left button as held down, which is what makes it
    // a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(RowCentre(2)), QPointF(Table().viewport()->mapToGlobal(RowCentre(2))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Table().viewport(), &drag);
    QTest::mouseRelease(Table().viewport(), Qt::LeftButton, {}, RowCentre(2));
    // The press selected row 0 and reported "Rewrite"; dragging to row 2 and releasing there added
    // no third report.
    EXPECT_EQ(handler.chosen, (std::vector<std::string>{"Shorten", "Rewrite"}));
}

TEST_F(OptionsListTest, KeysMoveTheSelectionAndReportEachOptionAndWithoutAHandlerRowsStillSelect) {
    Click(RowCentre(0));
    EXPECT_EQ(Table().selectionModel()->selectedRows().front().row(), 0);
    // Attached after row 0 was selected, the handler hears only of later changes: Down to row 1,
    // Down to row 2 and Up to row 1 give the three reports below, with none for "Rewrite".
    list.SetOptionHandler(&handler);
    Table().setFocus();
    QTest::keyClick(&Table(), Qt::Key_Down);
    QTest::keyClick(&Table(), Qt::Key_Down);
    QTest::keyClick(&Table(), Qt::Key_Up);
    EXPECT_EQ(handler.chosen, (std::vector<std::string>{"Shorten", "Continue", "Shorten"}));
    // The options reach assistive technology as the table's cells.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Table());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "Continue");
}

TEST_F(OptionsListTest, IconsAreTintedInTheAssistantsGreenAndARowWithoutOneShowsNone) {
    const QColor green = sv::ui::NamedColor(sv::ui::kAssistantGreen);
    // Stops the test if the named colour is another one, as the counts below would then measure
    // the wrong green.
    ASSERT_EQ(green, QColor(0x34, 0xA8, 0x53));
    const QImage picture = Picture(Table());
    // Counts in a square at the cell's left edge, as wide as the row is high, where the icon sits.
    // The tolerance of 8 allows for small rounding in the tint.
    const auto greenIn = [&](int row) {
        const QRect cell = Table().visualRect(Table().model()->index(row, 0));
        return CountPixels(picture, QRect(cell.left(), cell.top(), cell.height(), cell.height()),
                           [&](QColor c) { return Near(c, green, 8); });
    };
    EXPECT_GT(greenIn(0), 60);
    EXPECT_EQ(greenIn(1), 0);
    EXPECT_GT(greenIn(2), 60);
    // Every row shows its text in ink beside the icon.
    for (int row = 0; row < 3; ++row) {
        // Starts 4 pixels past the icon's square, so dark pixels here belong to the text and not
        // to the icon.
        const QRect cell = Table().visualRect(Table().model()->index(row, 0));
        EXPECT_GT(CountPixels(picture, cell.adjusted(cell.height() + 4, 0, 0, 0), [](QColor c) { return c.lightness() < 100; }), 10)
            << row;
    }
}

TEST_F(OptionsListTest, AThemeChangeSwitchesTheListBetweenDarkAndLight) {
    const QColor light = sv::ui::LightWindowPalette().color(QPalette::Base);
    const QColor dark = sv::ui::DarkWindowPalette().color(QPalette::Base);
    // If both themes had the same base colour, the comparisons below would pass without any
    // switch, so the test stops here.
    ASSERT_NE(light, dark);
    // Samples the middle of the list 20 pixels above its bottom edge, away from the rows at the
    // top, so the pixel is plain background.
    const auto blank = [&] {
        const QImage picture = Picture(list);
        return picture.pixelColor(list.width() / 2, list.height() - 20);
    };
    EXPECT_EQ(blank(), light);
    // Only the preference is changed; the list has to notice it and repaint by itself. The palette
    // and a painted pixel are both checked, since a new palette alone does not prove that the
    // views inside use it.
    SVAppPrefs::GetInstance()->SetNightMode(true);
    EXPECT_EQ(list.palette().color(QPalette::Base), dark);
    EXPECT_EQ(blank(), dark);
    SVAppPrefs::GetInstance()->SetNightMode(false);
    EXPECT_EQ(blank(), light);
    EXPECT_TRUE(list.GetRoundedScrollView()->ShouldDrawCustomCorners());
}
