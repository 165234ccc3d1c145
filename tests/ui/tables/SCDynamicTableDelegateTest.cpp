/*
 * Edits cells of a scenes table in a live view by clicks and keys, and checks that the result
 * arrives in the script's scenes and on screen. A click opens an editor or a pop-up menu through
 * the cell delegate, Return writes the text to the scene and moves on to the next row, and Escape
 * closes the editor. Much of this happens in the event loop, so the tests wait for editors and row
 * heights before going on. Rows can change their place after an edit or a sort, which is why they
 * are looked up by heading again and again.
 */
#include "ui/tables/SCDynamicTableDelegate.h"

#include "support/fakes/SVFakeApp.h"
#include "ui/tables/TableViewFixture.h"

#include "core/services/commands/SVCommand.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/scenes/SVScene.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/tables/SCCellTextEditor.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"
#include "ui/tables/SCTextCellMenuDelegate.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A colour manager whose panel answers what the test set (nothing: cancelled).
class AnsweringColors : public SVColorMenuMgrFactory {
public:
    // An empty answer stands for a cancelled panel, any other is the colour it returns.
    explicit AnsweringColors(std::optional<QColor> answer) : mAnswer(std::move(answer)) {}
    std::unique_ptr<SVColorMenuMgr> CreateColorMenuMgr() override
    {
        // The function keeps a pointer to this factory, so the factory has to live as long as the
        // managers it made.
        return std::make_unique<SCColorMenuMgr>([this](const QColor&, QColor& chosen) {
            // Counted before the answer is looked at, so a cancelled panel counts as shown too.
            ++shown;
            if (!mAnswer)
                return false;
            chosen = *mAnswer;
            return true;
        });
    }
    int shown = 0;

private:
    std::optional<QColor> mAnswer;
};

// Ink: the pixels of the area much darker than the lightest of it.
int DarkPixels(const QImage& image, const QRect& area)
{
    // A pixel counts when its grey value, from 0 to 255, is below the fixed bound of 110. Both
    // loops include their last value, because the bottom and right of a QRect are its last row and
    // column: a rectangle 5 high from 0 has its bottom at 4.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
    }
    return dark;
}

// A scenes table over the fixture's script in a real view with the cell delegate, "Summary" shown after the
// default columns.
class TableCellsTest : public TableViewFixture {
protected:
    TableCellsTest()
    {
        // Makes the table and the view that all the lines below work on, so it has to come first.
        MakeViewTable();
        auto made = std::make_unique<SCDynamicTableDelegate>(*table);
        // The plain pointer is taken before the ownership moves to the table; it is good as long
        // as the table keeps this delegate.
        cells = made.get();
        table->SetCellDelegate(std::move(made));
        table->AddColumn(SVTableTypes::Column("Summary", 0, 8, 160));
        table->Update();
        view->activateWindow();
    }
    // Removes the colour factory that a test may have installed, so it does not carry over to the
    // next one.
    ~TableCellsTest() override { SVColorMenuMgrFactory::Reset(); }

