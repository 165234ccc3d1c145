/*
 * Tests the adapters that let one command item type work on a menu action, a toolbar action, a
 * segmented group of buttons or nothing at all. Each test wraps a Qt object in an adapter, calls
 * the common setters and then reads the Qt object to see what arrived. The adapters differ mainly
 * in where the id and title come from and in how a state is shown: as a check, an image or a
 * selected button.
 */
#include "platform/commands/SCEmptyCommandUIObject.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/commands/SCSegmentedControlCommandUIObject.h"
#include "platform/commands/SCToolbarCommandUIObject.h"

#include <QAction>
#include <QButtonGroup>
#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One flat colour, so a single pixel is enough to recognise the image later.
QIcon Solid(Qt::GlobalColor color) {
    QPixmap pixmap(4, 4);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// The icon's colour, to tell which image an item shows.
QRgb ColorOf(const QIcon& icon) { return icon.pixmap(4, 4).toImage().pixel(1, 1); }

} // namespace

TEST(SCMenuCommandUIObjectTest, TitlesLoseTheirAccessMarksAndDataTitlesKeepTheirs) {
    struct Case {
        const char* title;
        const char* shown;
    };
    // SetTitle drops every "&", a doubled one too: "R&&D" becomes "RD". Text that must keep its
    // mark therefore has to be escaped and set on the action itself, as below.
    for (const Case& c : {Case{"Turn &On Tracking", "Turn On Tracking"}, Case{"Hide Outline &Editor", "Hide Outline Editor"},
                          Case{"R&&D", "RD"}, Case{"&", ""}, Case{"Plain", "Plain"}}) {
        QAction action;
        SVCommandUIObject item(std::make_shared<SCMenuCommandUIObject>(&action));
        item.SetTitle(c.title);
        EXPECT_EQ(action.text().toStdString(), c.shown) << c.title;
        EXPECT_EQ(item.GetTitle(), c.shown);
    }
    // A title from data shows its "&": Qt takes "&&" for one literal mark.
    QAction data(QString::fromStdString(sv::platform::EscapeMenuTitle("R&D Draft")));
    // Escaping doubles the mark, so "R&D Draft" is stored as "R&&D Draft" and shown with one "&".
    EXPECT_EQ(data.text(), QStringLiteral("R&&D Draft"));
    EXPECT_EQ(data.iconText(), QStringLiteral("R&D Draft"));
    // The item answers the title it shows, so a handler that reads a font family or a theme from
    // the title gets the data back.
    SVCommandUIObject dataItem(std::make_shared<SCMenuCommandUIObject>(&data));
    EXPECT_EQ(dataItem.GetTitle(), "R&D Draft");
    // Reading undoes the marks by Qt's rule: the single "&" before Bold goes, the pair becomes one
    // literal "&".
    QAction marked(QStringLiteral("&Bold && Plain"));
    EXPECT_EQ(SVCommandUIObject(std::make_shared<SCMenuCommandUIObject>(&marked)).GetTitle(), "Bold & Plain");
}

TEST(SCMenuCommandUIObjectTest, StateShowsAsCheckOrAsTheProvidedImage) {
    QAction checkable;
    checkable.setCheckable(true);
    // A menu item's command id is the action's data.
    checkable.setData(1001);
    SVCommandUIObject checkItem(std::make_shared<SCMenuCommandUIObject>(&checkable));
    EXPECT_EQ(checkItem.GetCommandID(), 1001);
    EXPECT_FALSE(checkItem.IsToolbarItem());
    checkItem.SetState(1);
    EXPECT_TRUE(checkable.isChecked());
    checkItem.SetChecked(false);
    EXPECT_FALSE(checkable.isChecked());

    // No check column: only an off image is provided; state 0 shows it, state 1 keeps it.
    QAction plain;
    SVCommandUIObject plainItem(std::make_shared<SCMenuCommandUIObject>(&plain));
    QIcon off = Solid(Qt::red);
    // The provider hands out a bare pointer to an icon it does not own, so the icon must live as
    // long as the item may ask for it.
    plainItem.SetOffImageProvider([&off] { return static_cast<void*>(&off); });
    plainItem.SetState(0);
    ASSERT_FALSE(plain.icon().isNull());
    EXPECT_EQ(ColorOf(plain.icon()), QColor(Qt::red).rgb());
    // No image for the on state was provided, so the red icon from state 0 stays.
    plainItem.SetState(1);
    EXPECT_EQ(ColorOf(plain.icon()), QColor(Qt::red).rgb());
    EXPECT_FALSE(plain.isChecked());
}

TEST(SCToolbarCommandUIObjectTest, CommandIdsOfToolbarItems) {
    struct Case {
        int data;
        const char* name;
        int id;
    };
    // A data value of -1 leaves the id to the name: "Print" gives 9, "Export" has none and stays
    // -1. Any other value here wins over the name, which is how two items called "Outline" keep
    // different ids.
    for (const Case& c : {Case{-1, "Print", 9}, Case{-1, "Export", -1}, Case{1441, "Outline", 1441},
                          Case{2901, "Outline", 2901}, Case{50304, "", 50304}}) {
        QAction action;
        action.setData(c.data);
        action.setObjectName(QString::fromLatin1(c.name));
        SVCommandUIObject item(std::make_shared<SCToolbarCommandUIObject>(&action));
        EXPECT_EQ(item.GetCommandID(), c.id) << c.data << " " << c.name;
        EXPECT_TRUE(item.IsToolbarItem());
    }
}

