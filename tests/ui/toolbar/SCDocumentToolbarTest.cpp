/*
 * Checks the script window's toolbar as the builder makes it from the toolbar table, and the items
 * in it that need more than a plain button. Commands that also have a menu item share one QAction
 * through the road's registry, so toolbar and menus show the same state. The tests change the
 * model, a preference or the highlight colour, then run a validation pass or post the matching
 * notification, and read the items afterwards. The display and size modes are tested on bare
 * document windows instead, by counting repaints.
 */
#include "ToolbarTestSupport.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/windows/SVShowHideArcwayCommand.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/toolbar/SCAlignmentToolbarItem.h"
#include "ui/toolbar/SCBookmarkCtrlToolbarItem.h"
#include "ui/toolbar/SCBookmarkToolbarItem.h"
#include "ui/toolbar/SCChangeElementToolbarItem.h"
#include "ui/toolbar/SCDocumentToolbar.h"
#include "ui/toolbar/SCDocumentToolbarBuilder.h"
#include "ui/toolbar/SCHighLighterToolbarItemSub.h"
#include "ui/toolbar/SCHighlighterToolbarItem.h"
#include "ui/toolbar/SCRevisionsCtrlToolbarItem.h"
#include "ui/toolbar/SCSegmentedControlScriptViewItem.h"
#include "ui/toolbar/SCSplitSegmentToolbarItem.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using sv::ui::menus::ToolbarKind;
using sv::ui::menus::ToolbarRow;

const std::vector<ScriptRow> kToolbarScene{{"SH", "INT. HOUSE - DAY"}, {"A", "He waits."}};

// The application as far as the outline editor goes: it runs and validates 1441 with the command.
class OutlineEditorApplication : public SCResponder, public SCCommandValidator {
public:
    OutlineEditorApplication() {
        // The action's name is what leads the road here; the command does the work and its result
        // is passed on as the answer.
        AddAction("showHideArcway", [](SVCommandUIObject&) { return SVShowHideArcwayCommand().Execute(); });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        // Other commands are left as they are, so this validator has a say in the outline editor's
        // state alone.
        if (item.GetCommandID() == SVShowHideArcwayCommand::kCommandID)
            SVShowHideArcwayCommand().Update(item);
    }
};

// The script window's toolbar as the builder makes it; the Arcway preference and the highlight
// colour restored afterwards.
class DocumentToolbarTest : public ToolbarTest {
protected:
    // Both settings are shared by the whole process, so they are read in the initialiser list,
    // before the body or a test can change them.
    DocumentToolbarTest()
        : mWasShown(SVAppPrefs::GetInstance()->GetShowArcway()), mHighlight(SVColorMenuMgr::GetDefaultColor()) {
        Show(kToolbarScene);
        road.SetApplicationResponder(&application);
        toolbar = sv::ui::toolbar::BuildDocumentToolbar(road, window.get());
    }
    ~DocumentToolbarTest() override {
        SVAppPrefs::GetInstance()->SetShowArcway(mWasShown);
        SVColorMenuMgr::SetDefaultColor(mHighlight);
    }
    QAction* ItemNamed(const char* name) const {
        // Items are found by object name, which the builder sets; the result is null if there is
        // none, so callers check it before use.
        for (QAction* item : toolbar->actions()) {
            if (item->objectName() == QLatin1String(name))
                return item;
        }
        return nullptr;
    }

    OutlineEditorApplication application;

private:
    bool mWasShown;
    SVColor mHighlight;
};

