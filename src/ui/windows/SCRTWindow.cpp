/*
 * Answers questions about a rich-text window by following two separate chains: the display and the
 * ruler come through the text view's controller, the text through the core document. Each step may
 * be missing, and the getters then return null.
 */
#include "ui/windows/SCRTWindow.h"

#include "model/documents/SVGalleyDocument.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"

SCRTWindow::SCRTWindow(SCDocumentWindowOwner& controller, SCDocument& document)
    : SCSinglePanelWindow(controller, document) {}

SCRTWindow::~SCRTWindow() = default;

SCGalleyTextViewController* SCRTWindow::GetViewController() const {
    SCGalleyTextView* textView = GetGalleyTextView();
    return textView ? textView->GetController() : nullptr;
}

// Goes from the text view to its controller and back to the controller's own text view, so a view
// without a controller has no display.
SVTextDisplay* SCRTWindow::GetTextDisplay() const {
    SCGalleyTextViewController* controller = GetViewController();
    SCGalleyTextView* textView = controller ? controller->GetTextView() : nullptr;
    return textView ? textView->GetDisplayPane() : nullptr;
}

// Does not depend on the view, so the text can be reached before a view is set.
SVMultiPageText* SCRTWindow::GetText() const {
    SVGalleyDocument* document = GetDocument();
    return document ? document->GetMultiPageText() : nullptr;
}

SCRuler* SCRTWindow::GetRuler() const {
    SCGalleyTextViewController* controller = GetViewController();
    return controller ? controller->GetRuler() : nullptr;
}

void SCRTWindow::ShowHideRuler(bool show) {
    if (SCGalleyTextViewController* controller = GetViewController())
        controller->ShowHideRuler(show);
}
