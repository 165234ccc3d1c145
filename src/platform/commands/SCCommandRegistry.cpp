#include "platform/commands/SCCommandRegistry.h"

#include <QAction>
#include <QKeySequence>

SCCommandRegistry::SCCommandRegistry(QObject* parent) : QObject(parent) {}

QAction* SCCommandRegistry::AddAction(int commandID, const QString& title, const std::string& action,
                                      const QString& shortcut, bool checkable) {
    if (QAction* existing = Find(commandID))
        return existing;
    auto* created = new QAction(title, this);
    created->setData(commandID);
    created->setProperty(kActionProperty, QString::fromStdString(action));
    created->setCheckable(checkable);
    if (!shortcut.isEmpty())
        created->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    connect(created, &QAction::triggered, this, [this, created] { Q_EMIT ActionTriggered(created); });
    mActions.emplace(commandID, created);
    return created;
}

QAction* SCCommandRegistry::Find(int commandID) const {
    const auto found = mActions.find(commandID);
    return found == mActions.end() ? nullptr : found->second;
}

std::string SCCommandRegistry::ActionName(const QAction* action) {
    return action ? action->property(kActionProperty).toString().toStdString() : std::string();
}
