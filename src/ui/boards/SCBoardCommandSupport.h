#pragma once

#include "core/services/commands/SVCommand.h"
#include "core/services/logs/SVErrorHandler.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace sv::boards {

// Runs the work of an action, a validation or a notification so that nothing it throws leaves
// it: the error is logged under the place's name and the answer is false.
template <class Work>
bool GuardedAction(const char* where, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::exception& error) {
        SVErrorHandler().LogError(where, error.what());
    } catch (...) {
        SVErrorHandler().LogError(where, "unknown error");
    }
    return false;
}

// The item under validation as the board's and the handlers' validation take it: what they tell
// it goes through its holder, which keeps the validation answer.
class HeldCommandItem : public SVCommandUIObjectImp {
public:
    explicit HeldCommandItem(SVCommandUIObject& holder) : mHolder(holder) {}
    void SetTitle(const std::string& title) override { mHolder.SetTitle(title); }
    std::string GetTitle() const override { return mHolder.GetTitle(); }
    void SetEnabled(bool enabled) override { mHolder.SetEnabled(enabled); }
    void SetState(int state) override { mHolder.SetState(state); }
    void SetChecked(bool checked) override { mHolder.SetChecked(checked); }
    void SetToolTip(const std::string& toolTip) override
    {
        if (const std::shared_ptr<SVCommandUIObjectImp>& imp = mHolder.GetImp())
            imp->SetToolTip(toolTip);
    }
    int GetCommandID() const override { return mHolder.GetCommandID(); }
    bool IsToolbarItem() const override { return mHolder.IsToolbarItem(); }

private:
    SVCommandUIObject& mHolder;
};

} // namespace sv::boards
