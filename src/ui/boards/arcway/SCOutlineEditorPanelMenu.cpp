/*
 * Builds menu actions from the model's items. AddItems hands each item to AddItem, which drops
 * null entries, and Fill creates the action before settling its font, icon, enabled state and
 * handler, in that order.
 */
#include "ui/boards/arcway/SCOutlineEditorPanelMenu.h"

#include "model/arcway/SVArcwayPanelMenuItem.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/convert/SCAttributedConversion.h"
#include "platform/convert/SCFontConversion.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QVariant>

namespace {

void Fill(QMenu& menu, const SVContextMenuItem::Ptr& entry, bool withChildren,
          const SCOutlineEditorPanelMenu::Perform& perform)
{
    const SVContextMenuItem& item = *entry;
    if (item.GetCommandID() == 0) {
        menu.addSeparator();
        return;
    }
    QAction* action = nullptr;
    if (withChildren && item.HasChildren()) {
        QMenu* submenu = menu.addMenu(SCOutlineEditorPanelMenu::Title(item));
        for (const SVContextMenuItem::Ptr& child : item.GetChildren())
            if (child)
                Fill(*submenu, child, false, perform);
        // The submenu's own action takes the font, icon and enabled state below, so a parent is
        // dressed like a plain item.
        action = submenu->menuAction();
    } else {
        action = menu.addAction(SCOutlineEditorPanelMenu::Title(item));
    }
    const std::vector<SVAttributeRun>& runs = item.GetTitle().GetRuns();
    if (!runs.empty())
        action->setFont(sv::platform::ToQFont(runs.front().desc, 1.0));
    const QString icon = SCOutlineEditorPanelMenu::ThemeIconName(SVArcwayPanelMenuItem::ImageNameOf(item));
    if (!icon.isEmpty() && QIcon::hasThemeIcon(icon))
        action->setIcon(QIcon::fromTheme(icon));
    // Returning here leaves the action without id, check mark or handler, so enabling it later
    // would not make it work.
    if (!item.IsEnabled()) {
        action->setEnabled(false);
        return;
    }
    if (item.GetName() == SCOutlineEditorPanelMenu::kPopupKind)
        return;
    action->setData(QVariant::fromValue(item.GetCommandID()));
    // An unchecked item is not checkable either, so choosing it cannot switch a mark on.
    action->setCheckable(item.IsChecked());
    action->setChecked(item.IsChecked());
    // Both captures are copies, since this call's arguments are gone by the time the user chooses.
    QObject::connect(action, &QAction::triggered, action,
                     [perform, entry] {
                         if (perform)
                             perform(*entry);
                     });
}

} // namespace

QString SCOutlineEditorPanelMenu::Title(const SVContextMenuItem& item)
{
    // Escaping comes last, on the finished text, so that Qt shows an ampersand instead of taking
    // the next letter as a mnemonic.
    const QString text = sv::platform::ToFormattedTextWithCaps(item.GetTitle(), true).text;
    return QString::fromStdString(sv::platform::EscapeMenuTitle(text.toStdString()));
}

QString SCOutlineEditorPanelMenu::ThemeIconName(const std::string& imageName)
{
    // The length test also guards front(), which is undefined on an empty string.
    if (imageName.size() != 1)
        return QString();
    switch (imageName.front()) {
    case 'd':
        return QStringLiteral("format-indent-more");
    case 'e':
        return QStringLiteral("format-indent-less");
    case 'f':
        return QStringLiteral("go-up");
    case 'g':
        return QStringLiteral("go-down");
    default:
        return QString();
    }
}

void SCOutlineEditorPanelMenu::AddItem(QMenu& menu, const SVContextMenuItem::Ptr& item, bool withChildren,
                                       const Perform& perform)
{
    if (item)
        Fill(menu, item, withChildren, perform);
}

void SCOutlineEditorPanelMenu::AddItems(QMenu& menu, const SVContextMenuItem::List& items, bool withChildren,
                                        const Perform& perform)
{
    for (const SVContextMenuItem::Ptr& item : items)
        AddItem(menu, item, withChildren, perform);
}
