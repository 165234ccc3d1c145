#include "support/SVShortcutClick.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRulerView.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/WindowTestSupport.h"
#include "ui/windows/split/SCSplitView.h"
#include "ui/windows/views/SCTextView.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include <string>
#include "support/SVQtTry.h"

namespace {

// Scripts opened through the document controller into the program's script windows, with the
// menu bar and toolbar a launch gives them, shown offscreen and active.
class ScriptWindowStatusTest : public WindowTest, protected ScriptWindows {
protected:
    ScriptWindowStatusTest() {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>(&road));
    }
    ~ScriptWindowStatusTest() override {
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    // A script of `paragraphs` long action paragraphs after a scene heading, opened (in page view
    // when asked: a change of the panel the writer can undo).
    SCNSDocument* OpenScript(const std::string& name, int paragraphs, bool pageView = true) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" "
                          "Template=\"No\" Version=\"6\">\n  <Content>\n"
                          "    <Paragraph Type=\"Scene Heading\"><Text>INT. HARBOUR - NIGHT</Text></Paragraph>\n";
        for (int i = 0; i < paragraphs; ++i)
            xml += "    <Paragraph Type=\"Action\"><Text>The rain keeps on falling over the harbour and nobody "
                   "on the quay says a word about it, not one.</Text></Paragraph>\n";
        xml += "  </Content>\n</Scrivora>\n";
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write(name, xml), true);
        if (SCSPWindow* window = SPWindowOf(document)) {
            if (pageView)
                window->GetMacSplitView()->PerformCommand(7102);
            QWidget* shown = window->GetMainWindow();
            shown->show();
            shown->activateWindow();
            (void)QTest::qWaitForWindowActive(shown);
            Settle();
        }
        return document;
    }
    static SCTextView* ActivePanel(const SCNSDocument* document) {
        return dynamic_cast<SCTextView*>(SPWindowOf(document)->GetMacSplitView()->GetActivePanel());
    }
    // The menu bar's item of the command, after its menu was validated as at an opening.
    static QAction* MenuItem(QWidget* window, int id) {
        auto* main = qobject_cast<QMainWindow*>(window);
        for (QMenu* menu : main->menuBar()->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (!action->menu() && action->data().isValid() && action->data().toInt() == id &&
                    menu->actions().contains(action)) {
                    Q_EMIT menu->aboutToShow();
                    return action;
                }
            }
        }
        return nullptr;
    }
    static QString ShownTitle(QWidget* window) { return window->windowHandle()->title(); }

    SVScopedProgramStrings strings;
    SVFakeApp app;
    SCCommandRoad road;
};

} // namespace

// The script window's status bar shows the page placard, the zoom pop-up and slider and the scene
// placard of its active panel, and follows a page change and a zoom from the View menu; View >
// Show Ruler shows the panel's ruler.
TEST_F(ScriptWindowStatusTest, ThePlacardsFollowThePageAndTheZoomAndTheRulerShows) {
    SCNSDocument* document = OpenScript("placards.svx", 120);
    SCScriptWindowController& windowController = *ControllerOf(document);
    QWidget* window = windowController.GetMainWindow();
    if (!window->isActiveWindow())
        GTEST_SKIP() << "the platform gives no active window";
    SVSPText& text = *SPWindowOf(document)->GetSPText();
    const int pages = text.CountPages(0);
    ASSERT_GE(pages, 3);
    QPushButton* page = windowController.GetPageButton();
    QComboBox* zoom = windowController.GetZoomPopup();
    QSlider* slider = windowController.GetZoomSlider();
    QPushButton* scene = windowController.GetSceneButton();
    QTRY_VERIFY(page->isVisible() && zoom->isVisible() && slider->isVisible() && scene->isVisible());
    const QString last = QString::number(pages);
    EXPECT_EQ(page->text(), QStringLiteral("1 of ") + last);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(scene->text(), QStringLiteral("No Scene")) << "the heading has no number";

    // The caret at the end and the view there (the placard reads the caret where it is in sight,
    // else the middle of the view): the last page.
    text.SetSelection(SVRangeSpec(text.GetTextSize(), text.GetTextSize()), true);
    text.ScrollToSelection();
    QTRY_COMPARE(page->text(), last + QStringLiteral(" of ") + last);

    QAction* zoom150 = MenuItem(window, 13125);
    ASSERT_NE(zoom150, nullptr);
    ASSERT_TRUE(zoom150->isEnabled());
    zoom150->trigger();
    QTRY_COMPARE(zoom->currentText(), QStringLiteral("150%"));
    EXPECT_EQ(slider->value(), 4);

    SCGalleyTextViewController* panel = ActivePanel(document)->GetViewController();
    ASSERT_NE(panel->GetRulerView(), nullptr);
    const bool shownBefore = panel->IsRulerShown();
    QAction* ruler = MenuItem(window, 1300);
    ASSERT_NE(ruler, nullptr);
    ASSERT_TRUE(ruler->isEnabled());
    ruler->trigger();
    QTRY_COMPARE(panel->IsRulerShown(), !shownBefore);
    EXPECT_EQ(panel->GetRulerView()->isVisible(), !shownBefore);
}

