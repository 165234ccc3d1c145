#include "ui/panes/SceneWindowTestSupport.h"

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/print/SVPrintFactory.h"
#include "core/text/colors/SVNamedColor.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/SCPrintDialogAnswers.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "platform/print/SCPrintFactory.h"
#include "support/SVPdfPageTexts.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/panes/cards/SCIndexCardCellView.h"
#include "ui/panes/cards/SCIndexCardFields.h"
#include "ui/panes/cards/SCIndexCardPane.h"
#include "ui/panes/cards/SCIndexCardPaneViewController.h"
#include "ui/panes/cards/SCPrintCardsDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QMenu>

#include <poppler/cpp/poppler-page-renderer.h>

#include <memory>

namespace {

// The menu bar's item of the sub-menu with that title.
QAction* ItemOf(QMenuBar* bar, int menu, const QString& title)
{
    QMenu* found = sv::ui::menus::FindMenu(bar, menu);
    if (!found)
        return nullptr;
    for (QAction* action : found->actions())
        if (action->text() == title)
            return action;
    return nullptr;
}

// The cards on each page of the PDF file as poppler draws it at 72 dots per inch: the long runs
// of the cards' colour down the middle of the page (a card's body; its top row is short).
std::vector<int> CardsPerPage(const std::string& path, const QColor& colour)
{
    std::vector<int> counts;
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf)
        return counts;
    poppler::page_renderer renderer;
    for (int i = 0; i < pdf->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(pdf->create_page(i));
        const poppler::image drawn = renderer.render_page(page.get(), 72, 72);
        const QImage image(reinterpret_cast<const uchar*>(drawn.const_data()), drawn.width(), drawn.height(),
                           drawn.bytes_per_row(), QImage::Format_ARGB32);
        int cards = 0;
        int run = 0;
        for (int y = 0; y <= image.height(); ++y) {
            const QColor pixel = y < image.height() ? image.pixelColor(image.width() / 2, y) : QColor(Qt::white);
            const bool inside = std::abs(pixel.red() - colour.red()) < 12 && std::abs(pixel.green() - colour.green()) < 12 &&
                                std::abs(pixel.blue() - colour.blue()) < 12;
            if (inside) {
                ++run;
                continue;
            }
            cards += run > 80 ? 1 : 0;
            run = 0;
        }
        counts.push_back(cards);
    }
    return counts;
}

} // namespace

