/*
 * Checks how SCContextMenuImp turns a list of items into a Qt menu and how a chosen action leads
 * back to its item. Many tests build a menu with BuildMenu and hand its actions straight to
 * GetChosenItem, so nothing appears on screen. The others call the tracking methods, which block
 * until the menu closes, so the choice has to be scheduled on a timer beforehand. Tests that go
 * through SVContextMenu first install the Qt factory, whose store also holds the menus kept by id.
 */
#include "platform/display/SCContextMenuImp.h"

#include "core/services/display/SVContextMenu.h"
#include "platform/display/SCColorPalette.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Item = SVContextMenuItem;

// Derives the name and the user data from the title, so a test can tell which item came back even
// when two share a command: "Cut" carries "name Cut" and "data Cut".
Item::Ptr Entry(const std::string& title, int command, bool enabled = true, bool checked = false,
                Item::List children = {}) {
    return std::make_shared<Item>(title, command, enabled, checked, "name " + title, "data " + title,
                                  std::move(children));
}

// A default item, with neither title nor command, stands for a separator line.
Item::Ptr Separator() { return std::make_shared<Item>(); }

// The menu's entries as text: titles, "|" for separators, ">" before a sub-menu's title.
std::vector<std::string> Shape(const QMenu& menu) {
    std::vector<std::string> shape;
    for (const QAction* action : menu.actions()) {
        // Separators are sorted out first, since the last branch would otherwise list them by
        // their text. text() returns a copy, so prepending the marker leaves the action itself
        // unchanged.
        if (action->isSeparator())
            shape.emplace_back("|");
        else if (action->menu())
            shape.push_back(action->text().prepend(QLatin1Char('>')).toStdString());
        else
            shape.push_back(action->text().toStdString());
    }
    return shape;
}

// Chooses the entry at the index of the menu that pops up next, as the writer would with the
// keyboard; a negative index dismisses it. A menu still up after five seconds is closed, so that a
// failing test cannot hang.
class Chooser {
public:
    // Must be constructed before the tracking call, because that call blocks and its event loop is
    // what runs these timers. mContext cancels timers still pending when the chooser goes out of
    // scope, so the five-second close of one block cannot hit the menu of the next.
    explicit Chooser(int index) {
        QTimer::singleShot(50, &mContext, [index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // The index counts separators too, as they are actions of the menu. An index past the
            // end dismisses the menu just as a negative one does.
            if (index < 0 || index >= menu->actions().size()) {
                menu->close();
                return;
            }
            // The Return key triggers whichever action is active, so the entry is made active
            // first.
            menu->setActiveAction(menu->actions()[index]);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        });
        QTimer::singleShot(5000, &mContext, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
    }

private:
    QObject mContext;
};

// A menu object over the Qt implementation, with a fresh factory whose store holds the menus.
class StoredMenus {
public:
    // Has to run before a test creates its SVContextMenu or stores a menu, as both rely on the
    // installed factory.
    StoredMenus() { sv::platform::InstallContextMenuFactory(); }
    // Drops the factory together with its stored menus, so that ids used here mean nothing to
    // later tests.
    ~StoredMenus() { SVContextMenuFactory::Reset(); }
    void Store(std::int32_t id, Item::List items) {
        SVContextMenuFactory::GetInstance()->StoreMenu(id, std::move(items));
    }
};

} // namespace

TEST(SCContextMenuImpTest, SeparatorsNeverAtTheEdgesNorDoubled) {
    SCContextMenuImp imp;
    // Six items shrink to three actions: the first and last separators go, and the two in the
    // middle become one.
    const Item::List items{Separator(), Entry("Cut", 1), Separator(), Separator(), Entry("Copy", 2), Separator()};
    const std::unique_ptr<QMenu> menu = imp.BuildMenu(items);
    EXPECT_EQ(Shape(*menu), (std::vector<std::string>{"Cut", "|", "Copy"}));

    // An entry without a title or a command is drawn as a separator too.
    const Item::List odd{Entry("Cut", 1), Entry("", 3), Entry("Paste", 0), Entry("Copy", 2)};
    // "" has a command but no title and "Paste" has a title but no command. Both turn into
    // separators, and being neighbours they merge into a single line.
    EXPECT_EQ(Shape(*imp.BuildMenu(odd)), (std::vector<std::string>{"Cut", "|", "Copy"}));
}