TEST(SCToolbarCommandUIObjectTest, StateSwapsSelectedImagesOnlyWhileEnabled) {
    const QMap<QString, QIcon> images{{"Bookmark", Solid(Qt::blue)}, {"BookmarkSelected", Solid(Qt::green)}};
    // A name that is not in the map gives a null icon, which is how a missing image is reported.
    auto lookup = [&images](const QString& name) { return images.value(name); };
    QAction action;
    // Holds the name of the image now shown. It lives on the action and so carries the state from
    // one short-lived item to the next.
    action.setProperty(SCToolbarCommandUIObject::kImageNameProperty, QStringLiteral("Bookmark"));

    auto validate = [&](bool enabled, int state) {
        SVCommandUIObject item(std::make_shared<SCToolbarCommandUIObject>(&action, lookup));
        // Enabling comes before the state, because the state changes the image only if the item is
        // enabled at that moment.
        item.SetEnabled(enabled);
        item.SetState(state);
        item.SetTitle("Bookmark");
        EXPECT_EQ(item.GetTitle(), "Bookmark");
        // The item remembers its title, but the toolbar action gets no text from it.
        EXPECT_TRUE(action.text().isEmpty());
        return action.property(SCToolbarCommandUIObject::kImageNameProperty).toString();
    };
    // Disabled, so state 1 neither changes the name nor sets an icon.
    EXPECT_EQ(validate(false, 1), QStringLiteral("Bookmark"));
    EXPECT_TRUE(action.icon().isNull());
    EXPECT_EQ(validate(true, 1), QStringLiteral("BookmarkSelected"));
    EXPECT_EQ(ColorOf(action.icon()), QColor(Qt::green).rgb());
    // A second pass with state 1 must not add "Selected" to the name again.
    EXPECT_EQ(validate(true, 1), QStringLiteral("BookmarkSelected"));
    // State 0 while disabled keeps the selected image; the swap back waits for the next enabled
    // pass.
    EXPECT_EQ(validate(false, 0), QStringLiteral("BookmarkSelected"));
    EXPECT_EQ(validate(true, 0), QStringLiteral("Bookmark"));
    EXPECT_EQ(ColorOf(action.icon()), QColor(Qt::blue).rgb());

    // No image of the computed name: nothing changes.
    action.setProperty(SCToolbarCommandUIObject::kImageNameProperty, QStringLiteral("Split"));
    EXPECT_EQ(validate(true, 1), QStringLiteral("Split"));
    EXPECT_EQ(ColorOf(action.icon()), QColor(Qt::blue).rgb());
}

TEST(SCSegmentedControlCommandUIObjectTest, SegmentsSelectByIdOrIndexAndEnableTogether) {
    QButtonGroup group;
    group.setExclusive(true);
    QToolButton page, speed, normal;
    // The order of adding fixes the indexes: page is 0, speed 1 and normal 2.
    for (auto [button, id] : {std::pair{&page, 50310}, std::pair{&speed, 50308}, std::pair{&normal, 50309}}) {
        button->setCheckable(true);
        group.addButton(button, id);
    }
    auto segment = [&group](int id, int index) {
        return SVCommandUIObject(std::make_shared<SCSegmentedControlCommandUIObject>(&group, id, index));
    };
    // By id (index -1): on selects the segment with the id, off does nothing.
    segment(50308, -1).SetState(1);
    EXPECT_TRUE(speed.isChecked());
    segment(50308, -1).SetState(0);
    EXPECT_TRUE(speed.isChecked());
    // By index: selects, and deselects even in an exclusive group.
    segment(50309, 2).SetState(1);
    EXPECT_TRUE(normal.isChecked());
    EXPECT_FALSE(speed.isChecked());
    // An exclusive group refuses to uncheck its selected button, so the adapter has to lift the
    // exclusivity for this step; the check below makes sure it is restored.
    segment(50309, 2).SetState(0);
    EXPECT_FALSE(normal.isChecked());
    EXPECT_TRUE(group.exclusive());
    // The group has indexes 0 to 2, so 7 must be passed over without touching a button.
    segment(50309, 7).SetState(1);  // beyond the control: nothing

    SVCommandUIObject any = segment(50310, 0);
    EXPECT_EQ(any.GetTitle(), "Segmented Control from a toolbar");
    EXPECT_EQ(any.GetCommandID(), 50310);
    // The item stands for one segment, but enabling and disabling act on the whole group.
    any.SetEnabled(false);
    EXPECT_FALSE(page.isEnabled() || speed.isEnabled() || normal.isEnabled());
    any.SetEnabled(true);
    EXPECT_TRUE(page.isEnabled() && speed.isEnabled() && normal.isEnabled());

    SVCommandUIObject empty(std::make_shared<SCEmptyCommandUIObject>());
    // The empty adapter drops what it is given: the title reads back empty and the id is 0.
    empty.SetTitle("x");
    EXPECT_EQ(empty.GetCommandID(), 0);
    EXPECT_EQ(empty.GetTitle(), "");
}
