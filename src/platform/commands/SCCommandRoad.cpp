#include "platform/commands/SCCommandRoad.h"

#include "core/services/app/SVApp.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/commands/SCResponder.h"
#include "platform/commands/SCSegmentedControlCommandUIObject.h"
#include "platform/commands/SCSelfValidatingToolbarItem.h"
#include "platform/commands/SCToolbarCommandUIObject.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// The model's notifications after which the toolbar and the shortcuts are validated again.
constexpr std::array<const char*, 3> kRevalidatingNotifications{"Selection Changed", "Undo Redo Changed",
                                                               "Active Document Changed"};

void Append(std::vector<SCResponder*>& chain, SCResponder* responder) {
    if (responder && chain.size() < SCCommandRoad::kMaxChain &&
        std::find(chain.begin(), chain.end(), responder) == chain.end())
        chain.push_back(responder);
}

} // namespace

// Asks for a pass when the model announces a change the items show.
class SCCommandRoad::NotificationObserver : public SVObserver {
public:
    explicit NotificationObserver(SCCommandRoad& road) : mRoad(road) {
        for (const char* name : kRevalidatingNotifications)
            SVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    ~NotificationObserver() override {
        try {
            SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
        } catch (...) {
        }
    }
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    void Notify(const SVNotification&) override { mRoad.ScheduleValidationPass(); }

private:
    SCCommandRoad& mRoad;
};

SCCommandRoad::SCCommandRoad(QObject* parent)
    : QObject(parent), mRegistry(new SCCommandRegistry(this)), mObserver(std::make_unique<NotificationObserver>(*this)) {
    connect(mRegistry, &SCCommandRegistry::ActionTriggered, this,
            [this](QAction* action) { Trigger(action, false, true); });
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this] { ScheduleValidationPass(); });
        connect(app, &QGuiApplication::applicationStateChanged, this, [this] { ScheduleValidationPass(); });
    }
}

SCCommandRoad::~SCCommandRoad() = default;

std::vector<SCResponder*> SCCommandRoad::GetResponderChain(QWidget* start) const {
    std::vector<SCResponder*> chain;
    if (!start)
        start = QApplication::focusWidget();
    if (!start)
        start = QApplication::activeWindow();
    for (QWidget* widget = start; widget; widget = widget->parentWidget()) {
        auto* responder = dynamic_cast<SCResponder*>(widget);
        if (!responder)
            continue;
        Append(chain, responder);
        for (SCResponder* next = responder->GetNextResponder(); next && !dynamic_cast<QWidget*>(next);
             next = next->GetNextResponder()) {
            if (chain.size() >= kMaxChain || std::find(chain.begin(), chain.end(), next) != chain.end())
                break;
            chain.push_back(next);
        }
    }
    Append(chain, mApplication);
    Append(chain, mDelegate);
    return chain;
}

SCResponder* SCCommandRoad::GetTarget(std::string_view action, QWidget* start) const {
    for (SCResponder* responder : GetResponderChain(start)) {
        if (responder->RespondsToAction(action))
            return responder;
    }
    return nullptr;
}

bool SCCommandRoad::Validate(SVCommandUIObject& item, std::string_view action) const {
    const std::shared_ptr<SVCommandUIObjectImp>& imp = item.GetImp();
    SVApp* app = SVApp::GetInstance();
    if (!imp || !app)
        return false;
    imp->SetValidationAnswer(false);
    SCResponder* target = GetTarget(action);
    if (app->IsCommandBlocked(item.GetCommandID())) {
        item.SetEnabled(false);
        if (target)
            target->CommandWasValidated(item);
        return false;
    }
    return target && target->ValidateUserInterfaceItem(item);
}

bool SCCommandRoad::ValidateAction(QAction* action) const { return ValidateAs(action, false); }

bool SCCommandRoad::ValidateToolbarAction(QAction* action) const { return ValidateAs(action, true); }

bool SCCommandRoad::ValidateAs(QAction* action, bool toolbarItem) const {
    if (!action)
        return false;
    SVCommandUIObject item(MakeUIObject(action, toolbarItem));
    const bool enabled = Validate(item, SCCommandRegistry::ActionName(action));
    action->setEnabled(enabled);
    return enabled;
}

std::shared_ptr<SVCommandUIObjectImp> SCCommandRoad::MakeUIObject(QAction* action, bool toolbarItem) {
    if (toolbarItem)
        return std::make_shared<SCToolbarCommandUIObject>(action);
    return std::make_shared<SCMenuCommandUIObject>(action);
}

