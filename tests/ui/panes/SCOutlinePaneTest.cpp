#include "ui/panes/OutlinePaneTestSupport.h"

#include "core/graphics/SVGraphics.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVAnsweringPrintDialogs.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>

namespace {

using OutlinePaneTest = OutlinePaneFixture;

// Whether the picture has a pixel near the colour in the rectangle.
bool HasColour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}

QImage Grab(QWidget& widget)
{
    return widget.grab().toImage();
}

} // namespace

// The outline is one row per scene in one column as wide as the grid, whatever the grid had;
// only the rows on screen exist; every row is reachable by scrolling.
TEST_F(OutlinePaneTest, TheOutlineShowsOneColumnOfRowsMadeOnlyForWhatIsOnScreen)
{
    grid->SetDesiredNumberOfColumns(3);
    Open(script);
    EXPECT_EQ(pane->GetColumnCount(), 1);
    EXPECT_EQ(grid->GetGrid().GetNumberOfCells(), 12);
    EXPECT_EQ(grid->GetGrid().GetCellWidth(), grid->viewport()->width());
    const auto shownRows = [this] {
        int shown = 0;
        for (const SCOutlineCellView* row : grid->findChildren<SCOutlineCellView*>())
            shown += row->isHidden() ? 0 : 1;
        return shown;
    };
    const int rows = shownRows();
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 12) << "only the visible rows are made";
    EXPECT_EQ(rows, static_cast<int>(grid->GetGrid().VisibleRange().length));
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->GetHeadingField()->text(), QStringLiteral("INT. ROOM 0"));
    EXPECT_EQ(Row(0)->GetActionText()->text(), QStringLiteral("Action 0."));
    EXPECT_EQ(grid->GetGrid().GetCellHeight(), Row(0)->height()) << "the rows take their filled height";

    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_NE(Row(11), nullptr);
    EXPECT_TRUE(Row(11)->isVisible());
    EXPECT_LE(Row(11)->geometry().bottom(), grid->viewport()->height());
    // The rows of one grid are recycled: scrolling made no new ones beyond a screen's worth.
    // The rows in view, and the current row (the text's scene, selected) scrolled away.
    ASSERT_EQ(Selected(), (std::list<int>{0}));
    EXPECT_EQ(shownRows(), static_cast<int>(grid->GetGrid().VisibleRange().length) + 1);
    EXPECT_NE(Row(0), nullptr);

    // A row not on screen lies where the grid would put it.
    window.resize(500, 100);
    grid->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    ASSERT_EQ(Row(11), nullptr);
    const KWCollectionGrid& cells = grid->GetGrid();
    const int width = static_cast<int>(cells.GetCellWidth());
    const int height = static_cast<int>(cells.GetCellHeight());
    EXPECT_EQ(pane->GetCellRect(11), SVGenericRect<int>(0, 11 * height, width, height));
}

// Hiding a line makes the rows shorter at once, and every row can still be scrolled to.
TEST_F(OutlinePaneTest, AFieldSwitchGivesTheRowsTheirNewHeightAndKeepsTheLastRowReachable)
{
    Open(script);
    const double tall = grid->GetGrid().GetCellHeight();
    ASSERT_TRUE(pane->ExecuteCommand(SVOutlinePane::kShowSummaryID));
    ASSERT_TRUE(pane->ExecuteCommand(SVOutlinePane::kShowTitleID));
    QApplication::processEvents();
    const double shorter = grid->GetGrid().GetCellHeight();
    EXPECT_LT(shorter, tall);
    EXPECT_EQ(grid->GetGrid().GetFrameHeight(), 12 * shorter);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->height(), static_cast<int>(shorter));
    EXPECT_FALSE(Row(0)->GetTitleText()->isVisible());
    ASSERT_TRUE(pane->ExecuteCommand(SVOutlinePane::kShowSummaryID));
    QApplication::processEvents();
    const double withSummary = grid->GetGrid().GetCellHeight();
    EXPECT_EQ(withSummary - shorter, Row(0)->GetSummaryText()->height()) << "the summary adds its own height";
    EXPECT_EQ(Row(0)->GetSummaryText()->geometry().bottom() + 1 + SCOutlineCellView::kBottomMargin, Row(0)->height())
        << "the summary sits at the bottom";
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_NE(Row(11), nullptr);
    EXPECT_LE(Row(11)->geometry().bottom(), grid->viewport()->height());
}

