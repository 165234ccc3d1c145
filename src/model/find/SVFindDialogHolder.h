#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/find/SVFindDialog.h"

#include <memory>
#include <utility>

// Keeps the application's one find window, which the application gives it at launch; the menu
// commands reach the window through it. Empty until then.
class SVFindDialogHolder : public SVAbstractSingleton<SVFindDialogHolder> {
public:
    void Set(std::unique_ptr<SVFindDialog> dialog) { mDialog = std::move(dialog); }
    SVFindDialog* Get() const { return mDialog.get(); }

    // The find window of the holder in place; null when none was given.
    static SVFindDialog* GetFindDialog()
    {
        const Holder& holder = GetInstance();
        return holder ? holder->Get() : nullptr;
    }

private:
    std::unique_ptr<SVFindDialog> mDialog;
};
