// The chat history list as the writer meets it, and its date texts.
#include "ui/widgets/SCHistoryViewController.h"

#include "AssistantWidgetsSupport.h"
#include "support/scoped/SVScopedTimeZone.h"
#include "ui/widgets/SCHistoryTableView.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <string>
#include <vector>
#include "support/SVQtTry.h"

using namespace assistant_widgets;

namespace {

// The seconds of a local date and time in the zone in force.
std::int64_t Local(int year, int month, int day, int hour, int minute) {
    // Qt::LocalTime reads the zone in force at the moment of the call, so a test has to pin its
    // zone before it asks for a time.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime).toSecsSinceEpoch();
}

// Turns each call into one line of text, so a single comparison of the vector checks which calls
// came, with what arguments and in what order.
class HistoryRecorder : public SCHistoryHandler {
public:
    void ShowHideHistory() override { calls.push_back("show/hide"); }
    void AddEntry() override { calls.push_back("add"); }
    void DeleteEntry(std::int64_t index) override { calls.push_back("delete " + std::to_string(index)); }
    void SelectEntry(std::int64_t index) override { calls.push_back("select " + std::to_string(index)); }
    void RenameEntry(const std::string& name, std::int64_t index, std::int64_t row) override {
        // The entry's index comes before its row: "rename Sea wall 9 2" is entry 9 shown in row 2.
        calls.push_back("rename " + name + " " + std::to_string(index) + " " + std::to_string(row));
    }
    void ApplyFilter(const std::string& filter) override { calls.push_back("filter " + filter); }
    void DismissHistory() override { calls.push_back("dismiss"); }
    std::vector<std::string> calls;
};

class HistoryListTest : public testing::Test {
protected:
    HistoryListTest() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        now = Local(2026, 12, 30, 9, 0);
        // The list asks this clock instead of the system's, so "Today" means 30 December 2026 on
        // whatever day the test runs. The lambda reads the member at each call, so a later change
        // to now would be seen.
        history.SetClock([this] { return now; });
        history.SetHistoryHandler(&handler);
        // An index above the 32-bit range, so any narrowing on its way to the handler would show
        // up as a wrong number.
        history.AddRowData("", Local(2026, 12, 30, 8, 0), 5'000'000'000);
        history.AddRowData("Harbour scene", Local(2026, 12, 29, 23, 55), 7);
        // The same day and month as now but a year earlier, which a comparison without the year
        // would call today.
        history.AddRowData("", Local(2025, 12, 30, 8, 0), 9);
        // Later than the last second a signed 32-bit time can hold, in January 2038. The row stays
        // last although its date is the newest, since rows keep the order in which they were
        // added.
        history.AddRowData("", Local(2040, 6, 1, 12, 0), 11);
        history.ReloadData();
        Show(history, 360, 300);
    }
    ~HistoryListTest() override { QLocale::setDefault(previousLocale); }

    QString Cell(int row, int column) { return history.GetTableView()->model()->index(row, column).data().toString(); }
    // visualRect answers in the viewport's coordinates, so the clicks made from this point go to
    // the viewport and not to the table itself.
    QPoint RowCentre(int row) {
        return history.GetTableView()->visualRect(history.GetTableView()->model()->index(row, 0)).center();
    }
    void Select(int row) { QTest::mouseClick(history.GetTableView()->viewport(), Qt::LeftButton, {}, RowCentre(row)); }

    // A default-constructed QLocale copies the default in force. Members are initialised before
    // the constructor's body replaces that default, so this holds the one the destructor must put
    // back.
    QLocale previousLocale;
    // Declared ahead of the list, so the zone is pinned before any date is worked out and is
    // released only after the list is gone.
    SVScopedTimeZone zone{"America/New_York"};
    std::int64_t now = 0;
    HistoryRecorder handler;
    SCHistoryViewController history;
};

} // namespace