void SCCommandRoad::ValidateMenu(QMenu* menu) const {
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() || !action->data().isValid())
            continue;
        ValidateAction(action);
    }
}

void SCCommandRoad::ValidateSegments(QButtonGroup* group, const std::vector<int>& ids) const {
    if (!group)
        return;
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    const int first = ids.empty() ? group->id(buttons.front()) : ids.front();
    SVApp* app = SVApp::GetInstance();
    if (!app || app->IsCommandBlocked(first)) {
        SCSegmentedControlCommandUIObject(group, first, -1).SetEnabled(false);
        return;
    }
    const std::vector<SCResponder*> chain = GetResponderChain();
    auto* validator = chain.empty() ? nullptr : dynamic_cast<SCCommandValidator*>(chain.front());
    if (!validator)
        return;
    for (int segment = 0; segment < buttons.size(); ++segment) {
        const bool byIndex = !ids.empty();
        if (byIndex && segment >= static_cast<int>(ids.size()))
            break;
        const int id = byIndex ? ids[static_cast<std::size_t>(segment)] : group->id(buttons[segment]);
        SVCommandUIObject item(std::make_shared<SCSegmentedControlCommandUIObject>(group, id, byIndex ? segment : -1));
        validator->UpdateCommand(item);
    }
}

void SCCommandRoad::AttachMenu(QMenu* menu) {
    if (!menu)
        return;
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { ValidateMenu(menu); });
    // Items of the menu's own (the colours of a colour menu, the entries a menu rebuilds) run
    // through the road too; the registry's run through the registry, and a sub-menu's items
    // through their own menu.
    connect(menu, &QMenu::triggered, this, [this, menu](QAction* action) {
        if (action->parent() != mRegistry && menu->actions().contains(action) && action->data().isValid())
            Trigger(action, false, true);
    });
}

void SCCommandRoad::AttachToolbar(QToolBar* toolbar) {
    if (!toolbar)
        return;
    mToolbars.append(QPointer<QToolBar>(toolbar));
    connect(toolbar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        // The registry's own actions come through the registry.
        if (action->parent() != mRegistry)
            Trigger(action, true, true);
    });
}

void SCCommandRoad::ScheduleValidationPass() {
    if (mPassPending)
        return;
    mPassPending = true;
    QMetaObject::invokeMethod(this, &SCCommandRoad::RunValidationPass, Qt::QueuedConnection);
}

void SCCommandRoad::RunValidationPass() {
    mPassPending = false;
    mToolbars.removeAll(QPointer<QToolBar>());
    // The registry's actions that toolbars show, validated once with the shortcuts' below.
    std::vector<QAction*> shared;
    for (const QPointer<QToolBar>& toolbar : mToolbars) {
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator())
                continue;
            if (auto* item = dynamic_cast<SCSelfValidatingToolbarItem*>(action))
                item->Validate();
            else if (!action->data().isValid())
                continue;
            else if (action->parent() != mRegistry)
                ValidateToolbarAction(action);
            else if (action->shortcut().isEmpty() && std::find(shared.begin(), shared.end(), action) == shared.end())
                shared.push_back(action);
        }
    }
    for (const auto& [id, action] : mRegistry->GetActions()) {
        if (!action->shortcut().isEmpty())
            ValidateAction(action);
    }
    for (QAction* action : shared)
        ValidateAction(action);
}

bool SCCommandRoad::Trigger(QAction* action, bool toolbarItem, bool clicked) {
    if (!action)
        return false;
    SVCommandUIObject item(MakeUIObject(action, toolbarItem));
    const std::string name = SCCommandRegistry::ActionName(action);
    const bool clickedCheck = action->isChecked();
    const bool enabled = Validate(item, name);
    action->setEnabled(enabled);
    if (!enabled) {
        // The refused click leaves the check as it was before it, unless validation gave it
        // the state it shows.
        if (clicked && action->isCheckable() && action->isChecked() == clickedCheck)
            action->setChecked(!clickedCheck);
        return false;
    }
    SCResponder* target = GetTarget(name);
    return target && target->PerformAction(name, item);
}

bool SCCommandRoad::PerformCommandWithID(int commandID) { return Trigger(mRegistry->Find(commandID)); }

bool SCCommandRoad::ValidateCommandWithID(int commandID) const {
    QAction* action = commandID != 0 ? mRegistry->Find(commandID) : nullptr;
    return action && ValidateAction(action);
}
