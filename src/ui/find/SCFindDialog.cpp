/*
 * Forwards the find window's operations to a controller, which owns the window and its values, and
 * to two tab models built over that controller. Show clears the old result and refreshes the pane
 * state before it picks a tab. The controller gets back to the models through the dialog pointer
 * set in the constructor.
 */
#include "ui/find/SCFindDialog.h"

#include "model/find/SVGotoDialog.h"
#include "platform/windows/SCNSWindow.h"
#include "ui/find/SCFindController.h"
#include "ui/find/SCFindReplacePage.h"
#include "ui/find/SCGotoPage.h"

// The find page keeps a reference to the controller, so the controller has to be made first and
// outlive it.
SCFindDialog::SCFindDialog() : mController(std::make_unique<SCFindController>()) {
    mController->SetFindDialog(this);
    mFindPage = std::make_unique<SCFindReplacePage>(*mController);
    mGotoPage = std::make_unique<SCGotoPage>(*mController);
}

SCFindDialog::~SCFindDialog() {
    // Cleared first, so the controller can't reach a tab model through this dialog while the
    // models are being destroyed.
    mController->SetFindDialog(nullptr);
    mGotoPage.reset();
    mFindPage.reset();
    mController.reset();
}

void SCFindDialog::Show(int kind) {
    GetWindow().Show();
    mFindPage->SetResultsLabel(std::string());
    mFindPage->UpdatePaneState();
    if (kind == kFindTab) {
        mController->SelectFind();
    } else if (kind == kGotoTab) {
        mController->SelectGoto();
    } else if (const int goToType = SVGotoDialog::KindOfShow(kind); goToType >= 0) {
        mController->SelectGotoPane(goToType);
    }
}

void SCFindDialog::Hide() { GetWindow().Hide(); }

bool SCFindDialog::IsVisible() const { return GetWindow().IsVisible(); }

SVGenericRect<int> SCFindDialog::GetFrame() const { return GetWindow().GetFrame(); }

// The destructor's reset empties the pointer before deleting the controller, so a call during that
// deletion gets an empty text rather than dereferencing null.
std::string SCFindDialog::GetFindText() const { return mController ? mController->FindStdString() : std::string(); }

void SCFindDialog::SetFindText(const std::string& text) { mController->SetFindText(text); }

void SCFindDialog::SetupFindReplace() { mController->SetupFindReplace(); }

SVFindReplaceDialog* SCFindDialog::GetFindReplaceDialog() { return mFindPage.get(); }

SVGotoDialog* SCFindDialog::GetGotoDialog() { return mGotoPage.get(); }

SCNSWindow& SCFindDialog::GetWindow() const { return mController->GetWindow(); }
