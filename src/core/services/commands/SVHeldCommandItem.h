#pragma once

#include "core/services/commands/SVCommand.h"

#include <memory>
#include <string>

// An interface item under validation as handlers and boards take it: everything they tell it goes
// through its holder, which keeps the validation answer (a validation that wrote straight to the
// holder's platform item would read as disabled).
class SVHeldCommandItem : public SVCommandUIObjectImp {
public:
    explicit SVHeldCommandItem(SVCommandUIObject& holder) : mHolder(holder) {}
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