    // The row whose "Script" cell holds the text.
    int RowOf(const std::string& heading)
    {
        // Returns the first row containing the heading, in the order shown at the moment, or -1
        // when sorting aside the row is filtered out or absent. A result goes stale as soon as the
        // rows are rebuilt.
        for (int row = 0; row < table->GetRowCountShown(); ++row) {
            if (table->GetRowRef(row).GetCellText("Script").GetText().find(heading) != std::string::npos)
                return row;
        }
        return -1;
    }
    SVScene SceneOf(const std::string& heading)
    {
        // The list is built anew first, so that the scene reflects the edits just made. The index
        // here follows the script and has nothing to do with the table's rows. An unknown heading
        // is recorded as a failure and the first scene is returned, so that the caller still has
        // one to work with.
        Script().ForceBuildSceneList();
        for (int index = 0; index < Script().GetSceneCount(); ++index) {
            if (Script().GetScene(index).GetHeadingText().find(heading) != std::string::npos)
                return Script().GetScene(index);
        }
        ADD_FAILURE() << heading;
        return Script().GetScene(0);
    }
    QRect Rect(int row, const std::string& id) { return view->visualRect(Index(row, id)); }
    // Null both when nothing is being edited and when the open editor is of another kind.
    SCCellTextEditor* TextEditor() const { return qobject_cast<SCCellTextEditor*>(view->GetEditor()); }
    bool EditorAt(int row, const std::string& id)
    {
        return view->GetEditor() && view->GetEditedRow() == row && view->GetEditedColumn() == Column(id);
    }
    // Opens the text editor of the cell with a click and waits for it.
    SCCellTextEditor* Edit(int row, const std::string& id)
    {
        // The editor need not be there when the click returns, so this waits up to three seconds
        // while events are handled. Callers check for null before typing.
        Click(row, id);
        if (!QTest::qWaitFor([&] { return EditorAt(row, id) && TextEditor(); }, 3000))
            return nullptr;
        return TextEditor();
    }
    // Picks the entry of the pop-up menu that the click opens.
    void PickFromMenu(int row, const std::string& id, const QString& entry)
    {
        // The timer is set before the click, so that its function runs from the event loop while
        // the menu is open. It picks the first entry with the text, then closes the menu whether
        // or not one was found. The local flag is captured by reference and tells afterwards if
        // the entry was there.
        bool picked = false;
        QTimer::singleShot(0, view.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                if (!picked && action->text() == entry) {
                    picked = true;
                    action->trigger();
                }
            }
            menu->close();
        });
        Click(row, id);
        EXPECT_TRUE(picked) << entry.toStdString();
    }

    // Not owned: the table holds the delegate.
    SCDynamicTableDelegate* cells = nullptr;
};

} // namespace

TEST_F(TableCellsTest, ClickThenEditTitleAndReturnGoesDownAndRound)
{
    ASSERT_NE(cells, nullptr);
    const int kitchen = RowOf("KITCHEN");
    const int last = table->GetRowCountShown() - 1;
    SCCellTextEditor* editor = Edit(kitchen, "Title");
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Cellar");
    QTest::keyClick(editor, Qt::Key_Return);
    // Read without waiting: Return has written the title by the time the key call comes back.
    EXPECT_EQ(SceneOf("KITCHEN").GetTitle(), "Cellar");
    // Return: the same column of the next row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorAt(kitchen + 1, "Title"); }));
    // Shift+Return from the first row goes round to the last, Return from the last to the first.
    QTest::keyClick(view->GetEditor(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorAt(kitchen, "Title"); }));
    // Going round can be seen only from the first row, so this part runs when the kitchen is on
    // top.
    if (kitchen == 0) {
        QTest::keyClick(view->GetEditor(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return EditorAt(last, "Title"); }));
        QTest::keyClick(view->GetEditor(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return EditorAt(0, "Title"); }));
    }
    // The keys passed through other rows with open editors; leaving them untouched must write
    // nothing.
    EXPECT_EQ(SceneOf("GARDEN").GetTitle(), "");
}

TEST_F(TableCellsTest, TabAndShiftTabGoToTheNeighbouringEditableColumns)
{
    const int row = RowOf("GARDEN");
    SCCellTextEditor* editor = Edit(row, "Title");
    ASSERT_NE(editor, nullptr);
    // Both values go in as the starting cell and come out as the target. The table is asked first,
    // and Tab must then land on the same cell.
    int nextRow = row;
    int next = Column("Title");
    ASSERT_TRUE(table->StepToEditableColumn(next, nextRow, false));
    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->GetEditor() && view->GetEditedRow() == nextRow && view->GetEditedColumn() == next; }));
    // The colour column between is no text: Tab passed over it.
    EXPECT_GT(next, Column("Color"));
    // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier. Both are tried, and each
    // goes one editable column to the left: first to "Title", then to "Script".
    QTest::keyClick(view->GetEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorAt(row, "Title"); }));
    QTest::keyClick(view->GetEditor(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorAt(row, "Script"); }));
}