TEST_F(DocumentToolbarTest, EveryRowOfTheTableIsAnItemOfItsKindAndButtonsAreTheRoadsSharedActions) {
    EXPECT_EQ(window->findChild<SCDocumentToolbar*>(), toolbar);
    // These rows need an item class of their own; a row whose name is not listed here has to be a
    // plain button. typeid compares the exact class, so an item of a derived class would not pass
    // for its base.
    const std::map<std::string, const std::type_info*> kinds{
        {"Element", &typeid(SCChangeElementToolbarItem)}, {"Style", &typeid(SCRevisionsCtrlToolbarItem)},
        {"Alignment", &typeid(SCAlignmentToolbarItem)},    {"Highlighter", &typeid(SCHighLighterToolbarItemSub)},
        {"Bookmarks", &typeid(SCBookmarkToolbarItem)},     {"Bookmark", &typeid(SCBookmarkCtrlToolbarItem)},
        {"Revision", &typeid(SCSegmentedControlToolbarItem)},
        {"ScriptView", &typeid(SCSegmentedControlScriptViewItem)}, {"Split", &typeid(SCSplitSegmentToolbarItem)},
    };
    const QList<QAction*> items = toolbar->actions();
    // The sizes must match before the loop, which walks the rows and the items side by side and
    // indexes items by position.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(sv::ui::menus::ToolbarRows().size()));
    int position = 0;
    for (const ToolbarRow& row : sv::ui::menus::ToolbarRows()) {
        QAction* item = items[position++];
        const auto kind = kinds.find(row.name);
        if (kind != kinds.end()) {
            EXPECT_EQ(typeid(*item), *kind->second) << row.name;
            continue;
        }
        ASSERT_EQ(row.kind, ToolbarKind::kButton) << row.name;
        const int id = row.ids.front();
        EXPECT_EQ(item->data().toInt(), id) << row.name;
        // Items of their own: the print item, the outline editor's, and commands no menu has.
        const bool inMenus = std::any_of(sv::ui::menus::MenuRows().begin(), sv::ui::menus::MenuRows().end(),
                                         [id](const sv::ui::menus::MenuRow& menuRow) { return menuRow.id == id; });
        // An item of its own must not be the registry's action, and any other must be exactly that
        // object. An equal title or id would not be enough, since only a shared object keeps the
        // enabled state the same in both places.
        const bool own = id == -1 || id == SVShowHideArcwayCommand::kCommandID || !inMenus;
        EXPECT_EQ(item == road.GetRegistry().Find(id), !own) << row.name;
    }
    // A menu bar made afterwards shows the same actions.
    QMenuBar* menuBar = sv::ui::menus::BuildMenuBar(road, window.get());
    QMenu* format = sv::ui::menus::FindMenu(menuBar, sv::ui::menus::kFormatMenu);
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(format->actions().contains(road.GetRegistry().Find(5009)));
}

TEST_F(DocumentToolbarTest, TheOutlineEditorItemAndItsMenuItemStayOffAndSayWhy) {
    window->setMenuBar(sv::ui::menus::BuildMenuBar(road, window.get()));
    displays->frontSplitView = &split;
    // Starting from false makes the last check meaningful: had the trigger run the command, the
    // preference could have changed.
    SVAppPrefs::GetInstance()->SetShowArcway(false);
    Activate();
    QAction* item = ItemNamed("OutlineEditor");
    ASSERT_NE(item, nullptr);
    QAction* menuItem = road.GetRegistry().Find(SVShowHideArcwayCommand::kCommandID);
    ASSERT_NE(menuItem, nullptr);
    road.RunValidationPass();
    // Opening the View menu is a second occasion for its items to be updated, so the checks cover
    // the state after both the pass and the opening.
    Q_EMIT sv::ui::menus::FindMenu(window->menuBar(), sv::ui::menus::kViewMenu)->aboutToShow();
    // The outline editor is not in this version: neither item turns anything on or retitles.
    EXPECT_EQ(menuItem->text(), QStringLiteral("Show Outline &Editor"));
    EXPECT_FALSE(menuItem->isEnabled());
    EXPECT_FALSE(item->isEnabled());
    for (const QAction* shown : {item, menuItem})
        EXPECT_EQ(shown->toolTip(), QStringLiteral("Not in this version yet: the outline editor."));
    // QAction ignores a trigger while it is disabled, so the preference must still be false.
    item->trigger();
    EXPECT_FALSE(SVAppPrefs::GetInstance()->GetShowArcway());
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the widget, which therefore still paints as
        // usual.
        return false;
    }
    int paints = 0;
};

// The filter sits on the window itself, so a repaint confined to the toolbar would not be counted.
TEST(SCDocumentToolbarTest, DisplayAndSizeModesSetTheButtonsAndEveryShownDocumentWindowIsRedrawn) {
    SCScrivoraDocumentWindow shown;
    SCScrivoraDocumentWindow hidden;
    auto* toolbar = new SCDocumentToolbar(&shown);
    shown.addToolBar(toolbar);
    shown.resize(400, 300);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QApplication::processEvents();
    EXPECT_EQ(toolbar->focusPolicy(), Qt::NoFocus);
    PaintCounter counter;
    shown.installEventFilter(&counter);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"display mode", [toolbar] { toolbar->SetDisplayMode(Qt::ToolButtonTextOnly); }},
        {"size mode", [toolbar] { toolbar->SetSizeMode(QSize(16, 16)); }},
        {"hidden", [toolbar] { toolbar->setVisible(false); }},
    };
    for (const auto& [name, change] : changes) {
        // Paints still pending from the step before are handled first; otherwise they would be
        // counted for this change.
        QApplication::processEvents();
        counter.paints = 0;
        change();
        // Painting happens later, from the event loop, so the check waits up to a second for the
        // first paint instead of reading the counter at once.
        EXPECT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }, 1000)) << name;
    }
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 16));
    // Redrawing the document windows must not bring up one that was hidden.
    EXPECT_FALSE(hidden.isVisible());
}