// A right click on the status bar offers its items; choosing "Scene Number" hides the scene
// placard and stores the choice.
TEST_F(ScriptWindowStatusTest, ARightClickOnTheStatusBarChoosesItsItems) {
    SCNSDocument* document = OpenScript("menu.svx", 2);
    SCScriptWindowController& windowController = *ControllerOf(document);
    if (!windowController.GetMainWindow()->isActiveWindow())
        GTEST_SKIP() << "the platform gives no active window";
    QStatusBar* bar = windowController.GetStatusBar();
    QTRY_VERIFY(windowController.GetSceneButton()->isVisible());
    const QPoint inside(bar->width() / 2, bar->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, bar->mapToGlobal(inside));
    QApplication::sendEvent(bar, &click);
    auto* menu = bar->findChild<QMenu*>(QStringLiteral("statusBarMenu"));
    ASSERT_NE(menu, nullptr);
    QTRY_VERIFY(menu->isVisible());
    QAction* sceneItem = nullptr;
    for (QAction* item : menu->actions())
        if (item->objectName() == QStringLiteral("scene.number"))
            sceneItem = item;
    ASSERT_NE(sceneItem, nullptr);
    EXPECT_EQ(sceneItem->text(), QStringLiteral("Scene Number"));
    EXPECT_TRUE(sceneItem->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sceneItem).center());
    QTRY_VERIFY(!windowController.GetSceneButton()->isVisible());
    bool shown = true;
    EXPECT_TRUE(SVPreferences().GetBool("scene.number", shown));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(windowController.GetPageButton()->isVisible());
}

// The title bar names the file after Save As and shows the edited mark while there are changes.
TEST_F(ScriptWindowStatusTest, TheTitleFollowsSaveAsAndShowsTheEditedMark) {
    SCNSDocument* document = OpenScript("first.svx", 1);
    QWidget* window = ControllerOf(document)->GetMainWindow();
    EXPECT_EQ(ShownTitle(window), QStringLiteral("first.svx"));
    SCGalleyTextView* view = ActivePanel(document)->GetGalleyTextView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_X);
    QTRY_VERIFY(document->IsDocumentEdited());
    EXPECT_EQ(ShownTitle(window), QStringLiteral("first.svx*"));

    savePanelAnswer = home.Path("Second Draft.svx");
    ASSERT_TRUE(document->SaveDocumentAs());
    EXPECT_EQ(ShownTitle(window), QStringLiteral("Second Draft.svx"));
    EXPECT_EQ(document->GetSCDocument()->GetName(0), "Second Draft.svx");
}

// View > Split and the themes run from the menu bar; Window > Minimize and Zoom are enabled and
// the Window menu lists the open window; leaving focus mode gives a maximized window back.
TEST_F(ScriptWindowStatusTest, TheViewAndWindowMenusRunTheirCommands) {
    SCNSDocument* document = OpenScript("menus.svx", 1);
    SCSPWindow* spWindow = SPWindowOf(document);
    QWidget* window = ControllerOf(document)->GetMainWindow();
    ActivePanel(document)->GetGalleyTextView()->setFocus();
    Settle();
    SCSplitView& split = *spWindow->GetMacSplitView();
    QAction* sideBySide = MenuItem(window, 50305);
    ASSERT_NE(sideBySide, nullptr);
    ASSERT_TRUE(sideBySide->isEnabled());
    sideBySide->trigger();
    Settle();
    ASSERT_TRUE(split.IsSplit());
    for (const int id : {50304, 50306, 50307, 7500})
        EXPECT_TRUE(MenuItem(window, id)->isEnabled()) << id;
    EXPECT_FALSE(MenuItem(window, 7501)->isEnabled());
    MenuItem(window, 7500)->trigger();
    Settle();
    EXPECT_FALSE(split.IsSplit());

    QAction* night = MenuItem(window, 1001);
    ASSERT_TRUE(night->isEnabled());
    night->trigger();
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Night Mode");
    MenuItem(window, 1000)->trigger();

    for (const int id : {90110, 90111})
        EXPECT_TRUE(MenuItem(window, id)->isEnabled()) << id;
    QMenu* windows = sv::ui::menus::FindMenu(qobject_cast<QMainWindow*>(window)->menuBar(), sv::ui::menus::kWindowMenu);
    Q_EMIT windows->aboutToShow();
    QStringList titles;
    for (const QAction* item : windows->actions())
        titles << item->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("menus.svx"))) << titles.join(QLatin1Char(',')).toStdString();

    window->showMaximized();
    Settle();
    ASSERT_TRUE(window->isMaximized());
    SVCommandUIObject sender;
    ASSERT_TRUE(ControllerOf(document)->PerformAction("toggleDistractionFreeMode", sender));
    EXPECT_TRUE(window->isFullScreen());
    ASSERT_TRUE(ControllerOf(document)->PerformAction("toggleDistractionFreeMode", sender));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->isMaximized());
}

