#pragma once

#include "platform/commands/SCCommandRegistry.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string_view>
#include <vector>

class QButtonGroup;
class QMenu;
class QToolBar;
class QWidget;
class SCResponder;
class SVCommandUIObject;
class SVCommandUIObjectImp;

// The one road of every menu item, toolbar item and segment: validated (the application's veto
// first, then the responder that implements the item's action) and run by id.
//
// The responder chain starts at the focus widget (the active window when nothing has focus) and
// climbs its parents: each widget that is an SCResponder, then the responders linked after it
// that are not widgets (a controlled view's controller, a window's controller and document),
// then the application's responder and its delegate's. The first one that implements the
// item's action validates and runs it; without one the item is disabled.
//
// When validation runs: a menu's items when it is about to show (never an item that opens a
// sub-menu, whose id may belong to another command), and once per turn of the event loop after
// focus, "Selection Changed", "Undo Redo Changed", "Active Document Changed" or activation
// changed, every toolbar item (an item that is a control of its own validates itself, an
// SCSelfValidatingToolbarItem; a shared action a toolbar shows is validated as the menus' item)
// and every menu action that has a shortcut. A triggered action is
// validated again before it runs and refused when it answers disabled, so that neither a
// shortcut nor a click runs a command that was vetoed or disabled since the last validation.
// Main thread only.
class SCCommandRoad : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxChain = 64;

    explicit SCCommandRoad(QObject* parent = nullptr);
    ~SCCommandRoad() override;

    SCCommandRegistry& GetRegistry() { return *mRegistry; }

    // The responders after every window's own (not owned; null clears).
    void SetApplicationResponder(SCResponder* responder) { mApplication = responder; }
    void SetDelegateResponder(SCResponder* responder) { mDelegate = responder; }

    // The chain from the widget, or from the focus widget when none is given.
    std::vector<SCResponder*> GetResponderChain(QWidget* start = nullptr) const;
    // The first responder of the chain that implements the action; null when none does.
    SCResponder* GetTarget(std::string_view action, QWidget* start = nullptr) const;

    // Validates the item for its action and answers the enabled flag.
    bool Validate(SVCommandUIObject& item, std::string_view action) const;
    // Validates a menu action (its enabled flag, title and state follow the answer).
    bool ValidateAction(QAction* action) const;
    // Validates a toolbar action.
    bool ValidateToolbarAction(QAction* action) const;
    // Validates the items of the menu that do not open a sub-menu.
    void ValidateMenu(QMenu* menu) const;
    // Validates the segments of a control: the application's veto of the first command
    // disables the whole control; otherwise the chain's first responder, when it validates
    // commands, validates each segment. With ids the segments are the group's buttons in order,
    // each with its id; without, each button carries its command id as its id in the group.
    void ValidateSegments(QButtonGroup* group, const std::vector<int>& ids = {}) const;

    // Validates the menu each time it is about to show, and runs the items of its own that carry a
    // command id through the road.
    void AttachMenu(QMenu* menu);
    // Validates the toolbar's actions in every pass, and runs them through the road.
    void AttachToolbar(QToolBar* toolbar);

    // Asks for one pass in the next turn of the event loop (several asks make one pass).
    void ScheduleValidationPass();
    bool IsValidationPassPending() const { return mPassPending; }
    // The pass itself: every toolbar item, then every registry action with a shortcut or in a
    // toolbar.
    void RunValidationPass();

    // Validates the action again and, when it is enabled, runs its handler with the responder
    // that implements it; false when refused or unhandled. A click on a checkable action has
    // already turned its check (clicked): a refusal turns it back.
    bool Trigger(QAction* action, bool toolbarItem = false, bool clicked = false);
    // Runs the registry's action of the id as a click would; false when there is none or it is
    // disabled.
    bool PerformCommandWithID(int commandID);
    // Validates the registry's action of the id as its menu would; false for id 0, an id without
    // action, or a disabled one.
    bool ValidateCommandWithID(int commandID) const;

private:
    class NotificationObserver;

    bool ValidateAs(QAction* action, bool toolbarItem) const;
    static std::shared_ptr<SVCommandUIObjectImp> MakeUIObject(QAction* action, bool toolbarItem);

    SCCommandRegistry* mRegistry;
    SCResponder* mApplication = nullptr;
    SCResponder* mDelegate = nullptr;
    QList<QPointer<QToolBar>> mToolbars;
    std::unique_ptr<NotificationObserver> mObserver;
    bool mPassPending = false;
};
