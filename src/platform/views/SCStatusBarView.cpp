/*
 * Builds a checkable menu from one static table and ties each action to its preference through the
 * action's object name, which holds the key. The preferences decide what counts as shown: the
 * checks are read from them when the menu is built and again just before it opens. A choice flips
 * the stored value and then tells the delegate, if one is set.
 */
#include "platform/views/SCStatusBarView.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

struct StatusItem {
    const char* title;  // null: a separator
    const char* key;
};

constexpr StatusItem kItems[] = {
    {"Page Number", sv::prefs::kStatusPageNumber},
    {"Scene Number", sv::prefs::kStatusSceneNumber},
    {nullptr, nullptr},
    {"Document Status", sv::prefs::kStatusDocumentStatus},
    {nullptr, nullptr},
    {"Focus Mode", sv::prefs::kStatusFocus},
    {"Appearance", sv::prefs::kStatusTheme},
    {"Zoom Slider", sv::prefs::kStatusZoomSlider},
    {"Sprint Timer", sv::prefs::kStatusSprintTimer},
    {"Zoom", sv::prefs::kStatusZoom},
};

bool IsShown(const QString& key) {
    // Starts as true, so a key for which GetBool leaves the value untouched counts as shown.
    bool shown = true;
    SVPreferences().GetBool(key.toStdString(), shown);
    return shown;
}

} // namespace

SCStatusBarView::SCStatusBarView(QWidget* parent) : QStatusBar(parent), mMenu(new QMenu(this)) {
    mMenu->setObjectName(QStringLiteral("statusBarMenu"));
    connect(mMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : mMenu->actions()) {
            if (!item->isSeparator())
                ValidateMenuItem(item);
        }
    });
    connect(mMenu, &QMenu::triggered, this, [this](QAction* item) { SaveOptions(item); });
    RebuildMenu();
}

void SCStatusBarView::RebuildMenu() {
    // The menu is the parent of its actions, so clearing it deletes them; a QAction pointer kept
    // from before a rebuild must not be used afterwards.
    mMenu->clear();
    for (const StatusItem& item : kItems) {
        if (item.title)
            mMenu->addAction(MenuItemWithTitle(QString::fromLatin1(item.title), item.key));
        else
            mMenu->addSeparator();
    }
}

QAction* SCStatusBarView::MenuItemWithTitle(const QString& title, const char* key) {
    auto* item = new QAction(title, mMenu);
    item->setObjectName(QString::fromLatin1(key));
    item->setCheckable(true);
    item->setChecked(IsShown(item->objectName()));
    return item;
}

void SCStatusBarView::ValidateMenuItem(QAction* item) const {
    if (!item)
        return;
    item->setEnabled(true);
    item->setChecked(IsShown(item->objectName()));
}

void SCStatusBarView::SaveOptions(QAction* item) {
    if (!item || item->objectName().isEmpty())
        return;
    // A checkable action has flipped its check by the time it is chosen; the stored state
    // decides, so that choosing the item always flips what is stored.
    const bool shown = !IsShown(item->objectName());
    // With true stored, the click has already turned the check off; shown becomes false, and the
    // check and the store agree. setChecked does not emit triggered, so this does not call itself
    // again.
    item->setChecked(shown);
    SVPreferences().SetBool(item->objectName().toStdString(), shown);
    if (mDelegate)
        mDelegate->UpdateStatusBar();
}

void SCStatusBarView::contextMenuEvent(QContextMenuEvent* event) {
    RebuildMenu();
    // popup returns at once; the choice arrives later through the triggered signal.
    mMenu->popup(event->globalPos());
    event->accept();
}
