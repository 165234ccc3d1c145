/*
 * Builds a QMenu from a list of items, runs it and reports the item chosen. BuildMenu starts a new
 * generation and Fill numbers the items in mBuilt; each plain entry carries its number and
 * generation, each colour swatch its number. A choice comes back either as the action from Exec
 * or, for a swatch, through mSwatchChoice, which ShowMenu and Track look at first. This state
 * describes the latest menu built, so a choice must be read before the next build.
 */
#include "platform/display/SCContextMenuImp.h"

#include "platform/app/SCCBundle.h"
#include "platform/display/SCColorSwatches.h"
#include "platform/loop/SCModalGate.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <QWidgetAction>

namespace {

// Its command id of 0 matches what ShowMenu returns when nothing is chosen.
SVContextMenuItem NothingChosen() { return SVContextMenuItem(std::string(), 0, true, false, {}, {}); }

// Menu texts mark a shortcut letter with "&": a title's own ampersands are doubled.
QString MenuText(const SVContextMenuItem& item) {
    return QString::fromStdString(item.GetTitle().GetText()).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The number of the menu an action belongs to, and the position of its item there.
constexpr const char kMenuProperty[] = "scrivoraContextMenu";
constexpr const char kPositionProperty[] = "scrivoraContextMenuItem";

// Without a factory the list is empty, which makes Exec return at once.
SVContextMenuItem::List StoredMenu(std::int32_t menuID) {
    const SVContextMenuFactory::Holder& factory = SVContextMenuFactory::GetInstance();
    return factory ? factory->GetStoredMenu(menuID) : SVContextMenuItem::List();
}

constexpr char kColorKind[] = "color";

bool IsColorItem(const SVContextMenuItem& item) { return item.GetName() == kColorKind; }

// The icon an item's image text names: an image of the resources' "Images" folder, else one of
// the icon theme; none for an empty text.
QIcon NamedIcon(const std::string& name) {
    if (name.empty())
        return QIcon();
    const QString text = QString::fromStdString(name);
    const QUrl file = SCCBundle().CopyResourceURL(text, QStringLiteral("png"), QStringLiteral("Images"));
    // A resource that isn't found gives no local file URL, and the name is then tried in the icon
    // theme.
    if (file.isLocalFile())
        return QIcon(file.toLocalFile());
    return QIcon::fromTheme(text);
}

// Swatches line up with the text entries, which move right when any of them shows a check mark.
double PaletteIndent(const SVContextMenuItem::List& items) {
    // Only this level's items count, since Fill asks again for each submenu. A checked colour item
    // marks its swatch, not a text entry, so it doesn't move the palette.
    for (const SVContextMenuItem::Ptr& item : items) {
        if (item && item->IsChecked() && !IsColorItem(*item))
            return 2.0;
    }
    return 1.0;
}

// Closes the popped-up menu and the menus it was opened from.
void ClosePopups() {
    // Each pass closes the innermost popup, submenus before their parents. The cap ends the loop
    // even if a popup refuses to close.
    for (int i = 0; i < 16; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

} // namespace

SCContextMenuImp::SCContextMenuImp() = default;

SCContextMenuImp::~SCContextMenuImp() = default;

std::int32_t SCContextMenuImp::ShowMenu(std::int32_t menuID, const SVGenericPoint<int>& location) {
    std::unique_ptr<QMenu> menu = BuildMenu(StoredMenu(menuID));
    const QAction* chosen = Exec(*menu, location);
    // A swatch click closes the menu without triggering one of its entries, so the noted position
    // comes before the action. The menu stays alive until the return because the chosen action
    // belongs to it.
    if (mSwatchChoice)
        return mBuilt[*mSwatchChoice]->GetCommandID();
    return IsCurrent(chosen) ? chosen->data().toInt() : 0;
}

// Id 0 names no stored menu: the menu shown is empty.
std::int32_t SCContextMenuImp::ShowMenu(const SVGenericPoint<int>& location) { return ShowMenu(0, location); }

SVContextMenuItem SCContextMenuImp::Track(std::int32_t menuID, const SVGenericPoint<int>& location,
                                          const SVContextMenuItem::List& items, bool flag) {
    if (menuID == 0)
        return Track(location, items, flag);
    // Stored items come first, then the caller's. The two are joined in a list of their own before
    // the menu is built, so separators and colour runs are handled across the seam.
    SVContextMenuItem::List all = StoredMenu(menuID);
    all.insert(all.end(), items.begin(), items.end());
    return Track(location, all, flag);
}

SVContextMenuItem SCContextMenuImp::Track(const SVGenericPoint<int>& location, const SVContextMenuItem::List& items,
                                          bool) {
    std::unique_ptr<QMenu> menu = BuildMenu(items);
    const QAction* chosen = Exec(*menu, location);
    if (mSwatchChoice)
        return *mBuilt[*mSwatchChoice];
    return GetChosenItem(chosen);
}

std::vector<std::string> SCContextMenuImp::GetMenuStrings(std::int32_t menuID) {
    std::vector<std::string> texts;
    // Top-level titles only; the entries of submenus aren't listed.
    for (const SVContextMenuItem::Ptr& item : StoredMenu(menuID)) {
        if (item && !item->IsSeparator())
            texts.push_back(item->GetTitle().GetText());
    }
    return texts;
}

QAction* SCContextMenuImp::Exec(QMenu& menu, const SVGenericPoint<int>& location) {
    // An empty menu would run its loop with nothing to choose.
    if (menu.isEmpty())
        return nullptr;
    QWidget* window = QApplication::activeWindow();
    const QPoint point(location.x, location.y);
    // Periodic actions wait while the menu is up, as they do for a modal dialog.
    const SCModalScope modal;
    // The location is relative to the active window, or taken as a screen position when there is
    // none. The result is null when the menu is dismissed.
    return menu.exec(window ? window->mapToGlobal(point) : point);
}

bool SCContextMenuImp::IsCurrent(const QAction* action) const {
    if (!action)
        return false;
    bool ok = false;
    const qulonglong generation = action->property(kMenuProperty).toULongLong(&ok);
    // An action from an earlier build has an older number, say 3 while 4 is current, and its
    // position would point into the wrong list. Entries without the property, such as a palette,
    // fail the conversion and don't count either.
    return ok && generation == mGeneration;
}

std::unique_ptr<QMenu> SCContextMenuImp::BuildMenu(const SVContextMenuItem::List& items, QWidget* parent) {
    // Must be emptied before Fill, whose positions start again at 0; a leftover swatch choice
    // would otherwise override the new menu's result.
    mBuilt.clear();
    mSwatchChoice.reset();
    ++mGeneration;
    auto menu = std::make_unique<QMenu>(parent);
    Fill(*menu, items);
    return menu;
}

// Runs once per menu level. All levels share mBuilt, so a position is unique across the menu and
// its submenus.
void SCContextMenuImp::Fill(QMenu& menu, const SVContextMenuItem::List& items) {
    const double indent = PaletteIndent(items);
    SCColorPaletteViewController* palette = nullptr;
    const SVContextMenuItem* previous = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SVContextMenuItem* item = items[i].get();
        // A null entry leaves the previous item and an open palette untouched, so it doesn't split
        // a run of colours.
        if (!item)
            continue;
        if (IsColorItem(*item)) {
            // A run of colour items fills one palette, added when the run ends.
            if (!palette)
                palette = sv::platform::MakeColorPaletteViewController(indent);
            sv::platform::AddColorSwatchForMenuItem(*item, *palette,
                                                    [this, position = Keep(items[i])](SCColorSwatch&) {
                                                        ChooseSwatch(position);
                                                    });
            previous = item;
            continue;
        }
        // The palette goes in before the item that ended its run, which keeps the list's order.
        if (palette) {
            AddPalette(menu, palette);
            palette = nullptr;
        }
        if (item->IsSeparator()) {
            // Never at either end of a menu, never two in a row.
            if (i + 1 < items.size() && previous && !previous->IsSeparator())
                menu.addSeparator();
        } else if (item->HasChildren()) {
            QMenu* submenu = menu.addMenu(MenuText(*item));
            submenu->setIcon(NamedIcon(item->GetUserData()));
            submenu->setEnabled(item->IsEnabled());
            // Only leaf entries get a position and generation; the submenu's own entry has none
            // and can't be reported as the choice.
            Fill(*submenu, item->GetChildren());
        } else {
            QAction* action = menu.addAction(MenuText(*item));
            action->setIcon(NamedIcon(item->GetUserData()));
            action->setEnabled(item->IsEnabled());
            action->setCheckable(item->IsChecked());
            action->setChecked(item->IsChecked());
            // ShowMenu answers with this id, while Track uses the position below to return the
            // whole item.
            action->setData(QVariant::fromValue(item->GetCommandID()));
            action->setProperty(kPositionProperty, QVariant::fromValue(Keep(items[i])));
            action->setProperty(kMenuProperty, QVariant::fromValue(mGeneration));
        }
        previous = item;
    }
    // A run that reaches the end of the list has no later item to add its palette.
    if (palette)
        AddPalette(menu, palette);
}

qulonglong SCContextMenuImp::Keep(const SVContextMenuItem::Ptr& item) {
    // Holding the item's pointer here lets the choice be read after the menu has closed. The first
    // item kept gets position 0.
    mBuilt.push_back(item);
    return static_cast<qulonglong>(mBuilt.size() - 1);
}

void SCContextMenuImp::AddPalette(QMenu& menu, SCColorPaletteViewController* palette) {
    // Sized only now, with the run complete, because the size hint depends on the number of
    // swatches.
    palette->resize(palette->sizeHint());
    auto* entry = new QWidgetAction(&menu);
    entry->setText(QStringLiteral("Colors"));
    // The action takes ownership of the palette and the menu owns the action, so both go with the
    // menu.
    entry->setDefaultWidget(palette);
    menu.addAction(entry);
}

void SCContextMenuImp::ChooseSwatch(qulonglong position) {
    if (position >= mBuilt.size())
        return;
    // The position was checked against mBuilt above, so ShowMenu and Track index with it directly.
    mSwatchChoice = position;
    ClosePopups();
}

SVContextMenuItem SCContextMenuImp::GetChosenItem(const QAction* action) const {
    // Checked before the position is read, since a stale position can still be within range of the
    // current list.
    if (!IsCurrent(action))
        return NothingChosen();
    bool ok = false;
    const qulonglong index = action->property(kPositionProperty).toULongLong(&ok);
    if (!ok || index >= mBuilt.size())
        return NothingChosen();
    return *mBuilt[index];
}

std::unique_ptr<SVContextMenuImp> SCContextMenuFactory::Create() { return std::make_unique<SCContextMenuImp>(); }

void sv::platform::InstallContextMenuFactory() {
    SVContextMenuFactory::SetCreator([] { return std::make_unique<SCContextMenuFactory>(); });
    SVContextMenuFactory::GetInstance(std::make_unique<SCContextMenuFactory>());
}
