/*
 * Gives the dialog factory its defaults and the rest of the program free functions that reach the
 * installed factory. Each free function fetches the singleton, forwards its arguments when a
 * factory is there, and otherwise gives a neutral answer without showing anything. The defaults do
 * likewise, except that the asynchronous alert falls back on the modal one. Callers can thus ask
 * without checking for a platform first, but must tell a neutral answer from a real one.
 */
#include "core/services/dialogs/SVDialogFactory.h"

#include "core/services/dialogs/SVAskBeforeAutosaveDlgImp.h"
#include "core/services/dialogs/SVChooseDirectoryDialogImp.h"
#include "core/services/dialogs/SVProgressDialog.h"
#include "core/services/dialogs/SVProgressInterface.h"
#include "core/services/dialogs/SVProgressUpdaterImp.h"

void SVDialogFactory::RunAlertAsync(const std::string& message, const std::string& informative, int kind,
                                    const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                                    const std::string& firstTitle, const std::string& secondTitle,
                                    AlertCompletion completion) {
    // Inside the class this name means the virtual member, not the free function below, so the
    // alert comes from this same factory. The empty last argument is the preference key, which
    // leaves out the suppression check box.
    const int result =
        ShowAlert(message, informative, kind, dialogType, parent, firstTitle, secondTitle, std::string());
    // Here the completion runs before the call returns, so a caller must have everything the
    // completion uses ready beforehand.
    if (completion)
        completion(result);
}

void SVDialogFactory::DismissAlert() {}

bool SVDialogFactory::IsAlertShowing() const { return false; }

// The completion is dropped uncalled. The 0 matches none of the three button values (222, 111 and
// 333), so it can't be mistaken for a choice.
int SVDialogFactory::RunSheetAlert(const std::string&, const std::string&, const std::string&, const std::string&,
                                   const std::string&, const std::string&, bool, bool, bool, SVWindow*,
                                   SheetCompletion) {
    return 0;
}

InputDialogResult SVDialogFactory::RunInputDialog(const std::string&, const std::string&,
                                                  const std::string& initialText, const std::string&, const Filter*) {
    // The result holds the initial text although it is cancelled, so check IsCancelled before
    // using the text or GetInt.
    return InputDialogResult(true, initialText);
}

InputDialogResult SVDialogFactory::RunInputPreferenceDialog(const std::string&, const std::string&,
                                                            const std::string&) {
    // This dialog has no initial text to hand back, so the cancelled result is empty.
    return InputDialogResult(true, std::string());
}

std::unique_ptr<SVAskBeforeAutosaveDlgImp> SVDialogFactory::NewAskBeforeAutosaveDialog(const std::string&,
                                                                                       const std::string&,
                                                                                       const std::string&) {
    return nullptr;
}

std::unique_ptr<SVProgressInterface> SVDialogFactory::NewProgressDialog(const std::string&, bool, bool) {
    return nullptr;
}

std::unique_ptr<SVProgressUpdaterImp> SVDialogFactory::NewProgressUpdater() { return nullptr; }

// The cancel action is dropped along with the dialog; with a null result there is nothing that
// could call it.
std::unique_ptr<SVBaseProgressDialog> SVDialogFactory::StartProgressDialog(const std::string&, const std::string&,
                                                                           std::function<void()>) {
    return nullptr;
}

std::unique_ptr<SVChooseDirectoryDialogImp> SVDialogFactory::NewChooseFolderDialog(const SVDirectory&,
                                                                                   const std::string&) {
    return nullptr;
}

int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
              const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
              const std::string& secondTitle, const std::string& dontShowAgainKey) {
    const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance();
    // For kinds 0 and 1 this 0 equals kAlertResultOK, so without a factory the caller goes on as
    // if the first button was chosen. For kinds 2 and 3 it is neither Yes (2) nor No (3), so code
    // that tests for Yes does not proceed.
    if (!factory)
        return 0;
    return factory->ShowAlert(message, informative, buttonSet, dialogType, parent, firstTitle, secondTitle,
                              dontShowAgainKey);
}

void ShowAlertAsync(const std::string& message, const std::string& informative, int kind,
                    const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                    const std::string& firstTitle, const std::string& secondTitle,
                    SVDialogFactory::AlertCompletion completion) {
    const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance();
    // The completion is moved only in this branch, so the one below still holds it intact. That
    // branch calls it so that a caller waiting for an answer gets one even without a factory.
    if (factory)
        factory->RunAlertAsync(message, informative, kind, dialogType, parent, firstTitle, secondTitle,
                               std::move(completion));
    else if (completion)
        completion(0);
}

int ShowSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                   const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                   bool secondEnabled, bool firstEnabled, bool thirdEnabled, SVWindow* parent,
                   SVDialogFactory::SheetCompletion completion) {
    const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance();
    // Unlike ShowAlertAsync, this path leaves the completion uncalled, so the returned 0 is the
    // only answer.
    if (!factory)
        return 0;
    // The second title and its flag go before the first ones, in the order the factory's method
    // takes them. Both are plain strings and booleans, so the compiler would not notice a swap.
    return factory->RunSheetAlert(caption, message, informative, secondTitle, firstTitle, thirdTitle, secondEnabled,
                                  firstEnabled, thirdEnabled, parent, std::move(completion));
}

void DismissCurrentAlert() {
    if (const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance())
        factory->DismissAlert();
}

InputDialogResult ShowInputDialog(const std::string& prompt, const std::string& title,
                                  const std::string& initialText, const std::string& defaultButtonTitle,
                                  const Filter& filter, bool) {
    const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance();
    if (!factory)
        return InputDialogResult(true, initialText);
    // The filter travels as a pointer because the factory's method also accepts null for no
    // filter; from here it is never null. It stays the caller's object.
    return factory->RunInputDialog(prompt, title, initialText, defaultButtonTitle, &filter);
}

InputDialogResult ShowInputPreferenceDialog(const std::string& text, const std::string& buttonTitle,
                                            const std::string& preferenceKey) {
    const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance();
    // The cancelled result matches the factory's own default, so callers see the same answer with
    // no factory as with one that lacks this dialog.
    if (!factory)
        return InputDialogResult(true, std::string());
    return factory->RunInputPreferenceDialog(text, buttonTitle, preferenceKey);
}