TEST_F(TableCellsTest, AltReturnStartsANewLineOnlyInNoteAndSummary)
{
    const int row = RowOf("HALL");
    SCCellTextEditor* editor = Edit(row, "Title");
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Hall");
    QTest::keyClick(editor, Qt::Key_Return, Qt::AltModifier);
    // The key adds no line and does not end the editing either.
    EXPECT_EQ(editor->toPlainText(), QString("Hall"));
    EXPECT_TRUE(EditorAt(row, "Title"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // Waits until the editor is gone, so that the next click opens a fresh one for "Summary".
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->GetEditor(); }));

    editor = Edit(row, "Summary");
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "One");
    QTest::keyClick(editor, Qt::Key_Return, Qt::AltModifier);
    QTest::keyClicks(editor, "Two");
    // Return without Alt still finishes the edit, also in a column that allows several lines.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(SceneOf("HALL").GetSummaryText(), "One\nTwo");
    // The last pair shows that the case of the identifier counts: "Note" allows breaks and "note"
    // does not.
    for (const auto& [id, breaks] : std::vector<std::pair<std::string, bool>>{
             {"Note", true}, {"Summary", true}, {"Title", false}, {"Script", false}, {"note", false}})
        EXPECT_EQ(SCDynamicTableDelegate::AllowsLineBreaks(id), breaks) << id;
}

// A rebuild while an editor is open never points it at another row: the edit lands on the row it began on,
// and is dropped when that row is gone.
TEST_F(TableCellsTest, AnEditLandsOnTheRowItBeganOnAfterARebuild)
{
    const int garden = RowOf("GARDEN");
    SCCellTextEditor* editor = Edit(garden, "Title");
    ASSERT_NE(editor, nullptr);
    // The key names the row whatever its position, which lets the editor find it after the rows
    // have moved.
    const std::string key = table->GetController().KeyAt(garden);
    // The rows turn round under the open editor.
    table->SetSort("Order", false);
    table->Update();
    // If GARDEN kept its position, an edit written by row number would land correctly too and the
    // test would show nothing.
    ASSERT_NE(RowOf("GARDEN"), garden);
    ASSERT_EQ(view->GetEditor(), editor);
    EXPECT_EQ(editor->GetRowKey(), key);
    QTest::keyClicks(editor, "Moved");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(SceneOf("GARDEN").GetTitle(), "Moved");
    // A title written to the row's old position would turn up in one of these scenes.
    for (const char* other : {"KITCHEN", "HALL"})
        EXPECT_EQ(SceneOf(other).GetTitle(), "") << other;

    // Return has opened the editor of the next row; it is closed so that the second half starts
    // without one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetEditor(); }));
    QTest::keyClick(view->GetEditor(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->GetEditor(); }));
    editor = Edit(RowOf("KITCHEN"), "Title");
    ASSERT_NE(editor, nullptr);
    // The edited row leaves the table: the edit is dropped and the editor closes.
    table->SetFilter({"HALL"});
    table->Update();
    QTest::keyClicks(editor, "Lost");
    QTest::keyClick(editor, Qt::Key_Return);
    // Only the address is compared, so it does not matter whether the old editor still exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetEditor() != editor; }));
    // HALL is included because it is the one row left, where a misdirected edit would go.
    for (const char* scene : {"KITCHEN", "GARDEN", "HALL"})
        EXPECT_NE(SceneOf(scene).GetTitle(), "Lost") << scene;
}

