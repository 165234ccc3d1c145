// The menus of the running program as a writer opens them: the colour sub-menu marks the
// selection's colour, the items whose command is not in this version are off and say why, and
// Combine Files asks for the files to combine.
#include "ui/launch/LaunchTestSupport.h"

#include "support/scoped/SVTempFolder.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menus_launch {

using namespace sv::ui::menus;

std::string HallScript(const SVTempFolder& folder) {
    return WriteScript(folder.File("Hall.svx"), {{"Action", "The hall is empty."}});
}

// The script view of the launch with the focus in it, its window in front; null when none shows.
SCGalleyTextView* FocusedScriptView() {
    SCGalleyTextView* view = ScriptView();
    if (view)
        FocusScriptView(*view);
    return view;
}

// Opens the menu as Qt does (its items validated); the caller hides it.
QMenu* Opened(QWidget& window, int id) {
    QMenu* menu = FindMenu(window.findChild<QMenuBar*>(), id);
    if (!menu)
        return nullptr;
    menu->popup(QPoint(20, 20));
    (void)QTest::qWaitForWindowExposed(menu);
    return menu;
}

// The row's check column (its left part, the colour's pill with the check around it) as the open
// menu draws it.
QImage CheckColumn(QMenu& menu, QAction* action) {
    menu.setActiveAction(nullptr);
    const QRect row = menu.actionGeometry(action);
    return menu.grab(QRect(row.left(), row.top(), 28, row.height())).toImage();
}

TEST(MenusLaunchTest, TheTextColourMenuChecksTheSelectionsColourWhereTheWriterLooks) {
    const SVTempFolder folder;
    const std::string script = HallScript(folder);
    std::vector<bool> checks;
    bool chosenDrawnChecked = false, otherDrawnAlike = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = FocusedScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        QWidget* window = view->window();
        view->GetGalleyText()->SetSelection(SVRangeSpec(4, 8), true);

        // The writer picks the third colour of Format → Text Colour.
        QMenu* colors = Opened(*window, kTextColorMenu);
        if (!colors || colors->actions().size() < 4)
            return launch.RequestQuit();
        QAction* chosen = colors->actions().at(2);
        const QImage chosenBefore = CheckColumn(*colors, chosen);
        // Pink, a colour the selection has neither before nor after.
        const QImage otherBefore = CheckColumn(*colors, colors->actions().at(1));
        QTest::mouseClick(colors, Qt::LeftButton, Qt::NoModifier, colors->actionGeometry(chosen).center());
        colors->hide();
        QApplication::processEvents();

        colors = Opened(*window, kTextColorMenu);
        for (QAction* item : colors->actions())
            checks.push_back(item->isChecked());
        chosenDrawnChecked = CheckColumn(*colors, colors->actions().at(2)) != chosenBefore;
        otherDrawnAlike = CheckColumn(*colors, colors->actions().at(1)) == otherBefore;
        colors->hide();

        if (SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script))
            document->UpdateChangeCount(2);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    ASSERT_GT(checks.size(), 3u);
    for (std::size_t i = 0; i < checks.size(); ++i)
        EXPECT_EQ(checks[i], i == 2) << "colour " << i;
    EXPECT_TRUE(chosenDrawnChecked);
    EXPECT_TRUE(otherDrawnAlike);
}

TEST(MenusLaunchTest, ItemsWhoseCommandIsNotInThisVersionAreOffAndSayWhyAndCombineFilesAsksForFiles) {
    const SVTempFolder folder;
    const std::string script = HallScript(folder);
    struct Item {
        int menu;
        int id;
    };
    const std::vector<Item> pending{{kFileMenu, 1006}, {kViewMenu, 1441}};
    std::vector<std::string> found;
    std::vector<std::string> titles;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = FocusedScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        QWidget* window = view->window();
        for (const Item& item : pending) {
            QMenu* menu = Opened(*window, item.menu);
            std::string seen = std::to_string(item.id) + " missing";
            for (QAction* action : menu ? menu->actions() : QList<QAction*>())
                if (action->data().toInt() == item.id)
                    seen = std::to_string(item.id) + (action->isEnabled() ? " on" : " off") +
                           (action->toolTip().startsWith("Not in this version yet: ") ? " with reason" : "");
            found.push_back(seen);
            if (menu)
                menu->hide();
        }
        // The shortcut of the outline editor neither retitles its item nor shows anything.
        QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyRelease(view, Qt::Key_Shift, Qt::NoModifier);

        // Combine Files on the saved script: the open panel for the files to append.
        auto* presenter = dynamic_cast<SCAnsweringPresenter*>(SCModalPresenter::GetInstance().get());
        launch.GetApplication().GetCommandRoad().PerformCommandWithID(1449);
        if (presenter)
            titles = presenter->titles;
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    for (const std::string& seen : found)
        EXPECT_NE(seen.find(" off with reason"), std::string::npos) << seen;
    EXPECT_EQ(titles, std::vector<std::string>{"Choose Files"});
}

} // namespace menus_launch

namespace menus_launch {

// Show Fonts, Elements and Paragraph Numbers are on for a script and each opens its window.
TEST(MenusLaunchTest, TheStyleDialogsOpenFromTheirMenus) {
    const SVTempFolder folder;
    const std::string script = HallScript(folder);
    struct Item {
        int menu;
        int id;
    };
    const std::vector<Item> items{{kFormatMenu, 1451}, {kScriptMenu, 1201}, {kScriptMenu, 1302}};
    std::vector<bool> enabled;
    std::vector<std::string> titles;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = FocusedScriptView();
        auto* presenter = dynamic_cast<SCAnsweringPresenter*>(SCModalPresenter::GetInstance().get());
        if (!view || !presenter)
            return QCoreApplication::exit(2);
        QWidget* window = view->window();
        for (const Item& item : items) {
            QMenu* menu = Opened(*window, item.menu);
            QAction* found = nullptr;
            for (QAction* action : menu ? menu->actions() : QList<QAction*>())
                if (action->data().toInt() == item.id)
                    found = action;
            enabled.push_back(found && found->isEnabled());
            if (menu)
                menu->hide();
            if (found && found->isEnabled())
                found->trigger();
        }
        titles = presenter->titles;
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Fonts", "Elements", "Paragraph Numbers"}));
}

} // namespace menus_launch
