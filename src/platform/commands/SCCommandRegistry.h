#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <unordered_map>

class QAction;

// The one shared QAction of every menu command, by command id: each window's menu bar shows the
// same actions, so a command has one enabled state, one check and one shortcut whichever window
// is in front. The action's data is its command id and its property "scrivoraAction" names the
// handler that runs it. The registry owns the actions.
class SCCommandRegistry : public QObject {
    Q_OBJECT
public:
    static constexpr char kActionProperty[] = "scrivoraAction";

    explicit SCCommandRegistry(QObject* parent = nullptr);

    // Makes the action of the id, or answers the one made before (titles and keys stay those of
    // the first call). The title may mark its access letter with "&"; an empty shortcut gives none.
    QAction* AddAction(int commandID, const QString& title, const std::string& action, const QString& shortcut = {},
                       bool checkable = false);
    // Null when no action has the id.
    QAction* Find(int commandID) const;
    const std::unordered_map<int, QAction*>& GetActions() const { return mActions; }

    // The handler an action names; empty for an action made elsewhere.
    static std::string ActionName(const QAction* action);

Q_SIGNALS:
    // An action of the registry was triggered (a click, its shortcut).
    void ActionTriggered(QAction* action);

private:
    std::unordered_map<int, QAction*> mActions;
};