TEST_F(TableCellsTest, WrappedRowsAreAsHighAsTheirTallestTextPlusPadding)
{
    const int kitchen = RowOf("KITCHEN");
    const int hall = RowOf("HALL");
    SceneOf("KITCHEN").SetSummary("Anna cooks a soup of every vegetable the garden gave this year, slowly, "
                                  "and "
                                  "the whole house smells of it until the night comes down.");
    // The summary was set on the scene directly and not through the table, so what the table has
    // cached is cleared before the update.
    table->ClearCaches();
    table->Update();
    // Measured while wrapping is off: the height of an ordinary row, which the later checks
    // compare with.
    const int base = view->GetRowHeight();
    table->SetTextWrap(true);
    // The summary laid out in its column's width at the view's font.
    QTextLayout layout(QString::fromStdString(SceneOf("KITCHEN").GetSummaryText()), view->font());
    // Lays the text out independently of the delegate, with the same font, width and wrapping, to
    // get a height to check against.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(view->columnWidth(Column("Summary")) - 0.0);
        height += line.height();
    }
    layout.endLayout();
    // Rounded up so that no part of the last line is cut off: 44.2 would give 45.
    const int tallest = static_cast<int>(std::ceil(height));
    // The text has to need more than an ordinary row, or the next checks would not show any
    // growth.
    ASSERT_GT(tallest, base);
    // 15 is the padding added to a wrapped text: 45 would give a row of 60.
    EXPECT_EQ(cells->GetWrappedRowHeight(kitchen), tallest + 15);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->rowHeight(kitchen) == tallest + 15; })) << view->rowHeight(kitchen);
    // A row of one line stays a row high: the scenes table does not pad its rows.
    ASSERT_FALSE(table->GetDelegate()->PadsRowHeight(*table));
    // The delegate may ask for less than an ordinary row, but the view does not go below it.
    EXPECT_LE(cells->GetWrappedRowHeight(hall), base);
    EXPECT_EQ(view->rowHeight(hall), base);
    // A summary made long in place makes its row taller at once.
    SCCellTextEditor* editor = Edit(hall, "Summary");
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Bob says hello to everyone in the hall, one by one, and nobody answers him at all.");
    QTest::keyClick(editor, Qt::Key_Return);
    // Checked straight after the key, without a wait, as the new height must be there at once.
    EXPECT_EQ(view->rowHeight(RowOf("HALL")), cells->GetWrappedRowHeight(RowOf("HALL")));
    // More than an ordinary row plus padding, so the text takes up further lines.
    EXPECT_GT(view->rowHeight(RowOf("HALL")), base + 15);
    // Return has moved on to another row; its editor is closed before the wrapping is switched
    // off.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetEditor() != nullptr; }));
    QTest::keyClick(view->GetEditor(), Qt::Key_Escape);
    table->SetTextWrap(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->rowHeight(kitchen) == base; })) << view->rowHeight(kitchen);
}

