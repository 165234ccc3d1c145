#pragma once

#include "model/documents/SVSPCommandHndlr.h"
#include "ui/windows/views/SCTextView.h"

class SVSPText;

// The view of a script-text panel of a script window: a text view that runs the script commands
// on its document (it is their command handler). Its text follows undo while it is not the
// focused panel. When it goes, the Cuewise list of its text is cancelled (reset when the view
// has no script text any more).
class SCScriptView : public SCTextView, public SVSPCommandHndlr {
public:
    SCScriptView(std::unique_ptr<SCGalleyTextViewController> controller, SCDocument* document);
    ~SCScriptView() override;

    int GetPanelType() const override { return kScriptPanel; }
    bool IsRichTextView() const override { return false; }
    // The core document of its platform document; null without one or for another kind.
    SVSPDocument* GetCoreDocument() const override;
    SVSPDocument* GetSPDocument() override { return GetCoreDocument(); }
    // The view's text as a script text; null otherwise.
    SVSPText* GetScriptText() const;

    // When the other view shows the script, this pane scrolls to its scroll position.
    void MatchScrollPosition(SVView& other) override;
    // The view controller hears of the scroll inside the pane's drawing.
    void NotifyScrolled() override;
    // The pane takes note of its text's selection again and, in a visible window, draws what
    // was queued for it.
    void RefreshTextPane();

    void RegisterNotifications() override;
    // Nothing while the view is hidden; "Undo Occurred" in a panel without focus has the pane
    // take note of the changed selection; the rest as any text view.
    void Notify(const SVNotification& notification) override;

private:
    void RegisterUndoNotification();
};
