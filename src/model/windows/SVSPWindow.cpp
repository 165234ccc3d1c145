#include "model/windows/SVSPWindow.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVChangeDisplayModeCommand.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"

SVSPWindow::~SVSPWindow() { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }

SVScript* SVSPWindow::GetScript() const {
    SVSPDocument* document = GetSPDocument();
    return document ? document->GetScript() : nullptr;
}

void SVSPWindow::RegisterNotifications() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The script's own changes come from the script, its edits from its text.
    if (SVScript* script = GetScript()) {
        centre.AddObserver(this, SVSPDocument::kScriptChanged, script);
        if (SVSPText* text = script->GetText())
            centre.AddObserver(this, SVSPDocument::kScriptChanged, text);
    } else {
        centre.AddObserver(this, SVSPDocument::kScriptChanged);
    }
    centre.AddObserver(this, SVSplitView::kSplitViewChanged);
    centre.AddObserver(this, SVChangeDisplayModeCommand::kChangeDisplayMode);
}

void SVSPWindow::Notify(const SVNotification& notification) {
    SVSplitView* split = GetSplitView();
    if (!split)
        return;
    const std::string& name = notification.GetName();
    const SVSubject* sender = notification.GetSender();
    if (name == SVSPDocument::kScriptChanged) {
        RefreshInactivePanel();
    } else if (name == SVSplitView::kSplitViewChanged) {
        if (sender == split)
            MarkModified();
    } else if (name == SVChangeDisplayModeCommand::kChangeDisplayMode) {
        for (const SVView* panel : {split->GetFirstPanel(), split->GetSecondPanel()})
            if (panel && sender && static_cast<const SVSubject*>(panel->GetPane()) == sender) {
                MarkModified();
                return;
            }
    }
}

void SVSPWindow::RefreshInactivePanel() const {
    const SVSplitView* split = GetSplitView();
    SVView* inactive = split->GetInactivePanel();
    if (!inactive)
        return;
    const SVView* active = split->GetActivePanel();
    const bool bothScript = inactive->GetPanelType() == SVView::kScriptPanel && active &&
                            active->GetPanelType() == SVView::kScriptPanel;
    if (!bothScript)
        inactive->Refresh();
}

void SVSPWindow::MarkModified() const {
    if (SVSPDocument* document = GetSPDocument())
        document->SetModified(true);
}