TEST(SCContextMenuImpTest, ActionsShowTheItemsStates) {
    SCContextMenuImp imp;
    const Item::List items{Entry("Tom & Jerry", 1, true, true), Entry("Disabled", 2, false, false)};
    const std::unique_ptr<QMenu> menu = imp.BuildMenu(items);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    // Qt reads a single ampersand as the mark of a mnemonic and draws a doubled one as a plain
    // "&".
    EXPECT_EQ(actions[0]->text().toStdString(), "Tom && Jerry"); // not a shortcut letter
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[0]->isCheckable());
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_FALSE(actions[1]->isChecked());
}

TEST(SCContextMenuImpTest, ChildrenBuildSubMenus) {
    SCContextMenuImp imp;
    const Item::List items{
        Entry("Cut", 1),
        Entry("Colors", 50, true, false,
              {Entry("Red", 51), Separator(), Entry("Shades", 52, false, false, {Entry("Dark", 53)})}),
    };
    const std::unique_ptr<QMenu> menu = imp.BuildMenu(items);
    EXPECT_EQ(Shape(*menu), (std::vector<std::string>{"Cut", ">Colors"}));
    QMenu* colors = menu->actions()[1]->menu();
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(Shape(*colors), (std::vector<std::string>{"Red", "|", ">Shades"}));
    // Index 2, because the separator after "Red" takes index 1.
    QMenu* shades = colors->actions()[2]->menu();
    ASSERT_NE(shades, nullptr);
    // Only "Shades" was given as disabled; "Dark" inside it is enabled and can still be resolved
    // to its item below.
    EXPECT_FALSE(shades->isEnabled());

    // A nested choice answers the nested item itself; the sub-menus' own entries answer nothing.
    const Item dark = imp.GetChosenItem(shades->actions()[0]);
    EXPECT_EQ(dark.GetCommandID(), 53);
    EXPECT_EQ(dark.GetUserData(), "data Dark");
    // "Colors" has command 50, yet opening a sub-menu is not a choice, so its action yields an
    // invalid item.
    EXPECT_FALSE(imp.GetChosenItem(menu->actions()[1]).IsValid());
    EXPECT_FALSE(imp.GetChosenItem(colors->actions()[1]).IsValid()); // a separator line
}

TEST(SCContextMenuImpTest, ChoiceAnswersACopyOfTheItemOrAnInvalidOne) {
    SCContextMenuImp imp;
    // The same command twice: the action chosen decides which item comes back.
    const Item::List items{Entry("First", 7), Entry("Second", 7)};
    const std::unique_ptr<QMenu> menu = imp.BuildMenu(items);
    const Item second = imp.GetChosenItem(menu->actions()[1]);
    EXPECT_EQ(second.GetTitle().GetText(), "Second");
    EXPECT_EQ(second.GetName(), "name Second");
    // The list is const but holds shared pointers, so the item itself can still be changed. The
    // answer taken earlier must keep its old data.
    items[1]->SetUserData("changed later");
    EXPECT_EQ(second.GetUserData(), "data Second");

    EXPECT_FALSE(imp.GetChosenItem(nullptr).IsValid()); // dismissed
    QAction foreign(QStringLiteral("Foreign"));
    // A number in the action's data is not enough to match an item; the action must come from the
    // menu that was built.
    foreign.setData(0);
    EXPECT_FALSE(imp.GetChosenItem(&foreign).IsValid());

    // Actions of an older menu answer nothing once another menu is built.
    const std::unique_ptr<QMenu> newer = imp.BuildMenu({Entry("Other", 9)});
    // The older menu is still alive here, so the pointer is valid and the invalid answer comes
    // from the lookup alone.
    EXPECT_FALSE(imp.GetChosenItem(menu->actions()[0]).IsValid());
    EXPECT_EQ(imp.GetChosenItem(newer->actions()[0]).GetCommandID(), 9);
}