TEST_F(TableCellsTest, TheColourPopUpWritesTheChosenAndTheCustomColour)
{
    const int garden = RowOf("GARDEN");
    table->SelectRow(garden);
    PickFromMenu(garden, "Color", "Red");
    EXPECT_EQ(SceneOf("GARDEN").GetColor().GetColor(), SVColor::Red());
    // What the writer sees: the pill in the cell is red.
    const auto pillAt = [&](int row) {
        // A new picture is taken on each call, so the waits below see the cell as it is painted at
        // that moment.
        const QImage shot = view->viewport()->grab().toImage();
        return shot.pixelColor(Rect(row, "Color").center());
    };
    const QColor red = sv::platform::ToQColor(SVColor::Red());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The tolerance allows for how the pill is drawn. Green is compared as well, because a
        // white cell has full red too.
        return std::abs(pillAt(RowOf("GARDEN")).red() - red.red()) < 40 &&
               std::abs(pillAt(RowOf("GARDEN")).green() - red.green()) < 40;
    }));

    // "Custom..." asks the colour panel, starting from the cell's colour; a cancel keeps it.
    auto* colors = new AnsweringColors(std::nullopt);
    // The singleton takes the ownership; the plain pointer is kept to read the counter and is
    // valid until the reset below.
    SVColorMenuMgrFactory::GetInstance(std::unique_ptr<SVColorMenuMgrFactory>(colors));
    table->SelectRow(RowOf("GARDEN"));
    PickFromMenu(RowOf("GARDEN"), "Color", "Custom...");
    // Waits for the panel, which may be asked only after the menu has closed, and wants it shown
    // exactly once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return colors->shown == 1; })) << colors->shown;
    EXPECT_EQ(SceneOf("GARDEN").GetColor().GetColor(), SVColor::Red());
    EXPECT_FALSE(cells->HasCustomColorAction());
    // Destroys the first factory, so the pointer is set to a new one before it is used again.
    SVColorMenuMgrFactory::Reset();
    colors = new AnsweringColors(QColor(0x20, 0x60, 0xC0));
    SVColorMenuMgrFactory::GetInstance(std::unique_ptr<SVColorMenuMgrFactory>(colors));
    table->SelectRow(RowOf("GARDEN"));
    PickFromMenu(RowOf("GARDEN"), "Color", "Custom...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return colors->shown == 1; })) << colors->shown;
    // The expected value goes through the same conversion as the chosen one, so the two can be
    // compared exactly.
    const SVColor custom = sv::platform::ToSVColor(QColor(0x20, 0x60, 0xC0));
    EXPECT_EQ(SceneOf("GARDEN").GetColor().GetColor(), custom);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Blue must lie between 153 and 231 and red below 72, which the earlier red pill cannot
        // meet.
        return std::abs(pillAt(RowOf("GARDEN")).blue() - 0xC0) < 40 &&
               std::abs(pillAt(RowOf("GARDEN")).red() - 0x20) < 40;
    }));
    // The menu of a custom colour shows it on "Custom...".
    const std::unique_ptr<QMenu> menu(
        cells->BuildChoiceMenu(table->GetController().index(RowOf("GARDEN"), Column("Color"))));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().back()->text(), QString("Custom..."));
    // The middle of the 12 by 12 swatch, away from any border.
    const QImage swatch = menu->actions().back()->icon().pixmap(12, 12).toImage();
    EXPECT_LT(std::abs(swatch.pixelColor(6, 6).blue() - 0xC0), 40);
}

TEST_F(TableCellsTest, ASummaryMadeBoldInPlaceIsBoldInTheScriptAndOnScreen)
{
    const int kitchen = RowOf("KITCHEN");
    const int hall = RowOf("HALL");
    // Both scenes get the same words, so the amount of ink can differ only by the weight of the
    // letters.
    for (int row : {hall, kitchen}) {
        SCCellTextEditor* editor = Edit(row, "Summary");
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "Rain falls");
        // Only the kitchen's text is selected and made bold before it is written; the hall's stays
        // plain for comparison.
        if (row == kitchen) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits for an editor other than the one just used, which is the next row's, and then
        // closes it so that the following click starts from a table at rest.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetEditor() && view->GetEditor() != editor; }));
        QTest::keyClick(view->GetEditor(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->GetEditor(); }));
    }
    const SVAttributedString summary = SceneOf("KITCHEN").GetSummary();
    EXPECT_EQ(summary.GetText(), "Rain falls");
    // With no runs the loop below would check nothing and still pass.
    ASSERT_FALSE(summary.GetRuns().empty());
    for (const SVAttributeRun& run : summary.GetRuns())
        EXPECT_TRUE(run.desc.GetStyle() & 1) << run.range.start;
    EXPECT_EQ(SceneOf("HALL").GetSummaryText(), "Rain falls");
    // The summary gets a name so that it outlives the loop over its runs. An empty list of runs is
    // fine here, since it makes nothing bold.
    const SVAttributedString plainSummary = SceneOf("HALL").GetSummary();
    for (const SVAttributeRun& run : plainSummary.GetRuns())
        EXPECT_FALSE(run.desc.GetStyle() & 1);
    // The same words drawn bold carry more ink than drawn plain.
    table->DeselectAll();
    const QImage shot = view->viewport()->grab().toImage();
    const int bold = DarkPixels(shot, Rect(RowOf("KITCHEN"), "Summary"));
    const int plain = DarkPixels(shot, Rect(RowOf("HALL"), "Summary"));
    // Shows that the text was drawn at all; otherwise any ink in the other cell would satisfy the
    // comparison.
    EXPECT_GT(plain, 0);
    // Bold needs more than a tenth extra: with 200 dark pixels for plain, at least 221.
    EXPECT_GT(bold, plain + plain / 10);
}

