#include "ui/panes/CardPaneTestSupport.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingObserver.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"

#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <stdexcept>

namespace {

using IndexCardPaneTest = CardPaneFixture;

// Whether the picture has a pixel near the colour in the rectangle.
bool HasCardColour(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 30)
{
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < tolerance && std::abs(pixel.green() - colour.green()) < tolerance &&
                std::abs(pixel.blue() - colour.blue()) < tolerance)
                return true;
        }
    return false;
}

// The card's rectangle in the viewport's picture.
QRect CardArea(SCCollectionView& grid, int index)
{
    const KWGridRect rect = grid.GetGrid().RectForCellAtIndex(index);
    return QRect(static_cast<int>(rect.x), static_cast<int>(rect.y - grid.VisibleRect().y()),
                 static_cast<int>(rect.width), static_cast<int>(rect.height));
}

} // namespace

// Cards are as wide as the grid over the cards across and 0.6 as high as wide, after every
// resize; the cards show their heading, summary and colour where a person looks.
TEST_F(IndexCardPaneTest, CardsTakeTheirSizeFromTheGridAndShowTheirScene)
{
    Open(4);
    struct Case {
        int width;
        int across;
    };
    for (const Case& shape : {Case{1000, 4}, Case{700, 4}, Case{800, 1}, Case{900, 3}}) {
        Controller().ChangeCardsAcross(std::to_string(shape.across));
        window.resize(shape.width, 400);
        Settle();
        const double expected = grid->viewport()->width() / static_cast<double>(shape.across);
        EXPECT_DOUBLE_EQ(grid->GetGrid().GetCellWidth(), expected) << shape.width << " / " << shape.across;
        EXPECT_DOUBLE_EQ(grid->GetGrid().GetCellHeight(), expected * 0.6) << shape.width << " / " << shape.across;
        EXPECT_EQ(pane->GetCardSize().width, static_cast<int>(expected));
    }

    Controller().ChangeCardsAcross("4");
    window.resize(1000, 400);
    Settle();
    ASSERT_NE(Card(1), nullptr);
    EXPECT_EQ(Card(1)->GetHeadingField()->text(), QStringLiteral("INT. ROOM 1"));
    EXPECT_EQ(Card(1)->GetSummaryText(), "Summary 1");
    const QImage picture = grid->viewport()->grab().toImage();
    const QRect second = CardArea(*grid, 1);
    EXPECT_TRUE(HasCardColour(picture, second, QColor(255, 204, 204))) << "the card's colour";
    EXPECT_TRUE(HasCardColour(picture, second.adjusted(0, 0, 0, -second.height() / 2), QColor(255, 0, 0), 60))
        << "the red rule";
    EXPECT_TRUE(HasCardColour(picture, CardArea(*grid, 0), QColor(204, 255, 204))) << "the first card's colour";
    const QRect heading(Card(1)->GetHeadingField()->mapTo(grid->viewport(), QPoint(0, 0)),
                        Card(1)->GetHeadingField()->size());
    EXPECT_TRUE(HasCardColour(picture, heading, QColor(0, 0, 156), 70)) << "the heading's blue";
}

// Cards across 1 to 9 from the menu item's title: stored in the script text, laid out, the
// document modified; the item of the stored count is checked.
TEST_F(IndexCardPaneTest, CardsAcrossAreStoredInTheScriptTextAndMarkTheDocument)
{
    Open(2);
    for (int across = 1; across <= 9; ++across) {
        Controller().ChangeCardsAcross(std::to_string(across));
        Settle();
        EXPECT_EQ(built->Text().GetCardSettings().cardsAcross, across);
        EXPECT_EQ(pane->GetCardsAcross(), across);
        EXPECT_EQ(grid->GetGrid().GetNumberOfColumns(), static_cast<std::uint64_t>(across));
        EXPECT_TRUE(pane->IsModified());
    }
    std::shared_ptr<SVRecordingCommandUIObject> three;
    std::shared_ptr<SVRecordingCommandUIObject> nine;
    SVCommandUIObject threeItem = SVRecordingCommandUIObject::Make(17041, three);
    SVCommandUIObject nineItem = SVRecordingCommandUIObject::Make(17041, nine);
    three->title = "3";
    nine->title = "9";
    Controller().UpdateCommand(threeItem);
    Controller().UpdateCommand(nineItem);
    EXPECT_EQ(three->enabled, true);
    EXPECT_EQ(three->checked, false);
    EXPECT_EQ(nine->checked, true);
}

