#pragma once

#include "ui/windows/SCDocumentWindow.h"

class SCGalleyTextView;
class SCRuler;
class SCView;

// A document window object with one view (the rich-text window, the title-page editor). It owns
// the view and starts without one. Its text pane is the view's; its text is that pane's text.
class SCSinglePanelWindow : public SCDocumentWindow {
public:
    SCSinglePanelWindow(SCDocumentWindowOwner& controller, SCDocument& document);
    // Retires, undoes the decorations, then deletes the view.
    ~SCSinglePanelWindow() override;

    // Takes the view (replacing the one it had).
    void SetView(std::unique_ptr<SCView> view);
    SCView* GetView() const { return mView.get(); }

    SCGalleyTextPP* GetTextPane() const override;
    SVTextDisplay* GetTextDisplay() const override;
    SVView* GetActiveView() const override;
    SVMultiPageText* GetText() const override;
    // The view's text held safely; null when it expired or is not a multi-page text.
    std::shared_ptr<SVMultiPageText> GetSharedText() const override;
    // The ruler of the view's ruler; null without view or ruler.
    virtual SCRuler* GetRuler() const;
    virtual void ShowHideRuler(bool show);

protected:
    // The text view of the view's widget (the widget itself or one inside it); null for none.
    SCGalleyTextView* GetGalleyTextView() const;

private:
    std::unique_ptr<SCView> mView;
};
