/*
 * Answers questions about a document window's pane, text and ruler by searching the widget of the
 * one view it owns. Nothing found is cached, so after SetView the next call already speaks for the
 * new view. Until a view is set the getters give null and ShowHideRuler does nothing.
 */
#include "ui/windows/SCSinglePanelWindow.h"

#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCRuler.h"
#include "ui/textview/SCRulerView.h"
#include "ui/textview/SCView.h"

SCSinglePanelWindow::SCSinglePanelWindow(SCDocumentWindowOwner& controller, SCDocument& document)
    : SCDocumentWindow(controller, document) {}

SCSinglePanelWindow::~SCSinglePanelWindow() {
    // The decorations must be undone while the view exists. Leaving that to the base destructor
    // would be too late, since mView is destroyed before it runs.
    Retire();
    UndoDecorations();
    mView.reset();
}

void SCSinglePanelWindow::SetView(std::unique_ptr<SCView> view) { mView = std::move(view); }

SCGalleyTextView* SCSinglePanelWindow::GetGalleyTextView() const {
    QWidget* widget = mView ? mView->GetWidget() : nullptr;
    if (!widget)
        return nullptr;
    if (auto* textView = qobject_cast<SCGalleyTextView*>(widget))
        return textView;
    return widget->findChild<SCGalleyTextView*>();
}

SCGalleyTextPP* SCSinglePanelWindow::GetTextPane() const {
    if (!mView)
        return nullptr;
    // A view whose pane is null or of another type falls through to the pane its text view
    // displays.
    if (auto* pane = dynamic_cast<SCGalleyTextPP*>(mView->GetTextPane()))
        return pane;
    SCGalleyTextView* textView = GetGalleyTextView();
    return textView ? textView->GetDisplayPane() : nullptr;
}

SVTextDisplay* SCSinglePanelWindow::GetTextDisplay() const { return GetTextPane(); }

SVView* SCSinglePanelWindow::GetActiveView() const { return mView.get(); }

SVMultiPageText* SCSinglePanelWindow::GetText() const {
    SCGalleyTextView* textView = GetGalleyTextView();
    return textView ? dynamic_cast<SVMultiPageText*>(textView->GetGalleyText()) : nullptr;
}

std::shared_ptr<SVMultiPageText> SCSinglePanelWindow::GetSharedText() const {
    SCGalleyTextView* textView = GetGalleyTextView();
    // The cast pointer shares ownership, so the text stays alive as long as the caller holds it; a
    // failed cast gives an empty pointer.
    return textView ? std::dynamic_pointer_cast<SVMultiPageText>(textView->GetSafeGalleyText()) : nullptr;
}

SCRuler* SCSinglePanelWindow::GetRuler() const {
    QWidget* widget = mView ? mView->GetWidget() : nullptr;
    const SCRulerView* rulerView = widget ? widget->findChild<SCRulerView*>() : nullptr;
    return rulerView ? rulerView->GetRuler().get() : nullptr;
}

void SCSinglePanelWindow::ShowHideRuler(bool show) {
    if (mView)
        mView->ShowHideRuler(show);
}
