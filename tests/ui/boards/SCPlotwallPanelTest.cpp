#include "ui/boards/BoardWindowTestSupport.h"

#include "core/files/SVFileSpec.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "model/exchange/SVPWToPDFExportObject.h"
#include "platform/graphics/SCPdfTools.h"
#include "ui/boards/SCBoardPdfWriter.h"
#include "ui/boards/SCPlotwallPane.h"

#include "core/kernel/SVException.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using PlotwallPanelTest = BoardWindowTest;

// The Plotwall opens beside the script in the second panel: its beats are drawn, its pane is the
// Plotwall's over the script, a click selects a beat, and the board's menu rows reach the board
// through the panel's controller while the script's rows stop there.
TEST_F(PlotwallPanelTest, ThePlotwallOpensBesideTheScriptAndTakesTheBoardsCommands)
{
    SCNSDocument* document = OpenBoards("panel.svx");
    ASSERT_NE(document, nullptr);
    const std::shared_ptr<SVBeatDisplayBoard> plotwall = PlotwallOf(document);
    ASSERT_NE(plotwall, nullptr);
    for (const char* title : kTitles)
        ASSERT_FALSE(FindBeat(*plotwall, title).is_nil()) << title;
    SCPlotwallModel* panel = OpenPlotwallPanel(document);
    ASSERT_NE(panel, nullptr);
    SCSplitView& split = *SPWindowOf(document)->GetMacSplitView();
    EXPECT_EQ(split.GetFirstPanel()->GetPanelType(), SVView::kScriptPanel);
    EXPECT_EQ(panel->GetPanelType(), SVView::kPlotwallPanel);
    ASSERT_NE(panel->GetPane(), nullptr);
    EXPECT_EQ(panel->GetPane()->GetPaneKind(), SVDisplayPane::Kind::kPlotwall);
    EXPECT_EQ(panel->GetPlotwallPane()->GetPlotwallScript(), ScriptOf(document));
    SCPlotwallView* view = panel->GetController().GetPlotwallView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->board(), plotwall);
    EXPECT_TRUE(panel->IsFocused());
    QWidget* first = dynamic_cast<SCView*>(split.GetFirstPanel())->GetWidget();
    EXPECT_LT(first->mapToGlobal(QPoint(0, 0)).x(), view->mapToGlobal(QPoint(0, 0)).x());

    // The beats hold ink where the view shows them.
    const QImage picture = view->viewport()->grab().toImage();
    const QRectF beat = view->toViewportRect(BeatRect(0));
    EXPECT_TRUE(HasInk(picture, beat.toRect().adjusted(4, 4, -4, -4)));

    const QPointF inside = view->toViewportPoint({BeatRect(5).x + 30, BeatRect(5).y + 50});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inside.toPoint());
    ASSERT_EQ(plotwall->GetSelectedItemIDs(true).size(), 1U);
    const SVUUID picked = plotwall->GetSelectedItemIDs(true).front();
    EXPECT_EQ(plotwall->FindListItem(picked)->FindAttribute(sv::attributes::Title)->GetValue(), std::string(kTitles[5]));

    SCCommandRoad* menus = MenusOf(document);
    ASSERT_NE(menus, nullptr);
    // A new beat from the menu, Snap to Grid checked as the board has it, a zoom level.
    const std::size_t count = plotwall->GetItemIDs().size();
    ASSERT_TRUE(menus->ValidateCommandWithID(2800));
    ASSERT_TRUE(menus->PerformCommandWithID(2800));
    EXPECT_EQ(plotwall->GetItemIDs().size(), count + 1);
    EXPECT_TRUE(menus->ValidateCommandWithID(2855));
    ASSERT_TRUE(menus->PerformCommandWithID(13123)); // 50 %
    EXPECT_EQ(plotwall->GetZoomLevel(), 50.0);
    // The script's own rows stop at the panel, disabled; the panel rows go to the split view.
    for (const int id : {9, 1205, 1301, 1306, 90127})
        EXPECT_FALSE(menus->ValidateCommandWithID(id)) << id;
    EXPECT_TRUE(menus->ValidateCommandWithID(7102));
    EXPECT_TRUE(menus->PerformCommandWithID(7102));
    Settle();
    EXPECT_EQ(split.GetSecondPanel()->GetPanelType(), SVView::kScriptPanel);
}

// The status bar shows the Plotwall's zoom: the listed level selected, a level between them as
// one temporary entry that goes again, the slider from 5 to 300 setting the level.
TEST_F(PlotwallPanelTest, TheZoomPlacardAndSliderFollowTheBoard)
{
    SCNSDocument* document = OpenBoards("zoom.svx");
    SCPlotwallModel* panel = OpenPlotwallPanel(document);
    ASSERT_NE(panel, nullptr);
    SCScriptWindowController* window = ControllerOf(document);
    window->UpdateStatusBar();
    QComboBox* popUp = window->GetZoomPopup();
    QSlider* slider = window->GetZoomSlider();
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(slider, nullptr);
    const std::shared_ptr<SVBeatDisplayBoard> plotwall = PlotwallOf(document);
    EXPECT_EQ(popUp->count(), 9);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("%1%").arg(static_cast<int>(plotwall->GetZoomLevel())));
    EXPECT_EQ(slider->minimum(), 5);
    EXPECT_EQ(slider->maximum(), 300);
    slider->setValue(110);
    EXPECT_EQ(plotwall->GetZoomLevel(), 110.0);
    EXPECT_EQ(popUp->count(), 10);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("110%"));
    popUp->setCurrentIndex(4);
    Q_EMIT popUp->activated(4); // 100 %
    EXPECT_EQ(plotwall->GetZoomLevel(), 100.0);
    EXPECT_EQ(popUp->count(), 9);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(slider->value(), 100);
    EXPECT_FALSE(window->GetPageButton()->isEnabled());
    EXPECT_TRUE(window->GetPageButton()->text().isEmpty());
}

