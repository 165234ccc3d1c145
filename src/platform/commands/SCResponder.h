#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

class SVCommandUIObject;

// One link of the responder chain, through which menu items, toolbar items and segments find the
// object that runs their action (the handler that an item names) and validates them.
//
// Widgets that are responders are found by climbing from the focus widget to its window; a
// responder's next responder links the objects that are not widgets (a view's controller, a
// window's controller, its document) directly after it. A responder answers the actions it
// implements (AddAction, or RespondsToAction and PerformAction overridden).
//
// Validation (ValidateUserInterfaceItem): a responder that is an SCCommandValidator validates
// through its UpdateCommand; one that is not enables every item whose action it implements (the
// platform's validation). A responder with the handled flag (the application, the documents)
// falls back to the platform's validation for the items its UpdateCommand leaves unhandled.
// Main thread only.
class SCResponder {
public:
    using ActionHandler = std::function<bool(SVCommandUIObject& sender)>;

    SCResponder() = default;
    SCResponder(const SCResponder&) = delete;
    SCResponder& operator=(const SCResponder&) = delete;
    virtual ~SCResponder();

    // The responder after this one that climbing the widgets does not reach; null by default.
    SCResponder* GetNextResponder() const { return mNext; }
    virtual void SetNextResponder(SCResponder* next) { mNext = next; }

    // Registers the handler of an action (replacing an earlier one of the same name).
    void AddAction(std::string action, ActionHandler handler);
    virtual bool RespondsToAction(std::string_view action) const;
    // Runs the action with the item as sender; false when this responder does not implement it.
    virtual bool PerformAction(std::string_view action, SVCommandUIObject& sender);

    // The enabled answer for an item whose action this responder implements, as described above.
    // The application's veto has been asked before (SCCommandRoad); validators that are asked
    // directly go through sv::platform::ValidateUserInterfaceItem, which asks it.
    virtual bool ValidateUserInterfaceItem(SVCommandUIObject& item);
    // Told when the application vetoed the item's command; marks it handled.
    virtual void CommandWasValidated(SVCommandUIObject& item);

protected:
    // Turns the handled flag on for this responder.
    void UseHandledFlag() { mUsesHandledFlag = true; }
    // Called by an UpdateCommand that decides (true) or does not know (false) the item's command.
    void SetCommandHandled(bool handled) { mHandled = handled; }

private:
    SCResponder* mNext = nullptr;
    std::map<std::string, ActionHandler, std::less<>> mActions;
    bool mUsesHandledFlag = false;
    bool mHandled = false;
};