TEST_F(TableCellsTest, AReadOnlyScriptOpensNoEditorAndNoPopUp)
{
    const int garden = RowOf("GARDEN");
    Script().GetText()->SetReadOnly(true);
    EXPECT_FALSE(view->OpenEditor(table->GetController().index(garden, Column("Title"))));
    EXPECT_EQ(view->GetEditor(), nullptr);
    // The delegate is asked directly too, so it has to refuse by itself and not rely on the view's
    // refusal.
    EXPECT_EQ(cells->createEditor(view->viewport(), QStyleOptionViewItem(),
                                  table->GetController().index(garden, Column("Summary"))),
              nullptr);
    table->SelectRow(garden);
    Click(garden, "Color");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(cells->HasCustomColorAction());
    // Makes the text writable again before the fixture is taken down.
    Script().GetText()->SetReadOnly(false);
}

// While a cell edits, the main menu's style items run on its editor and show its states; the Format menu's
// other character styles are disabled.
TEST_F(TableCellsTest, TheMainMenusStyleItemsRunOnTheCellEditor)
{
    SCCellTextEditor* editor = Edit(RowOf("GARDEN"), "Summary");
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Wind");
    editor->selectAll();
    // The commands below name no editor, so the cell's has to hold the focus before they are run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    SVFakeApp app;
    SCCommandRoad road;
    // The registered tags 402 and 1906 are the ones the cell's own Style menu uses for Bold and
    // ALL CAPS.
    QAction* bold = road.GetRegistry().AddAction(402, "&Bold", "performCommand", "Ctrl+B", true);
    QAction* caps = road.GetRegistry().AddAction(1906, "All &Capitals", "performCommand", {}, true);
    QAction* doubleUnderline = road.GetRegistry().AddAction(1900, "Double Underline", "performCommand", {}, true);
    QAction* cut = road.GetRegistry().AddAction(12, "Cu&t", "performCommand", "Ctrl+X");
    EXPECT_TRUE(road.ValidateAction(bold));
    EXPECT_FALSE(bold->isChecked());
    // The cell editor has no such style, so the item is off, while Cut, which is no style, stays
    // available.
    EXPECT_FALSE(road.ValidateAction(doubleUnderline));
    EXPECT_TRUE(road.ValidateAction(cut));
    // Changing the case keeps the text selected, so Bold, run next, still covers the whole word.
    EXPECT_TRUE(road.Trigger(caps));
    EXPECT_TRUE(road.Trigger(bold));
    EXPECT_TRUE(editor->IsStyleOn(402));
    // Validating brings the check mark up to date with the editor, so it is done again after the
    // change.
    EXPECT_TRUE(road.ValidateAction(bold));
    EXPECT_TRUE(bold->isChecked());
    EXPECT_EQ(editor->toPlainText(), QString("WIND"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Until Return the styles were in the editor only; now the scene must have both the capitals
    // and the bold bit.
    const SVAttributedString summary = SceneOf("GARDEN").GetSummary();
    EXPECT_EQ(summary.GetText(), "WIND");
    ASSERT_FALSE(summary.GetRuns().empty());
    EXPECT_TRUE(summary.GetRuns().front().desc.GetStyle() & 1);
}
