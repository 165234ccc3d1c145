#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/dialogs/SVReformatDialog.h"

#include <memory>

class SCReformatDialogController;
class SVTextDisplay;

// The reformat palette over the front script window: the stepping of SVReformatDialog on the
// script text of the front window's script pane, the selection made in that pane, and the window
// (SCReformatDialogController), which follows the document windows and split-view panels while
// it shows. One lives for the process (Show makes it on first use).
class SCReformatDialog : public SVReformatDialog, public SVObserver {
public:
    SCReformatDialog();
    ~SCReformatDialog() override;

    // The Reformat command: the palette made on first use, shown above the document windows and
    // made active, stepping from the start of the front script's selection.
    static SCReformatDialog& Show();
    // The process's palette; null before the first Show.
    static SCReformatDialog* GetShared();

    SVSPText* GetScriptText() const override;
    // The pane of the front script window that shows the script text; null when none.
    virtual SVTextDisplay* GetScriptDisplay() const;

    SCReformatDialogController& GetController() const { return *mController; }

    // Registers for the window and panel notices while the palette shows, and drops them.
    void Observe();
    void StopObserving();
    void Notify(const SVNotification& notification) override;

protected:
    void SelectRange(SVSPText& text, const SVGenericRange<int>& range) override;

private:
    std::unique_ptr<SCReformatDialogController> mController;
};