// A split script window's second panel shows the index cards of a twelve-scene script: the cards
// are on screen in their colours, a heading and a summary are edited on their cards, the View
// menu's cards across lays them out three across, and File > Print from the cards prints three
// cards to a page through the print-cards sheet and the print dialog into a PDF file.
TEST_F(SceneViewWindowTest, TheSecondPanelShowsTheIndexCardsAndPrintsThem)
{
    SCNSDocument* document = OpenScenes("cards.svx");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SVScript* script = window->GetSPDocument()->GetScript();
    ASSERT_EQ(script->GetSceneCount(), 12);
    for (int i = 0; i < 12; ++i) {
        script->GetScene(i).SetSummary("Summary " + std::to_string(i));
        script->GetScene(i).SetColor(SVNamedColor(SVColor(0xFFFF, 0xCCCC, 0xCCCC), ""));
    }
    SCSplitView& split = *window->GetMacSplitView();
    split.PerformCommand(50305); // side by side
    Settle();
    split.SetActivePanel(split.GetSecondPanel());
    Settle();
    QMenuBar* bar = qobject_cast<QMainWindow*>(window->GetMainWindow())->menuBar();
    SCCommandRoad* menus = sv::ui::menus::GetMenuBarRoad(bar);
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->ValidateCommandWithID(7103));
    ASSERT_TRUE(menus->PerformCommandWithID(7103)); // View > Index Cards: Summaries
    Settle();
    auto* view = dynamic_cast<SCSceneView*>(split.GetSecondPanel());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPanelType(), SVView::kCardsPanel);
    auto* pane = dynamic_cast<SCIndexCardPane*>(view->GetScenePane());
    ASSERT_NE(pane, nullptr);
    auto& cards = static_cast<SCIndexCardPaneViewController&>(*pane->GetController());
    SCCollectionView* grid = view->GetController().GetCollectionView();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->GetGrid().GetNumberOfCells(), 12);

    QWidget* main = window->GetMainWindow();
    const QRect panel(grid->mapTo(main, QPoint(0, 0)), grid->size());
    QImage picture = main->grab().toImage();
    EXPECT_TRUE(HasHeadingBlue(picture, panel));
    bool pink = false;
    for (int y = panel.top(); y < panel.bottom() && !pink; y += 3)
        for (int x = panel.left(); x < panel.right() && !pink; x += 3)
            pink = picture.pixelColor(x, y) == QColor(255, 204, 204);
    EXPECT_TRUE(pink) << "the cards' colour";

    // A heading typed in lower case, a summary typed on its card.
    const auto cardPoint = [grid](int index, double down) {
        const KWGridRect rect = grid->GetGrid().RectForCellAtIndex(index);
        return QPoint(static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + rect.height * down - grid->VisibleRect().y()));
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cardPoint(1, 0.1));
    SCIndexCardCellView* card = cards.CardAtIndex(1);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->GetHeadingField(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(card->GetHeadingField()->hasFocus());
    card->GetHeadingField()->selectAll();
    QTest::keyClicks(card->GetHeadingField(), QStringLiteral("ext. yard"));
    EXPECT_EQ(card->GetHeadingField()->text(), QStringLiteral("EXT. YARD"));
    QTest::keyClick(card->GetHeadingField(), Qt::Key_Tab);
    Settle();
    card = cards.CardAtIndex(1);
    ASSERT_TRUE(card->GetSummaryView()->hasFocus());
    card->GetSummaryView()->galleyTextEdit()->SelectRange(SVRangeSpec(0, 9), false);
    QTest::keyClicks(card->GetSummaryView(), QStringLiteral("They meet"));
    grid->setFocus();
    Settle();
    EXPECT_EQ(Headings(*script)[1], "EXT. YARD");
    EXPECT_EQ(script->GetScene(1).GetSummaryText(), "They meet");

    // View > Index Cards > Cards Across > 3.
    QAction* three = ItemOf(bar, sv::ui::menus::kCardsAcrossMenu, QStringLiteral("3"));
    ASSERT_NE(three, nullptr);
    grid->setFocus();
    Settle();
    three->trigger();
    Settle();
    EXPECT_EQ(script->GetText()->GetCardSettings().cardsAcross, 3);
    EXPECT_EQ(grid->GetGrid().GetNumberOfColumns(), 3u);
    EXPECT_DOUBLE_EQ(grid->GetGrid().GetCellWidth(), grid->viewport()->width() / 3.0);

    // File > Print: the sheet, three per sheet, then the print dialog to a PDF file.
    SVPrintFactory::GetInstance(std::make_unique<SCPrintFactory>());
    SVCommonDialogFactory::GetInstance(std::make_unique<SCCommonDialogFactory>(nullptr));
    const std::string path = home.Path("cards.pdf");
    SCScopedPresenter presenter;
    presenter.Then([](QDialog& dialog) {
        auto* sheet = dynamic_cast<SCPrintCardsDialog*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        QAbstractButton* threePerSheet = sheet->GetLayoutChoice()->button(1);
        QTest::mouseClick(threePerSheet, Qt::LeftButton, {}, QPoint(8, threePerSheet->height() / 2));
        ASSERT_TRUE(sheet->IsThreeCardLayout());
        QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    presenter.Then(sv::test::PrintToFile(QString::fromStdString(path)));
    grid->setFocus();
    Settle();
    ASSERT_TRUE(menus->PerformCommandWithID(9));
    Settle();
    EXPECT_EQ(presenter->answers.size(), 0u);
    const std::vector<std::string> pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NE(pages[0].find("Page 1"), std::string::npos) << "the page header";
    EXPECT_EQ(CardsPerPage(path, QColor(255, 204, 204)), (std::vector<int>{3, 3, 3, 3}));
    SVCommonDialogFactory::Reset();
    SVPrintFactory::Reset();
}