TEST_F(DocumentToolbarTest, TheHighlighterShowsTheCurrentColourAndIsEnabledWithATargetForItsAction) {
    auto* sub = dynamic_cast<SCHighLighterToolbarItemSub*>(ItemNamed("Highlighter"));
    ASSERT_NE(sub, nullptr);
    SCHighlighterToolbarItem& highlighter = sub->GetHighlighter();
    const auto image = [&highlighter] {
        return highlighter.GetHighlightCommand()->property("imageName").toString().toStdString();
    };
    // The colour is set first and the notification posted after it, so the item finds the new
    // colour when it refreshes its image.
    SVColorMenuMgr::SetDefaultColor(SVColor::NoColor());
    SVNotificationCenter::GetInstance().PostNotification(SCHighlighterToolbarItem::kHighlighterColorChanged);
    EXPECT_EQ(image(), SCHighlighterToolbarItem::kNoColorImage);
    SVColorMenuMgr::SetDefaultColor(SVColorMenuMgr::GetColorForName("Pink"));
    SVNotificationCenter::GetInstance().PostNotification(SCHighlighterToolbarItem::kHighlighterColorChanged);
    EXPECT_EQ(image(), SCHighlighterToolbarItem::kColorImage);
    EXPECT_FALSE(highlighter.GetHighlightCommand()->icon().isNull());

    // The colour menu: the palette, then "Custom...", also under the overflow item.
    QMenu* colours = highlighter.GetHighlighterMenu();
    // At least two entries are needed for front and back to be different ones: a palette colour
    // and "Custom...".
    ASSERT_GE(colours->actions().size(), 2);
    EXPECT_EQ(colours->actions().back()->text(), QStringLiteral("Custom..."));
    EXPECT_EQ(colours->actions().front()->data().toInt(), sv::ui::menus::kHighlightByName);
    EXPECT_EQ(highlighter.GetHighlighterOverflowMenuItem()->menu(), colours);
    EXPECT_EQ(sub->menu(), colours);

    // Enabled with the text view in the chain (it runs the action), disabled without.
    Activate();
    road.RunValidationPass();
    EXPECT_TRUE(highlighter.GetHighlightAction()->isEnabled());
    // Moving the focus to the other widget takes the text view out of the responder chain, and the
    // next pass finds no target for the action.
    FocusOn(other);
    road.RunValidationPass();
    EXPECT_FALSE(highlighter.GetHighlightAction()->isEnabled());

    // The divider between the buttons does not move.
    auto* splitter = highlighter.GetContainerView()->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    // The sizes are kept from before the drag; pulling the handle 15 pixels to the right must
    // leave them as they were.
    const QList<int> sizes = splitter->sizes();
    // Handle 1 lies between the first and the second widget; QSplitter keeps handle 0 hidden.
    QSplitterHandle* handle = splitter->handle(1);
    EXPECT_FALSE(handle->isEnabled());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    QTest::mouseMove(handle, handle->rect().center() + QPoint(15, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->rect().center() + QPoint(15, 0));
    EXPECT_EQ(splitter->sizes(), sizes);
}

TEST_F(DocumentToolbarTest, TheElementPopUpListsTheElementsAndShowsTheSelectionsElement) {
    auto* element = dynamic_cast<SCChangeElementToolbarItem*>(ItemNamed("Element"));
    ASSERT_NE(element, nullptr);
    Activate();
    // The heading takes 0 to 16 with its paragraph mark, so offset 20 lies in "He waits.", an
    // Action paragraph.
    script->Text().SetSelection(SVRangeSpec(20, 20), false);
    road.RunValidationPass();
    EXPECT_GT(element->GetPopUpMenu()->actions().size(), 5);
    EXPECT_EQ(element->GetSelectedTitle(), QStringLiteral("Action"));

    script->Text().SetSelection(SVRangeSpec(3, 3), false);
    // No validation pass runs after this change, so the new title can come only from the
    // notification.
    SVNotificationCenter::GetInstance().PostNotification(SCChangeElementToolbarItem::kSelectionChanged);
    EXPECT_EQ(element->GetSelectedTitle(), QStringLiteral("Scene Heading"));
    // Counting the checks shows that the mark of the former element was taken away when the new
    // one was set.
    int checked = 0;
    for (const QAction* item : element->GetPopUpMenu()->actions())
        checked += item->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

} // namespace