// Clicks select as the keys say, the selection frame shows where the selected row is drawn, the
// hovered row follows the pointer, and the arrow keys move the selection.
TEST_F(OutlinePaneTest, MouseAndKeysSelectRowsAndTheSelectionShows)
{
    Open(script);
    Click(1);
    EXPECT_EQ(Selected(), (std::list<int>{1}));
    Click(3, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::list<int>{1, 2, 3}));
    Click(2, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::list<int>{1, 3}));
    Click(0);
    EXPECT_EQ(Selected(), (std::list<int>{0}));

    // The black frame of the selection inside the first row's margins, none around the second.
    const QImage picture = Grab(*grid->viewport());
    const QRect first = Row(0)->geometry();
    const QRect second = Row(1)->geometry();
    EXPECT_TRUE(HasColour(picture, QRect(first.left() + 5, first.center().y(), 3, 1), Qt::black));
    EXPECT_FALSE(HasColour(picture, QRect(second.left() + 5, second.center().y(), 3, 1), Qt::black));

    QTest::mouseMove(grid->viewport(), RowPoint(2));
    QApplication::processEvents();
    EXPECT_TRUE(Row(2)->IsHovering());
    QTest::mouseMove(grid->viewport(), RowPoint(1));
    QApplication::processEvents();
    EXPECT_FALSE(Row(2)->IsHovering());
    EXPECT_TRUE(Row(1)->IsHovering());

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(Selected(), (std::list<int>{1}));
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::list<int>{1, 2}));
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(Selected(), (std::list<int>{1}));
    // Delete clears the selected scene.
    QTest::keyClick(grid, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(script.GetSceneCount(), 11);
    EXPECT_EQ(Headings(script)[1], "INT. ROOM 2");
}

// A heading typed in lower case shows in capitals at once, the caret where it was, and is written
// back as one undo step when its edit ends; the title the same, Tab going heading, title, next
// heading, and Shift+Tab back.
TEST_F(OutlinePaneTest, HeadingsAndTitlesAreEditedInPlaceWithTabBetweenThem)
{
    Open(script);
    Click(2);
    SCOutlineSceneHeadingTextField* heading = Row(2)->GetHeadingField();
    QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(4, heading->height() / 2));
    ASSERT_TRUE(heading->hasFocus());
    EXPECT_EQ(pane->GetEditingField(), 0);
    heading->setCursorPosition(4);
    QTest::keyClicks(heading, QStringLiteral("big "));
    EXPECT_EQ(heading->text(), QStringLiteral("INT.BIG  ROOM 2"));
    EXPECT_EQ(heading->cursorPosition(), 8);

    QTest::keyClick(heading, Qt::Key_Tab);
    QApplication::processEvents();
    SCOutlineTitleTextField* title = Row(2)->GetTitleText();
    ASSERT_TRUE(title->hasFocus());
    EXPECT_EQ(pane->GetEditingField(), 3);
    EXPECT_EQ(Headings(script)[2], "INT.BIG  ROOM 2");
    QTest::keyClicks(title, QStringLiteral("The Kiss"));
    QTest::keyClick(title, Qt::Key_Tab);
    EXPECT_EQ(script.GetScene(2).GetTitle(), "The Kiss");
    ASSERT_NE(Row(3), nullptr);
    EXPECT_TRUE(Row(3)->GetHeadingField()->hasFocus());
    EXPECT_EQ(Selected(), (std::list<int>{3}));
    QTest::keyClick(Row(3)->GetHeadingField(), Qt::Key_Backtab);
    EXPECT_TRUE(Row(2)->GetTitleText()->hasFocus());

    // Each write-back is one step.
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(pane->IsEditing());
    owner.manager.Undo();
    script.ForceBuildSceneList();
    EXPECT_EQ(script.GetScene(2).GetTitle(), "");
    EXPECT_EQ(Headings(script)[2], "INT.BIG  ROOM 2");
    owner.manager.Undo();
    EXPECT_EQ(Headings(script)[2], "INT. ROOM 2");

    // With the title off, Tab goes from heading to heading.
    pane->SetTitleShown(false);
    QApplication::processEvents();
    Click(4);
    QTest::mouseClick(Row(4)->GetHeadingField(), Qt::LeftButton, {}, QPoint(4, 5));
    QTest::keyClick(Row(4)->GetHeadingField(), Qt::Key_Tab);
    ASSERT_NE(Row(5), nullptr);
    EXPECT_TRUE(Row(5)->GetHeadingField()->hasFocus());
    QTest::keyClick(Row(5)->GetHeadingField(), Qt::Key_Backtab);
    EXPECT_TRUE(Row(4)->GetHeadingField()->hasFocus());
}

