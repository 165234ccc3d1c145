#pragma once

#include "ui/windows/SCSinglePanelWindow.h"

class SCGalleyTextViewController;

// The window object of a rich-text document: one view, whose text view's controller runs the
// ruler. Its text is the core document's text. The creator gives it its view, then has it
// decorated (the as-you-type spelling joins there).
class SCRTWindow : public SCSinglePanelWindow {
public:
    SCRTWindow(SCDocumentWindowOwner& controller, SCDocument& document);
    ~SCRTWindow() override;

    // The display pane of the controller's text view.
    SVTextDisplay* GetTextDisplay() const override;
    SVMultiPageText* GetText() const override;
    SCRuler* GetRuler() const override;
    void ShowHideRuler(bool show) override;

    // The controller of the view's text view; null without one.
    SCGalleyTextViewController* GetViewController() const;
};
