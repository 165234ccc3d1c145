#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/spelling/walk/SVSpellCheckDialog.h"

#include <memory>
#include <utility>

// Keeps the application's one Spelling panel, which the platform gives at launch; the
// collaboration replay reaches the walk through it. Empty until then.
class SVSpellCheckDialogHolder : public SVAbstractSingleton<SVSpellCheckDialogHolder> {
public:
    void Set(std::unique_ptr<SVSpellCheckDialog> dialog) { mDialog = std::move(dialog); }
    SVSpellCheckDialog* Get() const { return mDialog.get(); }

    // The panel of the holder in place; null when none was given.
    static SVSpellCheckDialog* GetSpellCheckDialog()
    {
        const Holder& holder = GetInstance();
        return holder ? holder->Get() : nullptr;
    }

private:
    std::unique_ptr<SVSpellCheckDialog> mDialog;
};
