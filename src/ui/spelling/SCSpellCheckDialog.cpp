/*
 * Joins the spell-check walk to its tool window: the walk's requests are passed on to the
 * controller that lives in the window, and the controller calls back into the walk through the
 * pointer set in the constructor. The static calls reach the one panel through the holder; showing
 * makes it if needed, closing does not. Showing resets the controller, which starts a new walk,
 * and may then go straight to the first finding.
 */
#include "ui/spelling/SCSpellCheckDialog.h"

#include "model/galleytext/text/SVGalleyText.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"
#include "platform/windows/SCNSWindow.h"
#include "ui/spelling/SCSpellingController.h"

namespace {

constexpr int kWholeDocumentMode = 1;

} // namespace

// The raw pointer is taken before the window receives the controller, since the move empties the
// unique_ptr. The controller's constructor has already run its Reset without a dialog, so making
// the panel starts no walk.
SCSpellCheckDialog::SCSpellCheckDialog() {
    auto controller = std::make_unique<SCSpellingController>();
    mController = controller.get();
    mWindow = std::make_unique<SCNSWindow>("Spelling", std::move(controller), SCNSWindow::Kind::kPalette);
    mController->SetDialog(this);
}

SCSpellCheckDialog::~SCSpellCheckDialog() {
    // The walk's own teardown must not reach the controller that goes with the window.
    mController->SetDialog(nullptr);
}

SCSpellCheckDialog& SCSpellCheckDialog::GetSpellCheckDialog() {
    SVSpellCheckDialogHolder::Holder& holder = SVSpellCheckDialogHolder::GetInstance();
    if (!holder)
        SVSpellCheckDialogHolder::GetInstance(std::make_unique<SVSpellCheckDialogHolder>());
    SVSpellCheckDialogHolder& kept = *SVSpellCheckDialogHolder::GetInstance();
    auto* dialog = dynamic_cast<SCSpellCheckDialog*>(kept.Get());
    // The cast gives null both for an empty holder and for a dialog of another class; in either
    // case a new panel is put in the holder.
    if (!dialog) {
        auto made = std::make_unique<SCSpellCheckDialog>();
        dialog = made.get();
        kept.Set(std::move(made));
    }
    return *dialog;
}

void SCSpellCheckDialog::ShowSpellCheckDialog(bool start) {
    SCSpellCheckDialog& dialog = GetSpellCheckDialog();
    dialog.mWindow->Show();
    dialog.mWindow->MakeKey();
    if (!dialog.GetPane()) {
        dialog.Disable();
        return;
    }
    dialog.mController->Reset();
    const SVGalleyText* text = dialog.GetText();
    // Reset has just emptied the error word, so StartSkip takes its start branch instead of
    // ignoring a word.
    if (start && text && text->GetTextSize() > 0)
        dialog.mController->StartSkip();
}

void SCSpellCheckDialog::CloseSpellCheckDialog() {
    if (SVSpellCheckDialogHolder::GetInstance())
        if (auto* dialog = dynamic_cast<SCSpellCheckDialog*>(SVSpellCheckDialogHolder::GetSpellCheckDialog()))
            dialog->mWindow->GetWindow()->close();
}

void SCSpellCheckDialog::RunSpellingDialog(int mode) { ShowSpellCheckDialog(mode == kWholeDocumentMode); }

bool SCSpellCheckDialog::IsVisible() const { return mWindow->IsVisible(); }

void SCSpellCheckDialog::ContinueCheck() { mController->SpellCheck(false); }
void SCSpellCheckDialog::EnableControls(bool enabled) { mController->EnableControls(enabled); }
void SCSpellCheckDialog::SelectionChanged() { mController->SelectionChanged(); }

// Clears both words after setting the kind, so a caller that has words to show must set them after
// this call.
void SCSpellCheckDialog::SetSpellingProblem(SVSpellProblemKind kind) {
    mController->EnableLearnButton(kind == kSpellMisspelled);
    mController->SetSpellingProblem(kind);
    mController->SetErrorWord({});
    mController->SetChangeTo({});
}

void SCSpellCheckDialog::EnableStartButton(bool enabled) { mController->EnableStartButton(enabled); }
void SCSpellCheckDialog::EnableLearnButton(bool enabled) { mController->EnableLearnButton(enabled); }
void SCSpellCheckDialog::EnableSkipAndReplaceAllButtons(bool enabled) { mController->EnableSkipAndReplaceAllButtons(enabled); }
void SCSpellCheckDialog::EnableChangeToField(bool enabled) { mController->EnableChangeToField(enabled); }
void SCSpellCheckDialog::EnableGuessTable(bool enabled) { mController->EnableGuessTable(enabled); }
void SCSpellCheckDialog::ClearSuggestions() { mController->ClearSuggestions(); }
void SCSpellCheckDialog::SetErrorWord(const std::string& word) { mController->SetErrorWord(word); }
void SCSpellCheckDialog::SetChangeTo(const std::string& text) { mController->SetChangeTo(text); }