// A heading being edited is written back when the writer turns to another window, as when the
// field loses the focus inside its own.
TEST_F(OutlinePaneTest, AnEditEndsWhenItsWindowIsNoLongerActive)
{
    Open(script);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Click(2);
    SCOutlineSceneHeadingTextField* heading = Row(2)->GetHeadingField();
    QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(4, heading->height() / 2));
    ASSERT_TRUE(heading->hasFocus());
    heading->setCursorPosition(4);
    QTest::keyClicks(heading, QStringLiteral("big "));
    ASSERT_TRUE(pane->IsEditing());
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pane->IsEditing(); }, 3000));
    EXPECT_EQ(Headings(script)[2], "INT.BIG  ROOM 2");
}

// An unselected row's field takes no click (the grid selects the row); a pasted line break
// becomes a blank; a protected document's fields are read only and write nothing.
TEST_F(OutlinePaneTest, FieldsRefuseUnselectedRowsLineBreaksAndProtectedDocuments)
{
    Open(script);
    SCOutlineSceneHeadingTextField* heading = Row(1)->GetHeadingField();
    QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(4, heading->height() / 2));
    QApplication::processEvents();
    EXPECT_FALSE(heading->hasFocus());
    EXPECT_EQ(Selected(), (std::list<int>{1}));

    pane->EditSceneTitle(1, {0, 0});
    ASSERT_TRUE(Row(1)->GetTitleText()->hasFocus());
    pane->GetPaneEdit()->SetText("Two\nlines");
    EXPECT_EQ(script.GetScene(1).GetTitle(), "Two lines");
    pane->EndEditing();
    EXPECT_FALSE(pane->IsEditing());

    built->Text().SetReadOnly(true);
    ASSERT_TRUE(pane->IsReadOnly());
    pane->ReloadItems();
    ASSERT_NE(Row(1), nullptr);
    EXPECT_TRUE(Row(1)->GetHeadingField()->isReadOnly());
    EXPECT_TRUE(Row(1)->GetTitleText()->isReadOnly());
    Row(1)->GetHeadingField()->setText(QStringLiteral("EXT. GARDEN"));
    Row(1)->ChangeSceneHeading();
    EXPECT_EQ(Headings(script)[1], "INT. ROOM 1");
    built->Text().SetReadOnly(false);
}

// The Print road: the outline printer's print dialog comes up with the printing flag raised, and
// the flag is back afterwards.
TEST_F(OutlinePaneTest, PrintingRunsTheOutlinePrinterWithThePrintingFlagRaised)
{
    class FlagDialogs : public SVAnsweringPrintDialogs {
    public:
        std::unique_ptr<SVPrintDialog> CreatePrintDialog(SVDocument* document) override
        {
            flagWhileAsked = SVGraphics::GetPrintingFlag();
            return SVAnsweringPrintDialogs::CreatePrintDialog(document);
        }
        bool flagWhileAsked = false;
    };
    auto owned = std::make_unique<FlagDialogs>();
    FlagDialogs& dialogs = *owned;
    dialogs.confirm = false;
    SVCommonDialogFactory::GetInstance(std::move(owned));
    Open(script);
    const bool before = SVGraphics::GetPrintingFlag();
    Click(0);
    SVCommandUIObject sender;
    ASSERT_TRUE(grid->GetNextResponder()->PerformAction("printDocument", sender));
    EXPECT_TRUE(dialogs.flagWhileAsked);
    ASSERT_EQ(dialogs.pageCounts.size(), 1u);
    EXPECT_GT(dialogs.pageCounts.front(), 0);
    EXPECT_EQ(SVGraphics::GetPrintingFlag(), before);
    SVCommonDialogFactory::Reset();
}
