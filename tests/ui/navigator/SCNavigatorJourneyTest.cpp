#include "ui/navigator/NavigatorScriptWindow.h"
#include "ui/navigator/NavigatorWindowFixture.h"

#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"
#include "platform/views/SCTabControl.h"
#include "support/SVQtTry.h"
#include "ui/navigator/SCTabSearchField.h"
#include "ui/navigator/panels/SCNavAuxPaneRegistry.h"
#include "ui/navigator/panels/SCNavDynamicPanel.h"
#include "ui/navigator/panes/SCNavCharactersController.h"
#include "ui/navigator/panels/SCNavigatorViewController.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using navigatortest::ScriptWindow;
using Strings = std::vector<std::string>;

// A script of one scene.
std::string OneScene()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading"><Text>EXT. ROOF - NIGHT</Text></Paragraph>
    <Paragraph Type="Character"><Text>CARA</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Stars.</Text></Paragraph>
  </Content>
</Scrivora>
)";
}

// The whole navigator as the writer meets it: the program's window and content over two script
// documents, opened from a script window's View menu.
class SCNavigatorJourneyTest : public NavigatorWindowFixture {
protected:
    SCNavigatorJourneyTest() { SCCustomNavWindow::Install(&SCNavigatorViewController::MakeForWindow); }
    ~SCNavigatorJourneyTest() override { sv::navigator::v2::GetSharedNavigator().SetFilter(std::string()); }

    static SCNavigatorViewController& Content()
    {
        return *dynamic_cast<SCNavigatorViewController*>(Controller()->GetContent());
    }
    static SCTabControl& Tabs() { return Content().GetTabControl(); }
    static Strings TabTitles()
    {
        Strings titles;
        for (int index = 0; index < Tabs().count(); ++index)
            titles.push_back(Tabs().FullTitle(index));
        return titles;
    }
    static std::string CurrentKind()
    {
        const SVDynamicTable* table = Content().DynamicTable();
        return table ? table->GetKind() : std::string();
    }
    static int RowsShown() { return Content().DynamicTable()->GetRowCountShown(); }
    static void AddFromMenu(int tag)
    {
        for (QAction* action : Content().GetAddTabMenu().actions())
            if (action->data().toInt() == tag) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no add item " << tag;
    }
    static void TypeTitle(const QString& title)
    {
        QLineEdit* editor = Tabs().GetTitleEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, title);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Brings the document to the front, its pane active.
    void SwitchTo(ScriptWindow& document)
    {
        display->frontDocument = &document.document.Document();
        display->frontScript = &document.Script();
        display->activePane = document.pane.get();
        SVNotificationCenter::GetInstance().PostNotification("Active Document Changed", nullptr);
    }
    // Whether the window shows anything but its background inside the rectangle of the view.
    static bool ShowsInk(const QWidget& view, const QRect& rect)
    {
        SCNavigatorWindowController& window = *Controller();
        const QImage shown = window.grab().toImage();
        const QRect area(view.mapTo(&window, rect.topLeft()), rect.size());
        std::set<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                colours.insert(shown.pixel(x, y));
        return colours.size() > 2;
    }
};

TEST_F(SCNavigatorJourneyTest, ATabAddedRenamedAndFilteredFollowsTheFrontScriptAndSurvivesARestart)
{
    ScriptWindow first(navigatortest::ThreeScenes());
    ScriptWindow second(OneScene());
    SwitchTo(first);
    NavigatorScriptWindow script;
    ASSERT_TRUE(script.Choose(script.ShowNavigatorItem()));
    SCNavigatorWindowController* palette = Controller();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_EQ(TabTitles(), Strings{"Script"});
    EXPECT_EQ(CurrentKind(), "Sc");
    EXPECT_EQ(RowsShown(), 3) << "the front script's scenes";
    EXPECT_EQ(palette->GetTablePane(), Content().CurrentPanel()->GetView());

    // A characters tab, named in place.
    AddFromMenu(3);
    TypeTitle(QStringLiteral("Cast"));
    EXPECT_EQ(TabTitles(), (Strings{"Script", "Cast"}));
    ASSERT_EQ(CurrentKind(), "Char");
    ASSERT_EQ(RowsShown(), 2) << "ANNA and BOB";

    // Filtered through the tab's own filter field: one row left, and only that row is drawn.
    QTest::mouseClick(palette->GetOutlets().tabFilterButton, Qt::LeftButton);
    SCTabSearchField& tabFilter = *palette->GetOutlets().tabSearchField;
    QTRY_VERIFY(tabFilter.isVisible());
    QTest::mouseClick(&tabFilter, Qt::LeftButton);
    QTest::keyClicks(&tabFilter, QStringLiteral("bo"));
    ASSERT_EQ(RowsShown(), 1);
    EXPECT_EQ(Content().DynamicTable()->GetRowRef(0).GetCellText(SVCharactersDynamicTableDelegate::kCharacter).GetText(),
              "BOB");
    SCDynamicTableView& view = Content().CurrentPanel()->GetTableView();
    const QRect firstRow = view.visualRect(view.model()->index(0, 0));
    ASSERT_FALSE(firstRow.isEmpty());
    QWidget& rows = *view.viewport();
    QTRY_VERIFY(ShowsInk(rows, firstRow));
    EXPECT_FALSE(ShowsInk(rows, firstRow.translated(0, 2 * firstRow.height()))) << "no second row";

    // The other script shows its own tabs; coming back brings the first script's again.
    SwitchTo(second);
    EXPECT_EQ(TabTitles(), Strings{"Script"});
    EXPECT_EQ(RowsShown(), 1) << "the other script's one scene";
    SwitchTo(first);
    EXPECT_EQ(TabTitles(), (Strings{"Script", "Cast"}));
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(CurrentKind(), "Char");
    EXPECT_EQ(RowsShown(), 1) << "the tab keeps its filter";

    // The program quits with the palette open and starts again.
    const QRect frame(70, 50, 400, 500);
    palette->setGeometry(frame);
    QTRY_COMPARE(palette->geometry(), frame);
    SCCustomNavWindow::Uninstall();
    ReadPreferencesFromFile();
    SCCustomNavWindow::Install(&SCNavigatorViewController::MakeForWindow);
    EXPECT_TRUE(StoredVisibility());
    ASSERT_TRUE(script.Choose(script.ShowNavigatorItem()));
    palette = Controller();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_EQ(palette->geometry(), frame);
    EXPECT_EQ(TabTitles(), (Strings{"Script", "Cast"}));
    EXPECT_EQ(Tabs().currentIndex(), 1) << "the open tab";
    EXPECT_EQ(CurrentKind(), "Char");
    EXPECT_EQ(Window()->GetShownPanelName(), "Characters");

    // The document saved and opened again brings the same tabs.
    ScriptWindow reopened(first.document.Save());
    SwitchTo(second);
    SwitchTo(reopened);
    EXPECT_EQ(TabTitles(), (Strings{"Script", "Cast"}));
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_EQ(RowsShown(), 1) << "with its filter";
}