// The menus fit on a screen, space before is a labelled sub-menu, no toolbar item is labelled with
// a bare number, Redo reads "Can’t Redo" with nothing to redo, and Alt with a menu's letter opens
// that menu without typing into the script.
TEST_F(ScriptWindowStatusTest, TheMenusAndTheToolbarReadAsTheWriterExpects) {
    SCNSDocument* document = OpenScript("labels.svx", 1, false);
    auto* window = qobject_cast<QMainWindow*>(ControllerOf(document)->GetMainWindow());
    for (const int id : {sv::ui::menus::kViewMenu, sv::ui::menus::kScriptMenu, sv::ui::menus::kFormatMenu}) {
        QMenu* menu = sv::ui::menus::FindMenu(window->menuBar(), id);
        ASSERT_NE(menu, nullptr);
        EXPECT_LE(menu->sizeHint().height(), 1000) << menu->title().toStdString();
    }
    QMenu* spaceBefore = sv::ui::menus::FindMenu(window->menuBar(), sv::ui::menus::kSpaceBeforeMenu);
    ASSERT_NE(spaceBefore, nullptr);
    EXPECT_EQ(spaceBefore->menuAction()->text(), QStringLiteral("Space Be&fore"));
    for (const QAction* item : sv::ui::menus::FindMenu(window->menuBar(), sv::ui::menus::kFormatMenu)->actions()) {
        bool number = false;
        item->text().toInt(&number);
        EXPECT_FALSE(number) << item->text().toStdString();
    }
    for (const QToolBar* toolbar : window->findChildren<QToolBar*>())
        for (const QAction* item : toolbar->actions()) {
            bool number = false;
            item->text().toInt(&number);
            EXPECT_FALSE(number) << item->text().toStdString();
        }
    SCGalleyTextView* view = ActivePanel(document)->GetGalleyTextView();
    view->setFocus();
    Settle();
    QAction* redo = MenuItem(window, 28);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Can\u2019t Redo"));

    if (!window->isActiveWindow())
        GTEST_SKIP() << "the platform gives no active window";
    const std::string before = ScriptTextOf(document);
    QMenu* script = sv::ui::menus::FindMenu(window->menuBar(), sv::ui::menus::kScriptMenu);
    ClickShortcut(view, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(script->isVisible());
    script->hide();
    EXPECT_EQ(ScriptTextOf(document), before);
}

// A key hint shown while Ctrl is held does not outlast the window's activation.
TEST_F(ScriptWindowStatusTest, AKeyHintGoesWhenTheWindowStopsBeingActive) {
    SCNSDocument* document = OpenScript("hint.svx", 1);
    SCScriptWindowController& windowController = *ControllerOf(document);
    QWidget* window = windowController.GetMainWindow();
    if (!window->isActiveWindow())
        GTEST_SKIP() << "the platform gives no active window";
    const auto* script = dynamic_cast<const SCSPDocument*>(document->GetSCDocument());
    const QString rest = QString::fromStdString(script->GetSPDocument()->GetElementHint());
    SCGalleyTextView* view = ActivePanel(document)->GetGalleyTextView();
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    windowController.TimerFired();
    const QString held = windowController.GetStatusLabel()->text();
    ASSERT_NE(held, rest);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &deactivate);
    EXPECT_EQ(windowController.GetStatusLabel()->text(), rest);
    QTest::keyRelease(view, Qt::Key_Control);
}

// A document window asked to be larger than the screen stays whole on it.
TEST_F(ScriptWindowStatusTest, AWindowIsNeverLargerThanTheScreen) {
    SCNSDocument* document = OpenScript("large.svx", 1);
    QWidget* window = ControllerOf(document)->GetMainWindow();
    const QRect area = window->screen()->availableGeometry();
    window->resize(area.width() + 600, area.height() + 600);
    Settle();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << window->frameGeometry().width() << "x"
                                                        << window->frameGeometry().height();
}