TEST(SCContextMenuImpTest, NothingToShowAnswersAtOnce) {
    sv::platform::InstallContextMenuFactory();
    SVContextMenu menu;
    ASSERT_NE(dynamic_cast<SCContextMenuImp*>(menu.GetImp()), nullptr);
    // No chooser is set up in this test: a call that did show a menu would block here instead of
    // returning.
    EXPECT_FALSE(menu.Track({10, 10}, {}).IsValid());
    EXPECT_FALSE(menu.Track({10, 10}, {Separator(), Separator()}).IsValid());
    EXPECT_FALSE(menu.TrackWithMenuID(5, {10, 10}, {}).IsValid());
    // The calls that return a command answer 0 where the others answer an invalid item.
    EXPECT_EQ(menu.TrackMenuID(5, {10, 10}), 0);
    EXPECT_EQ(menu.TrackEmpty({10, 10}), 0);
    EXPECT_TRUE(menu.GetMenuItems(5).empty());
}

TEST(SCContextMenuImpTest, ActionsCarryTheirItemsIds) {
    SCContextMenuImp imp;
    const Item::List items{Entry("Cut", 11), Separator(), Entry("More", 50, true, false, {Entry("Dark", -3)})};
    const std::unique_ptr<QMenu> menu = imp.BuildMenu(items);
    // The data is the item's own command, not its position: "Cut" sits at index 0 and carries 11,
    // and negative commands such as -3 survive as well.
    EXPECT_EQ(menu->actions()[0]->data().toInt(), 11);
    EXPECT_EQ(menu->actions()[2]->menu()->actions()[0]->data().toInt(), -3);
}

TEST(SCContextMenuImpTest, MenusStoredUnderAnIdAreTrackedById) {
    StoredMenus menus;
    menus.Store(5, {Entry("Cut", 1), Separator(), Entry("Copy", 2)});
    SVContextMenu menu;
    {
        const Chooser choose(2); // Cut, the line, Copy
        EXPECT_EQ(menu.TrackMenuID(5, {10, 10}), 2);
    }
    {
        const Chooser dismiss(-1);
        // Dismissing gives 0, the same answer as for an id with nothing stored.
        EXPECT_EQ(menu.TrackMenuID(5, {10, 10}), 0);
    }
    EXPECT_EQ(menu.TrackMenuID(6, {10, 10}), 0); // nothing stored: nothing shown
    // The listed titles leave out the separator, unlike the indexes a chooser uses.
    EXPECT_EQ(menu.GetMenuItems(5), (std::vector<std::string>{"Cut", "Copy"}));
    EXPECT_TRUE(menu.GetMenuItems(6).empty());

    // The stored entries come first, then the given ones; id 0 names no stored menu.
    {
        // The stored menu fills indexes 0 to 2, so "Paste" lands on 3. No line is added between
        // the stored and the given entries, or index 3 would be that line.
        const Chooser choose(3);
        const Item chosen = menu.TrackWithMenuID(5, {10, 10}, {Entry("Paste", 3)});
        EXPECT_EQ(chosen.GetCommandID(), 3);
        EXPECT_EQ(chosen.GetUserData(), "data Paste");
    }
    {
        const Chooser choose(0);
        EXPECT_EQ(menu.TrackWithMenuID(0, {10, 10}, {Entry("Paste", 3)}).GetCommandID(), 3);
    }
    EXPECT_EQ(menu.TrackEmpty({10, 10}), 0); // an empty menu offers nothing to choose
}

namespace {

// Makes a colour item: the name is "color" and the user data holds the colour as hex, four digits
// for each of red, green and blue.
Item::Ptr Color(const std::string& title, int command, const std::string& hex, bool checked = false) {
    return std::make_shared<Item>(title, command, true, checked, "color", hex);
}

// The palette of the menu's "Colors" entry; null when the entry is not one.
SCColorPaletteViewController* PaletteOf(const QAction* action) {
    // An ordinary action fails this cast, and defaultWidget() must not be called on the null
    // result.
    const auto* entry = qobject_cast<const QWidgetAction*>(action);
    return entry ? qobject_cast<SCColorPaletteViewController*>(entry->defaultWidget()) : nullptr;
}

} // namespace