// Without a stored frame the palette first stands at the right edge of the screen's visible area,
// at its top, as high as that area, and as wide as the room the front document's window leaves
// (at least its own width), never off the area's side.
TEST_F(SCNavigatorJourneyTest, WithoutAStoredFrameThePaletteFirstStandsBesideTheFrontDocument)
{
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    ScriptWindow document(navigatortest::ThreeScenes());
    struct Case {
        const char* what;
        int documentWidth;
        int width;
    };
    const Case cases[] = {
        {"a document wider than the screen", visible.width() + 200, 420},
        {"a document leaving more room than the palette needs", visible.width() - 480, 480},
    };
    for (const Case& c : cases) {
        SVPreferences().Remove(SCNavigatorWindowController::kFrameKey);
        SCCustomNavWindow::Install(&SCNavigatorViewController::MakeForWindow);
        document.document.platform.window.frame = {visible.x(), visible.y(), c.documentWidth, visible.height()};
        SwitchTo(document);
        Window()->Show();
        SCNavigatorWindowController& palette = *Controller();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
        // The window's top (its frame, under a title bar the platform adds) is the area's top.
        const QRect placed = palette.geometry();
        EXPECT_EQ(palette.frameGeometry().top(), visible.top()) << c.what;
        EXPECT_EQ(placed.right(), visible.right()) << c.what;
        EXPECT_EQ(placed.width(), c.width) << c.what;
        EXPECT_EQ(placed.height(), visible.height()) << c.what;
        SCCustomNavWindow::Uninstall();
    }
}

// Tools → Inclusivity Chart... brings the closed navigator up on the script's characters tab with
// its charts under the table; chosen again while the charts are open, it keeps the navigator open.
TEST_F(SCNavigatorJourneyTest, TheInclusivityChartItemOpensTheCharactersTabWithItsCharts)
{
    std::weak_ptr<SCNavCharactersController> made;
    const SCNavAuxPaneRegistry::Scoped chartsLoader(SCNavAuxPaneRegistry::kInclusivityChart, [&made] {
        auto pane = std::make_shared<SCNavCharactersController>();
        made = pane;
        return pane;
    });
    ScriptWindow document(navigatortest::ThreeScenes());
    SwitchTo(document);
    NavigatorScriptWindow script;
    QAction* item = script.road.GetRegistry().Find(2711);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().remove(QLatin1Char('&')).toStdString(), "Inclusivity Chart...");

    // The writer has a characters tab but left the navigator on the scenes and closed it.
    ASSERT_TRUE(script.Choose(script.ShowNavigatorItem()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Controller()));
    AddFromMenu(3);
    TypeTitle(QStringLiteral("Cast"));
    QTest::mouseClick(&Tabs(), Qt::LeftButton, {}, Tabs().tabRect(0).center());
    ASSERT_EQ(CurrentKind(), "Sc");
    Content().ClearAuxiliaryView();
    ASSERT_TRUE(script.Choose(script.ShowNavigatorItem()));
    QTRY_VERIFY(!Controller()->isVisible());
    ASSERT_TRUE(made.expired());

    ASSERT_TRUE(script.road.ValidateAction(item));
    EXPECT_TRUE(item->isEnabled());
    ASSERT_TRUE(script.Choose(item));
    SCNavigatorWindowController* palette = Controller();
    QTRY_VERIFY(palette->isVisible());
    QTRY_VERIFY(!made.expired() && Content().HasAuxiliaryView());
    EXPECT_EQ(CurrentKind(), "Char");
    EXPECT_EQ(Tabs().currentIndex(), 1);
    EXPECT_TRUE(palette->GetOutlets().inclusivityChartButton->isChecked());
    const std::shared_ptr<SCNavCharactersController> pane = made.lock();
    QWidget& charts = *pane->GetView();
    QTRY_VERIFY(charts.isVisible());
    EXPECT_TRUE(palette->isAncestorOf(&charts));
    QTRY_VERIFY(ShowsInk(charts, charts.rect()));

    ASSERT_TRUE(script.Choose(item));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(palette->isVisible()) << "an open navigator stays open";
    EXPECT_TRUE(Content().HasAuxiliaryView());
    EXPECT_EQ(made.lock(), pane) << "the shown charts stay";
}

} // namespace