// A heading typed in lower case shows capitals at once with the caret where it was; Return
// writes it back as one undo step; an unchanged heading and a protected document write nothing;
// a line break set from outside becomes a blank.
TEST_F(IndexCardPaneTest, HeadingsAreTypedInCapitalsAndWrittenBackOnlyWhenChanged)
{
    Open(4);
    SCIndexSceneHeadingTextField* heading = EditHeading(2);
    ASSERT_TRUE(heading->hasFocus());
    EXPECT_EQ(pane->GetEditingFieldKind(), 0);
    heading->setCursorPosition(4);
    QTest::keyClicks(heading, QStringLiteral("big "));
    EXPECT_EQ(heading->text(), QStringLiteral("INT.BIG  ROOM 2"));
    EXPECT_EQ(heading->cursorPosition(), 8);
    QTest::keyClick(heading, Qt::Key_Return);
    EXPECT_EQ(Headings(script)[2], "INT.BIG  ROOM 2");
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);

    // The same text again: nothing written.
    heading = EditHeading(2);
    QTest::keyClick(heading, Qt::Key_Return);
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    owner.manager.Undo();
    EXPECT_EQ(Headings(script)[2], "INT. ROOM 2");

    pane->EditSceneHeading(3, {0, 0});
    pane->GetPaneEdit()->SetText("ext. yard\nnight");
    EXPECT_EQ(Headings(script)[3], "EXT. YARD NIGHT");
    EXPECT_EQ(script.GetSceneCount(), 12) << "no paragraph split off";
}

// A protected document's cards take no typing, and their write-backs refuse.
TEST_F(IndexCardPaneTest, AProtectedDocumentsCardsAreReadOnly)
{
    built->Text().SetReadOnly(true);
    Open(4);
    Click(1);
    ASSERT_NE(Card(1), nullptr);
    EXPECT_TRUE(Card(1)->GetHeadingField()->isReadOnly());
    EXPECT_FALSE(Card(1)->IsSummaryEditable());
    Card(1)->GetHeadingField()->setText(QStringLiteral("EXT. GARDEN"));
    Card(1)->ChangeSceneHeading();
    Card(1)->SetSummaryText("Changed");
    Card(1)->CommitSummary();
    EXPECT_EQ(Headings(script)[1], "INT. ROOM 1");
    EXPECT_EQ(script.GetScene(1).GetSummaryText(), "Summary 1");
    EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
    built->Text().SetReadOnly(false);
}

// A summary typed on a selected card is written back when its edit ends, as one step; an
// unselected card's summary takes no focus; an unchanged summary writes nothing.
TEST_F(IndexCardPaneTest, SummariesAreEditedOnSelectedCardsAsOneStepEach)
{
    Open(4);
    ASSERT_NE(Card(1), nullptr);
    Card(1)->GetSummaryView()->setFocus();
    Settle();
    EXPECT_FALSE(Card(1)->GetSummaryView()->hasFocus()) << "card 1 is not selected";

    Click(1);
    SCIndexSummaryTextView* summary = Card(1)->GetSummaryView();
    summary->setFocus();
    Settle();
    ASSERT_TRUE(summary->hasFocus());
    EXPECT_EQ(pane->GetEditingFieldKind(), 1);
    summary->galleyTextEdit()->SelectRange(SVRangeSpec(9, 9), false);
    SVRecordingObserver::Log notices;
    SVRecordingObserver modified("modified", &notices);
    SVNotificationCenter::GetInstance().AddObserver(&modified, "Doc Modified");
    QTest::keyClicks(summary, QStringLiteral(" and more"));
    SVNotificationCenter::GetInstance().RemoveObserver(&modified, std::string());
    EXPECT_FALSE(notices.empty()) << "typing marks the document modified";
    grid->setFocus();
    Settle();
    EXPECT_EQ(script.GetScene(1).GetSummaryText(), "Summary 1 and more");
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    EXPECT_EQ(pane->GetEditingFieldKind(), 2);

    summary = Card(1)->GetSummaryView();
    summary->setFocus();
    Settle();
    grid->setFocus();
    Settle();
    EXPECT_EQ(owner.manager.GetUndoCount(), 1u) << "nothing changed, nothing written";
    owner.manager.Undo();
    EXPECT_EQ(script.GetScene(1).GetSummaryText(), "Summary 1");
}