TEST(HistoryDateTextTest, TodayYesterdayAndThenTheDateInTheLocalZone) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // One zone at UTC, one ahead of it and one behind, so a day boundary taken in UTC would fail
    // in at least one of them.
    for (const char* zone : {"UTC", "Pacific/Auckland", "America/Los_Angeles"}) {
        SVScopedTimeZone pinned(zone);
        // Ten past midnight separates calendar days from elapsed time: 23:59 the evening before is
        // only 11 minutes back and still yesterday, while 23:59 on the 28th is 24 hours and 11
        // minutes back and already gets its date.
        const std::int64_t now = Local(2026, 12, 30, 0, 10);
        EXPECT_EQ(SCHistoryDateText(now, now), "Today") << zone;
        EXPECT_EQ(SCHistoryDateText(Local(2026, 12, 30, 0, 0), now), "Today") << zone;
        EXPECT_EQ(SCHistoryDateText(Local(2026, 12, 29, 23, 59), now), "Yesterday") << zone;
        EXPECT_EQ(SCHistoryDateText(Local(2026, 12, 28, 23, 59), now), "12/28/26") << zone;
        EXPECT_EQ(SCHistoryDateText(Local(2025, 12, 30, 12, 0), now), "12/30/25") << zone;
        // Past 2038, in 64 bits.
        EXPECT_EQ(SCHistoryDateText(Local(2040, 2, 29, 12, 0), now), "02/29/40") << zone;
        // 2040 is a leap year, so the day before 1 March is 29 February.
        EXPECT_EQ(SCHistoryDateText(Local(2040, 2, 29, 12, 0), Local(2040, 3, 1, 1, 0)), "Yesterday") << zone;
    }
    // The same moment is another day in another zone.
    const std::int64_t moment = QDateTime(QDate(2026, 12, 30), QTime(4, 0), QTimeZone::utc()).toSecsSinceEpoch();
    // This is 01:00 UTC on the 30th, and five hours before moment is 23:00 UTC on the 29th: two
    // days in UTC. New York is five hours behind, so there they are 20:00 and 18:00 on the 29th,
    // one and the same day.
    const std::int64_t later = moment - 3 * 3600;
    {
        SVScopedTimeZone utc("UTC");
        EXPECT_EQ(SCHistoryDateText(moment - 5 * 3600, later), "Yesterday");
    }
    {
        SVScopedTimeZone newYork("America/New_York");
        EXPECT_EQ(SCHistoryDateText(moment - 5 * 3600, later), "Today");
    }
    // EXPECT failures do not leave the function, so the default locale is restored even when a
    // text above was wrong.
    QLocale::setDefault(previous);
}

