#pragma once

#include "core/services/notify/SVObserver.h"
#include "ui/textview/SCView.h"

#include <memory>

class SCDocument;
class SCGalleyTextView;
class SCGalleyTextViewController;

// The view of a text panel as a document window holds it: over the view of a text view
// controller (owned), with the platform document it belongs to (not owned; none for rich-text
// views). Its pane is the text view's pane. It follows "Switch Document Pane" from its own pane
// by taking the focus. Main thread only.
class SCTextView : public SCView, public SVObserver {
public:
    static constexpr char kSwitchDocumentPane[] = "Switch Document Pane";

    SCTextView(std::unique_ptr<SCGalleyTextViewController> controller, SCDocument* document);
    // Every registration goes, then the controller, then the view's widget.
    ~SCTextView() override;

    SCGalleyTextViewController* GetViewController() const { return mController.get(); }
    SCGalleyTextView* GetGalleyTextView() const;
    SCDocument* GetPlatformDocument() const { return mDocument; }

    SVDisplayPane* GetPane() const override;
    SVTextDisplay* GetTextPane() const override;
    // Redraws the text view; an active pane also has the window's status bar refreshed.
    void Refresh() override;
    void ShowHideRuler(bool show) override;
    // The text view has its window's focus.
    bool IsFocused() const override;
    void ResignFocus() override;
    void RegisterNotifications() override;
    void Notify(const SVNotification& notification) override;

protected:
    bool TakeFocus() override;

private:
    std::unique_ptr<SCGalleyTextViewController> mController;
    SCDocument* mDocument;
};