// Tab walks heading, summary, next card's heading (selecting it); Shift+Tab from a heading goes to
// the previous card's summary. In script mode Tab goes from heading to heading.
TEST_F(IndexCardPaneTest, TabWalksTheFieldsOfTheCards)
{
    Open(4);
    SCIndexSceneHeadingTextField* heading = EditHeading(0);
    ASSERT_TRUE(heading->hasFocus());
    QTest::keyClick(heading, Qt::Key_Tab);
    Settle();
    ASSERT_TRUE(Card(0)->GetSummaryView()->hasFocus());
    QTest::keyClick(Card(0)->GetSummaryView(), Qt::Key_Tab);
    Settle();
    ASSERT_NE(Card(1), nullptr);
    EXPECT_TRUE(Card(1)->GetHeadingField()->hasFocus());
    EXPECT_EQ(Selected(), (std::list<int>{1}));

    heading = EditHeading(3);
    ASSERT_TRUE(heading->hasFocus());
    QTest::keyClick(heading, Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(Card(2)->GetSummaryView()->hasFocus());
    EXPECT_EQ(Selected(), (std::list<int>{2}));
    QTest::keyClick(Card(2)->GetSummaryView(), Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(Card(2)->GetHeadingField()->hasFocus());

    grid->setFocus();
    pane->SetDisplayMode(1);
    Settle();
    heading = EditHeading(5);
    ASSERT_TRUE(heading->hasFocus());
    QTest::keyClick(heading, Qt::Key_Tab);
    Settle();
    ASSERT_NE(Card(6), nullptr);
    EXPECT_TRUE(Card(6)->GetHeadingField()->hasFocus());
    QTest::keyClick(Card(6)->GetHeadingField(), Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(Card(5)->GetHeadingField()->hasFocus()) << "script mode: the previous heading";
}

// The context menu offers the pane's entries; with nothing selected the colours and Send to
// Script are disabled. While the menu is up the card's fields take no typing, and after it
// they do again.
TEST_F(IndexCardPaneTest, TheContextMenuActsOnTheCards)
{
    Open(4);
    SVPickingContextMenus menus;
    pane->UnselectAllScenes();
    Controller().HandleContextMenu(*grid, grid->viewport()->mapTo(&window, CardPoint(2, 0.5, 0.7)));
    ASSERT_EQ(menus.menusShown, 1);
    const std::vector<std::string> titles = menus.Titles();
    ASSERT_FALSE(titles.empty());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "(Send to Script  )"), titles.end());
    for (const SVContextMenuItem::Ptr& item : menus.shown) {
        if (!item->HasChildren())
            continue;
        for (const SVContextMenuItem::Ptr& child : item->GetChildren())
            EXPECT_FALSE(child->IsEnabled()) << child->GetTitle().GetText();
    }

    Click(2);
    ASSERT_TRUE(Card(2)->IsHeadingEditable());
    ASSERT_TRUE(Card(2)->IsSummaryEditable());
    Controller().HandleContextMenu(*grid, grid->viewport()->mapTo(&window, CardPoint(2, 0.5, 0.7)));
    EXPECT_TRUE(Card(2)->IsHeadingEditable());
    EXPECT_TRUE(Card(2)->IsSummaryEditable());
    EXPECT_NE(std::find(menus.Titles().begin(), menus.Titles().end(), "Send to Script  "), menus.Titles().end());
}

// In script mode a card shows its scene's text without the heading, read only; outline and
// summary paragraphs only while hidden text shows.
TEST_F(IndexCardPaneTest, ScriptModeShowsTheScenesTextWithoutHiddenParagraphs)
{
    // (An outline paragraph would end the scene; a summary paragraph lies inside it.)
    ScriptPtr outlined = MakeScript({{"SH", "INT. HALL"}, {"A", "He waits."}, {"SU", "A summary line"},
                                     {"C", "Bob"}, {"D", "Hello."}});
    outlined->Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
    outlined->Script().ForceBuildSceneList();
    const std::string hidden = SCIndexCardCellView::ScriptTextOf(outlined->Script().GetScene(0));
    EXPECT_EQ(hidden, "He waits.\n\nBOB\n\nHello.\n\n");
    outlined->Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    outlined->Script().ForceBuildSceneList();
    EXPECT_EQ(SCIndexCardCellView::ScriptTextOf(outlined->Script().GetScene(0)),
              "He waits.\n\nA summary line\n\nBOB\n\nHello.\n\n");

    Open(4);
    pane->SetDisplayMode(1);
    Settle();
    ASSERT_NE(Card(0), nullptr);
    SCIndexCardCellView& card = *Card(0);
    EXPECT_TRUE(card.GetScriptView()->isVisible());
    EXPECT_FALSE(card.GetSummaryView()->isVisible());
    EXPECT_TRUE(card.GetScriptView()->isReadOnly());
    EXPECT_EQ(card.GetScriptView()->toPlainText(), QStringLiteral("Action 0.\n\n"));
    // A click on the body selects the card through the grid.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CardPoint(0, 0.5, 0.7));
    Settle();
    EXPECT_EQ(Selected(), (std::list<int>{0}));
    EXPECT_FALSE(card.GetSummaryView()->hasFocus());
}

// A card too small for a body shows none; too small for its top row, it hides that too.
TEST_F(IndexCardPaneTest, ASmallCardDropsItsBodyThenItsTopRow)
{
    Open(4);
    ASSERT_NE(Card(0), nullptr);
    SCIndexCardCellView& card = *Card(0);
    const int row = card.GetHeadingField()->height();
    card.resize(200, SCIndexCardCellView::kTopMargin + row + 6 + 10 + 9);
    EXPECT_EQ(card.GetBody(), nullptr);
    EXPECT_TRUE(card.GetHeadingField()->isVisibleTo(&card));
    card.resize(200, SCIndexCardCellView::kTopMargin + row - 2);
    EXPECT_FALSE(card.GetHeadingField()->isVisibleTo(&card));
    card.resize(200, 150);
    EXPECT_NE(card.GetBody(), nullptr);
    EXPECT_TRUE(card.GetHeadingField()->isVisibleTo(&card));
}

// The point of visible empty space: below the last card while the rows are lower than the view,
// right of the last card of a partial last row, and none with a full last row; also when the
// last card is scrolled out of view.
TEST_F(IndexCardPaneTest, ThePointOfEmptySpaceFollowsTheLastCard)
{
    Open(4);
    window.resize(1000, 200);
    Settle();
    const auto inWindow = [this](double x, double y) {
        const QPoint point = grid->viewport()->mapTo(&window, QPoint(static_cast<int>(x), static_cast<int>(y - grid->VisibleRect().y())));
        return SVGenericPoint<int>(point.x(), point.y());
    };
    struct Case {
        int across;
        bool throws;
        bool below;
    };
    for (const Case& shape : {Case{9, false, true}, Case{4, true, false}, Case{5, false, false}}) {
        Controller().ChangeCardsAcross(std::to_string(shape.across));
        grid->verticalScrollBar()->setValue(0);
        Settle();
        const KWGridRect last = grid->GetGrid().RectForCellAtIndex(11);
        if (shape.throws) {
            EXPECT_THROW((void)pane->GetEndPoint(), std::invalid_argument) << shape.across;
            continue;
        }
        const SVGenericPoint<int> expected = shape.below ? inWindow(last.x + last.width * 0.5, last.y + last.height + 5)
                                                         : inWindow(last.x + last.width + 5, last.y + last.height * 0.5);
        const SVGenericPoint<int> point = pane->GetEndPoint();
        EXPECT_EQ(point.x, expected.x) << shape.across;
        EXPECT_EQ(point.y, expected.y) << shape.across;
    }
    EXPECT_EQ(Card(11), nullptr) << "the last card is out of view, and the point still lies beside it";
}

// The wheel over a card that is not being edited scrolls the grid.
TEST_F(IndexCardPaneTest, TheWheelOverACardScrollsTheGrid)
{
    Open(4);
    window.resize(1000, 300);
    Settle();
    Click(1);
    QWidget* summary = Card(1)->GetSummaryView();
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    grid->verticalScrollBar()->setValue(0);
    const QPoint at(summary->width() / 2, summary->height() / 2);
    QWheelEvent wheel(at, summary->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(summary, &wheel);
    Settle();
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
}