TEST(SCContextMenuImpTest, AColourRunBecomesOnePaletteEntry) {
    SCContextMenuImp imp;
    const Item::List items{Color("Red", 101, "#FFFF00000000"), Color("Green", 102, "#0000FFFF0000", true),
                           Color("Blue", 103, "#00000000FFFF"), Separator(), Entry("Cut", 1)};
    const std::unique_ptr<QMenu> menu = imp.BuildMenu(items);
    // Three neighbouring colour items collapse into one entry, while the separator and the text
    // entry after them stay as they are.
    EXPECT_EQ(Shape(*menu), (std::vector<std::string>{"Colors", "|", "Cut"}));
    SCColorPaletteViewController* palette = PaletteOf(menu->actions()[0]);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetSwatchCount(), 3);
    EXPECT_EQ(palette->property("indentCount").toDouble(), 1.0) << "a checked colour does not indent";

    // Children are found in the order they were added, so index 1 is "Green", the checked one.
    const QList<SCColorSwatch*> swatches = palette->findChildren<SCColorSwatch*>();
    ASSERT_EQ(swatches.size(), 3);
    EXPECT_EQ(swatches[1]->toolTip(), "Green");
    EXPECT_EQ(swatches[1]->GetTag(), 102);
    EXPECT_TRUE(swatches[1]->isChecked());
    EXPECT_FALSE(swatches[0]->icon().isNull());
}

TEST(SCContextMenuImpTest, CheckedTextEntriesIndentThePalette) {
    SCContextMenuImp imp;
    const std::unique_ptr<QMenu> menu =
        imp.BuildMenu({Entry("Highlight", 5, true, true), Color("Yellow", 104, "#FFFFFFFF0000")});
    EXPECT_EQ(Shape(*menu), (std::vector<std::string>{"Highlight", "Colors"}));
    SCColorPaletteViewController* palette = PaletteOf(menu->actions()[1]);
    ASSERT_NE(palette, nullptr);
    // A checked text entry raises the indent from 1 to 2, whereas a checked colour leaves it at 1.
    EXPECT_EQ(palette->property("indentCount").toDouble(), 2.0);
    // The palette holds a single swatch here but still asks for more than seven swatch widths.
    EXPECT_GT(palette->sizeHint().width(), 7 * SCColorSwatch::kWidth);
}

TEST(SCContextMenuImpTest, AnEntryRightAfterTheColoursIsKept) {
    SCContextMenuImp imp;
    const std::unique_ptr<QMenu> menu = imp.BuildMenu({Color("Red", 101, "#FFFF00000000"), Entry("Cut", 1)});
    EXPECT_EQ(Shape(*menu), (std::vector<std::string>{"Colors", "Cut"}));
}

TEST(SCContextMenuImpTest, ClickingASwatchClosesTheMenuAndChoosesItsColour) {
    SVScopedTypingState typing;
    SCContextMenuImp imp;
    const Item::List items{Entry("Cut", 1), Color("Red", 101, "#FFFF00000000"), Color("Blue", 103, "#00000000FFFF")};
    QObject context;
    bool modalWhileUp = false;
    // Runs inside the event loop of Track below. Capturing locals by reference works because they
    // outlive that call, and context cancels the timer if the test ends early.
    QTimer::singleShot(50, &context, [&] {
        // Read before the click, since the click closes the menu.
        modalWhileUp = typing->IsModal();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // "Red" and "Blue" share one palette, which is the last action, and its last swatch is
        // "Blue" with command 103.
        SCColorPaletteViewController* palette = PaletteOf(menu->actions().back());
        if (palette)
            palette->findChildren<SCColorSwatch*>().back()->click();
    });
    QTimer::singleShot(5000, &context, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    const Item chosen = imp.Track({10, 10}, items, false);
    EXPECT_EQ(chosen.GetCommandID(), 103);
    EXPECT_EQ(chosen.GetTitle().GetText(), "Blue");
    // The click has to close the popup by itself; the five-second timer is only there to end a
    // hanging test.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(modalWhileUp) << "periodic actions wait while the menu is up";
    EXPECT_FALSE(typing->IsModal());
}