// A link marker's double click asks the boards to show its beats: the Plotwall selects the first
// and scrolls it into view.
TEST_F(PlotwallPanelTest, ShowBoardItemScrollsThePlotwallToTheBeat)
{
    SCNSDocument* document = OpenBoards("show.svx");
    SCPlotwallModel* panel = OpenPlotwallPanel(document);
    ASSERT_NE(panel, nullptr);
    SCPlotwallView* view = panel->GetController().GetPlotwallView();
    const std::shared_ptr<SVBeatDisplayBoard> plotwall = PlotwallOf(document);
    // A beat far from what the view shows.
    const SVGenericRect<int> far{9000, 6000, 240, 100};
    const SVUUID id = plotwall->CreateItemInRect(far, SVItemType::Beat, SVUUID::Generate());
    plotwall->UnSelectAll();
    Settle();
    ASSERT_FALSE(view->viewport()->rect().intersects(view->toViewportRect(far).toRect()));
    SVScript* script = ScriptOf(document);
    const SVUpdateBoardShowBoardItem message({id}, nullptr, script->GetText());
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, script->GetOwnerSubject()));
    Settle();
    EXPECT_TRUE(view->viewport()->rect().contains(view->toViewportRect(far).center().toPoint()));
    ASSERT_EQ(plotwall->GetSelectedItemIDs(true).size(), 1U);
    EXPECT_EQ(plotwall->GetSelectedItemIDs(true).front(), id);
}

// File > Export Plotwall as PDF by its id writes the Plotwall: each beat's title inside its
// rectangle on the page; the board's own export writes the same words. A script without a
// Plotwall has the row off and writes nothing.
TEST_F(PlotwallPanelTest, ExportPlotwallAsPdfWritesTheBeatsAtTheirRectangles)
{
    SCNSDocument* document = OpenBoards("export.svx");
    ASSERT_NE(document, nullptr);
    SCCommandRoad* menus = MenusOf(document);
    ASSERT_NE(menus, nullptr);
    const std::shared_ptr<SVBeatDisplayBoard> plotwall = PlotwallOf(document);
    savePanelAnswer = home.Path("wall.pdf");
    ASSERT_TRUE(menus->ValidateCommandWithID(1007));
    ASSERT_TRUE(menus->PerformCommandWithID(1007));
    ASSERT_TRUE(std::filesystem::exists(savePanelAnswer));
    EXPECT_EQ(dynamic_cast<SVSPDocument*>(document->GetSCDocument()->GetDocument())->GetExportCommand(), 0);
    const SVGenericRect<int> page = SCBoardPdfWriter::PageRect(*plotwall);
    const std::vector<sv::test::PdfWord> words = sv::test::PdfWords(savePanelAnswer);
    for (int n = 0; n < static_cast<int>(kTitles.size()); ++n) {
        const SVGenericRect<int> rect = BeatRect(n);
        const auto found = std::find_if(words.begin(), words.end(), [&](const sv::test::PdfWord& word) {
            return word.text == QString::fromLatin1(kTitles[n]);
        });
        ASSERT_NE(found, words.end()) << kTitles[n];
        EXPECT_GE(found->xMin, rect.x - page.x - 1) << kTitles[n];
        EXPECT_LE(found->xMax, rect.Right() - page.x + 1) << kTitles[n];
        EXPECT_GE(found->yMin, rect.y - page.y - 1) << kTitles[n];
        EXPECT_LE(found->yMax, rect.Bottom() - page.y + 1) << kTitles[n];
    }

    // The board's export, through the view of the panel that shows it, writes the same words.
    ASSERT_NE(OpenPlotwallPanel(document), nullptr);
    const std::string exported = home.Path("board.pdf");
    SVPWToPDFExportObject().Write(*document->GetSCDocument()->GetDocument(), SVFileSpec(exported), true);
    std::vector<QString> texts;
    std::vector<QString> again;
    for (const auto& word : words)
        texts.push_back(word.text);
    for (const auto& word : sv::test::PdfWords(exported))
        again.push_back(word.text);
    EXPECT_EQ(again, texts);

    // Without a Plotwall: the row is off, and neither road writes a file.
    SCNSDocument* bare = nullptr;
    {
        SVScriptBoardKinds::Unregister(1);
        bare = controller->OpenDocumentWithContentsOfURL(Write("bare.svx", ScenesXML(3)), true);
        SVBeatDisplayBoard::RegisterBoardKind();
    }
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(PlotwallOf(bare), nullptr);
    QWidget* shown = SPWindowOf(bare)->GetMainWindow();
    shown->show();
    shown->activateWindow();
    (void)QTest::qWaitForWindowActive(shown);
    Settle();
    savePanelAnswer = home.Path("none.pdf");
    EXPECT_FALSE(MenusOf(bare)->ValidateCommandWithID(1007));
    EXPECT_FALSE(MenusOf(bare)->PerformCommandWithID(1007));
    EXPECT_THROW(SVPWToPDFExportObject().Write(*bare->GetSCDocument()->GetDocument(), SVFileSpec(savePanelAnswer), true),
                 SVException);
    EXPECT_FALSE(std::filesystem::exists(savePanelAnswer));
}

} // namespace
