/*
 * Looks up actions by name in a table of handlers and runs them, and decides whether an item is
 * enabled. Validation reaches the shared routine only for an object that is also an
 * SCCommandValidator; mHandled then carries the verdict back from its UpdateCommand.
 */
#include "platform/commands/SCResponder.h"

#include "platform/commands/SCCommandValidation.h"
#include "platform/commands/SCCommandValidator.h"

SCResponder::~SCResponder() = default;

void SCResponder::AddAction(std::string action, ActionHandler handler) {
    mActions.insert_or_assign(std::move(action), std::move(handler));
}

bool SCResponder::RespondsToAction(std::string_view action) const { return mActions.find(action) != mActions.end(); }

bool SCResponder::PerformAction(std::string_view action, SVCommandUIObject& sender) {
    const auto found = mActions.find(action);
    return found != mActions.end() && found->second && found->second(sender);
}

bool SCResponder::ValidateUserInterfaceItem(SVCommandUIObject& item) {
    if (!dynamic_cast<SCCommandValidator*>(this))
        return true;
    if (!mUsesHandledFlag)
        return sv::platform::ValidateUserInterfaceItem(item, *this);
    // Set before the call, so an UpdateCommand that does not call SetCommandHandled counts as
    // having decided.
    mHandled = true;
    const bool enabled = sv::platform::ValidateUserInterfaceItem(item, *this);
    // An item the validator does not know keeps the platform's answer: its action is here.
    return mHandled ? enabled : true;
}

void SCResponder::CommandWasValidated(SVCommandUIObject&) { mHandled = true; }