TEST_F(HistoryListTest, RowsShowTheirNamesNumberedWhenEmptyAndTheirDates) {
    EXPECT_EQ(Cell(0, 0), "Chat 1");
    EXPECT_EQ(Cell(1, 0), "Harbour scene");
    // Only unnamed rows use up a number: "Harbour scene" takes none, so row 2 is the second chat
    // and the counter ends at 3 for four rows.
    EXPECT_EQ(Cell(2, 0), "Chat 2");
    EXPECT_EQ(Cell(3, 0), "Chat 3");
    EXPECT_EQ(history.GetIndexer(), 3);
    EXPECT_EQ(Cell(0, 1), "Today");
    EXPECT_EQ(Cell(1, 1), "Yesterday");
    EXPECT_EQ(Cell(2, 1), "12/30/25");
    EXPECT_EQ(Cell(3, 1), "06/01/40");
    EXPECT_EQ(history.GetRowForIndex(5'000'000'000), 0);
    EXPECT_EQ(history.GetRowForIndex(11), 3);
    // An index that no row carries gives -1, which keeps it apart from row 0.
    EXPECT_EQ(history.GetRowForIndex(12), -1);
    // Assistive technology reads the cells.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(history.GetTableView());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(1, 1)->text(QAccessible::Name), "Yesterday");
}

TEST_F(HistoryListTest, ALongNameIsElidedWithinItsColumn) {
    // The date's cell beside the name is the area to watch: its pixels must be the same before and
    // after the name grows to 200 letters.
    const QRect date = history.GetTableView()->visualRect(history.GetTableView()->model()->index(1, 1));
    const QImage shortName = Picture(*history.GetTableView()->viewport());
    history.GetTableData()[1].name = QString(200, 'W');
    // The row's data was changed behind the model's back, so the table shows the new name only
    // after a reload.
    history.ReloadData();
    const QImage longName = Picture(*history.GetTableView()->viewport());
    EXPECT_EQ(longName.copy(date), shortName.copy(date));
    // Makes sure the long name was painted at all; otherwise the comparison above would pass on an
    // unchanged picture.
    EXPECT_NE(longName, shortName);
}

TEST_F(HistoryListTest, OnlyTheSelectedRowShowsItsDeleteButtonAndKeysOpenAndDelete) {
    // Return without a selection does nothing.
    history.GetTableView()->setFocus();
    QTest::keyClick(history.GetTableView(), Qt::Key_Return);
    EXPECT_TRUE(handler.calls.empty());
    // A row may have no button or a hidden one; both count as not shown.
    const auto shown = [&](int row) {
        const QToolButton* button = history.GetDeleteButton(row);
        return button && button->isVisible();
    };
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(shown(row)) << row;
    Select(1);
    EXPECT_TRUE(shown(1));
    Select(2);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_GT(CountPixels(Picture(*history.GetTableView()->viewport()), history.GetDeleteButton(2)->geometry(),
                          [](QColor c) { return c.lightness() < 128; }), 0);
    QTest::keyClick(history.GetTableView(), Qt::Key_Return);
    // Return reports the entry's index, 9, and not its row, 2. It is also the only call so far, so
    // selecting rows by a click told the handler nothing.
    EXPECT_EQ(handler.calls, std::vector<std::string>{"select 9"});
    Select(0);
    QTest::mouseDClick(history.GetTableView()->viewport(), Qt::LeftButton, {}, RowCentre(0));
    EXPECT_EQ(handler.calls.back(), "select 5000000000");
    // Backspace deletes the selected row once; its delete button does the same.
    Select(1);
    QTest::keyClick(history.GetTableView(), Qt::Key_Backspace);
    EXPECT_EQ(handler.calls.back(), "delete 7");
    EXPECT_EQ(history.GetTableData().size(), 3u);
    // The row below has moved up and keeps the name it was given, "Chat 2"; rows are not numbered
    // again after a deletion.
    EXPECT_EQ(Cell(1, 0), "Chat 2");
    EXPECT_EQ(history.GetRowForIndex(11), 2);
    Select(0);
    QTest::mouseClick(history.GetDeleteButton(0), Qt::LeftButton);
    EXPECT_EQ(handler.calls.back(), "delete 5000000000");
    // Two deletions, by key and by button, must make exactly two calls; a deletion reported twice
    // would make more.
    EXPECT_EQ(std::count_if(handler.calls.begin(), handler.calls.end(), [](const std::string& c) { return c.rfind("delete", 0) == 0; }), 2);
}

TEST_F(HistoryListTest, RenamingTheSelectedRowTellsTheHostAndDatesItNow) {
    // No selection: the edit is dropped.
    history.ControlTextDidEndEditing("Lost");
    EXPECT_TRUE(handler.calls.empty());
    Select(2);
    QTest::keyClick(history.GetTableView(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // The focused widget has to be the editor opened by F2; the assertion guards the static_cast
    // below it.
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    static_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, "Sea wall");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor's commit need not be done when keyClick returns, so the event loop is given time
    // to deliver it.
    QTRY_COMPARE(handler.calls.size(), std::size_t(1));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"rename Sea wall 9 2"});
    EXPECT_EQ(Cell(2, 0), "Sea wall");
    EXPECT_EQ(Cell(2, 1), "Today");
    // Renaming moves the entry's date from 2025 to the clock's present, which is why its cell now
    // reads "Today".
    EXPECT_EQ(history.GetTableData()[2].date, now);
    // The selection and its delete button have to survive the refresh that a rename brings.
    EXPECT_EQ(history.GetTableView()->selectionModel()->selectedRows().front().row(), 2);
    ASSERT_NE(history.GetDeleteButton(2), nullptr);
    EXPECT_TRUE(history.GetDeleteButton(2)->isVisible());
}

TEST_F(HistoryListTest, TheButtonsAndTheFilterReachTheHostAndTheOverlayDismissesOnlyOutsideTheList) {
    QTest::mouseClick(history.GetToggleButton(), Qt::LeftButton);
    QTest::mouseClick(history.GetNewButton(), Qt::LeftButton);
    history.GetSearchField()->setFocus();
    QTest::keyClicks(history.GetSearchField(), "ha");
    // The filter is reported after every letter, with the whole text so far.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"show/hide", "add", "filter h", "filter ha"}));
    // Without a handler the local steps still happen.
    history.SetHistoryHandler(nullptr);
    Select(0);
    history.DeleteRow();
    // Four rows became three with no handler set: the row is removed locally whether or not anyone
    // is told.
    EXPECT_EQ(history.GetTableData().size(), 3u);

    QWidget window;
    auto* list = new SCHistoryViewController(&window);
    list->setGeometry(100, 20, 200, 200);
    // The overlay lives on the stack although window is its parent. Declared after window, it is
    // destroyed first and leaves the parent's children, so the window never tries to delete it;
    // the list is on the heap and is the window's to delete.
    SCOverlayView overlay(&window, &handler, list);
    overlay.setGeometry(0, 0, 400, 300);
    handler.calls.clear();
    Show(window, 400, 300);
    // Showing the window must not bring up the overlay with it; it waits for its own show().
    EXPECT_FALSE(overlay.isVisible());
    overlay.show();
    overlay.raise();
    const QImage dim = Picture(overlay);
    EXPECT_LT(dim.pixelColor(10, 10).lightness(), window.palette().color(QPalette::Window).lightness());
    // The list covers x from 100 to 299 and y from 20 to 219. (150, 100) lies inside it and is
    // ignored, while (20, 250) lies outside and dismisses.
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_TRUE(handler.calls.empty());
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(20, 250));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"dismiss"});
}
