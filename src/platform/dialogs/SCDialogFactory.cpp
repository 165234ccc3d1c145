/*
 * Builds alerts as message boxes, runs them and turns their answer into the caller's result code;
 * the input, progress and folder dialogs are built on their own and never enter the stack.
 * ShowAlert and RunAlertAsync share the path BuildAlert, Push, Run, Remove, the first at once and
 * the second from a zero timer, while RunSheetAlert can open its box on a document window and
 * finish in a signal handler. The stack owns an alert until Remove, so its answer has to be read
 * before that call. Timers and connections hang on mContext, which ends them with the factory.
 */
#include "platform/dialogs/SCDialogFactory.h"

#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVTextUtilities.h"
#include "platform/dialogs/SCAlert.h"
#include "platform/dialogs/SCAskBeforeAutosaveDialog.h"
#include "platform/dialogs/SCChooseFolderDialog.h"
#include "platform/dialogs/SCInputDialog.h"
#include "platform/dialogs/SCInputPreference.h"
#include "platform/loop/SCModalPresenter.h"
#include "platform/progress/SCProgressDialog.h"
#include "platform/progress/SCProgressDialogController.h"
#include "platform/progress/SCProgressUpdater.h"
#include "platform/windows/SCWindow.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

// The title of the button that Escape and closing the window press.
constexpr char kCancelTitle[] = "Cancel";

// The first button is the default and, for kAlertOK, the Escape button too; for the other kinds
// Escape goes to the last button added, the one in the reject role. With kAlertYesNo and empty
// titles, Return presses "Yes" and Escape presses "No".
std::unique_ptr<SCAlert> BuildAlert(const std::string& message, const std::string& informative, int kind,
                                    const std::shared_ptr<SVDialogTypeImp>& dialogType,
                                    const std::string& firstTitle, const std::string& secondTitle) {
    auto alert = std::make_unique<SCAlert>();
    alert->SetTexts(message, informative);
    const bool yesNo = kind == kAlertYesNo;
    QPushButton* first = alert->AddButton(!firstTitle.empty() ? firstTitle : (yesNo ? "Yes" : "OK"),
                                          QMessageBox::AcceptRole);
    QPushButton* escape = first;
    if (kind != kAlertOK) {
        if (kind == kAlertYesNoCancel)
            alert->AddButton("No", QMessageBox::DestructiveRole);
        const std::string second = !secondTitle.empty() ? secondTitle : (yesNo ? "No" : "Cancel");
        escape = alert->AddButton(second, QMessageBox::RejectRole);
    }
    alert->GetBox()->setDefaultButton(first);
    alert->GetBox()->setEscapeButton(escape);
    alert->SetStyle(dialogType);
    return alert;
}

// The preference of a don't-show-again key; false once the preferences are shut down.
bool IsSuppressed(const std::string& key) {
    try {
        bool suppressed = false;
        SVPreferences().GetBool(key, suppressed);
        return suppressed;
    } catch (const std::logic_error&) {
        return false;
    }
}

// An unticked box is stored too, as false. Once the preferences are shut down the choice is
// dropped, and the caller still gets its answer.
void StoreDontShowAgain(const std::string& key, bool dontShow) {
    try {
        SVPreferences().SetBool(key, dontShow);
    } catch (const std::logic_error&) {
    }
}

// Null for a null parent as well as for a window that is not an SCWindow; RunSheetAlert then has
// nothing to attach a sheet to and runs modally.
QWidget* SheetWindow(SVWindow* parent) {
    const auto* window = dynamic_cast<SCWindow*>(parent);
    return window ? window->GetWidget() : nullptr;
}

} // namespace

SCDialogFactory::SCDialogFactory() : mContext(std::make_unique<QObject>()) {}

SCDialogFactory::~SCDialogFactory() {
    // Queued alerts that never ran go with the factory; sheets stay with their windows.
    mContext.reset();
    mAlerts.clear();
}

// The reference stays good while other alerts come and go, since the deque holds only pointers; it
// ends when Remove takes this alert out.
SCAlert& SCDialogFactory::Push(std::unique_ptr<SCAlert> alert) {
    mAlerts.push_back(std::move(alert));
    return *mAlerts.back();
}

// Compares addresses without reading the alert, so a pointer that is no longer on the stack
// changes nothing. The search is needed because a sheet can be answered while another alert stands
// above it.
void SCDialogFactory::Remove(const SCAlert* alert) {
    const auto found = std::find_if(mAlerts.begin(), mAlerts.end(),
                                    [alert](const std::unique_ptr<SCAlert>& entry) { return entry.get() == alert; });
    if (found != mAlerts.end())
        mAlerts.erase(found);
}

// Blocks in a nested event loop, during which further alerts may be pushed or removed. The running
// flag covers just that loop, and DismissAlert closes no box without it.
int SCDialogFactory::Run(SCAlert& alert) {
    alert.SetRunning(true);
    sv::platform::RunModal(*alert.GetBox());
    alert.SetRunning(false);
    return alert.GetAnswer();
}

int SCDialogFactory::ShowAlert(const std::string& message, const std::string& informative, int kind,
                               const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow*,
                               const std::string& firstTitle, const std::string& secondTitle,
                               const std::string& dontShowAgainKey) {
    // A suppressed alert answers as its first button would: OK, or Yes for a question.
    if (!dontShowAgainKey.empty() && IsSuppressed(dontShowAgainKey))
        return sv::platform::FirstButtonResult(kind);
    SCAlert& alert = Push(BuildAlert(message, informative, kind, dialogType, firstTitle, secondTitle));
    QCheckBox* dontShow = nullptr;
    if (!dontShowAgainKey.empty()) {
        dontShow = new QCheckBox(QString::fromUtf8(kDontShowAgainTitle));
        alert.GetBox()->setCheckBox(dontShow);
    }
    const int answer = Run(alert);
    // The check box belongs to the message box, so it is read before Remove lets the alert go. Its
    // state is stored whichever button was pressed.
    if (dontShow)
        StoreDontShowAgain(dontShowAgainKey, dontShow->isChecked());
    Remove(&alert);
    return sv::platform::ToAlertResult(answer, kind);
}

void SCDialogFactory::RunAlertAsync(const std::string& message, const std::string& informative, int kind,
                                    const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow*,
                                    const std::string& firstTitle, const std::string& secondTitle,
                                    AlertCompletion completion) {
    // The alert is on the stack from this moment, so IsAlertShowing can count it before the event
    // loop gets round to running it.
    SCAlert* alert = &Push(BuildAlert(message, informative, kind, dialogType, firstTitle, secondTitle));
    QTimer::singleShot(0, mContext.get(), [this, alert, kind, completion = std::move(completion)] {
        const int result = sv::platform::ToAlertResult(Run(*alert), kind);
        // The alert leaves the stack before the completion runs, so a completion that shows
        // another alert or asks for the top one does not meet this one. The result is taken first
        // because Remove destroys the alert.
        Remove(alert);
        if (completion)
            completion(result);
    });
}

void SCDialogFactory::DismissAlert() {
    if (mAlerts.empty())
        return;
    // The top is looked up when the timer fires, since the stack may have changed or emptied after
    // the call. A queued alert not yet running, or a sheet open on a window, has no running flag:
    // when it is on top nothing is dismissed, even if a running alert lies beneath it.
    QTimer::singleShot(0, mContext.get(), [this] {
        if (mAlerts.empty())
            return;
        SCAlert& top = *mAlerts.back();
        if (top.IsRunning() && top.GetBox())
            top.GetBox()->done(0);
    });
}

bool SCDialogFactory::IsAlertShowing() const { return !mAlerts.empty() && mAlerts.back()->GetBox(); }

QMessageBox* SCDialogFactory::GetTopAlert() const { return mAlerts.empty() ? nullptr : mAlerts.back()->GetBox(); }

// Answers in one of two ways. Without a platform window it blocks, returns the result and leaves
// the completion uncalled; with one it returns at once and the result goes to the completion.
int SCDialogFactory::RunSheetAlert(const std::string&, const std::string& message, const std::string& informative,
                                   const std::string& secondTitle, const std::string& firstTitle,
                                   const std::string& thirdTitle, bool secondEnabled, bool firstEnabled,
                                   bool thirdEnabled, SVWindow* parent, SheetCompletion completion) {
    QWidget* window = SheetWindow(parent);
    SCAlert& alert = Push(std::make_unique<SCAlert>(window));
    alert.SetTexts(message, informative);
    alert.SetStyle(nullptr);
    // The ampersands go before the titles reach the buttons, so that "&Cancel" also matches the
    // plain title the Escape search below compares with.
    QPushButton* first = alert.AddButton(sv::RemoveAmpersands(firstTitle), QMessageBox::AcceptRole);
    QPushButton* second = alert.AddButton(sv::RemoveAmpersands(secondTitle), QMessageBox::RejectRole);
    QPushButton* third = alert.AddButton(sv::RemoveAmpersands(thirdTitle), QMessageBox::DestructiveRole);
    first->setEnabled(firstEnabled);
    second->setEnabled(secondEnabled);
    third->setEnabled(thirdEnabled);
    QMessageBox* box = alert.GetBox();
    // The second button is the default only when it can be pressed and the first cannot; with both
    // disabled the first keeps the role.
    box->setDefaultButton(secondEnabled && !firstEnabled ? second : first);
    // Escape and closing the window answer as the button titled "Cancel", wherever it stands;
    // left to the box, they would answer as the second button whatever it does.
    for (QPushButton* button : {first, second, third}) {
        if (button->text() == QLatin1String(kCancelTitle))
            box->setEscapeButton(button);
    }

    if (!window) {
        const int answer = Run(alert);
        Remove(&alert);
        return sv::platform::ToSheetResult(answer);
    }

    SCAlert* sheet = &alert;
    // A sheet whose window goes first leaves the stack with it.
    QObject::connect(box, &QObject::destroyed, mContext.get(), [this, sheet] { Remove(sheet); });
    QObject::connect(box, &QDialog::finished, mContext.get(), [this, sheet, box, completion = std::move(completion)] {
        const int result = sv::platform::ToSheetResult(sheet->GetAnswer());
        // From here the box outlives its alert. Left connected, its later destruction would call
        // Remove with a stale address, which a newer alert might by then occupy.
        QObject::disconnect(box, &QObject::destroyed, mContext.get(), nullptr);
        // The box is still emitting its finished signal, so it must not be deleted on the spot.
        box->deleteLater();
        Remove(sheet);
        if (completion)
            completion(result);
    });
    box->setWindowModality(Qt::WindowModal);
    box->open();
    // Only says that the sheet is open; it is not an answer.
    return 0;
}

InputDialogResult SCDialogFactory::RunInputDialog(const std::string& prompt, const std::string& title,
                                                  const std::string& initialText,
                                                  const std::string& defaultButtonTitle, const Filter* filter) {
    SCInputDialog dialog(filter);
    dialog.SetTitle(title);
    dialog.SetStringValue(initialText);
    dialog.SetDefaultButtonTitle(defaultButtonTitle);
    dialog.SetPrompt(sv::RemoveAmpersands(prompt));
    const bool accepted = dialog.Run();
    // The first argument is true when the writer cancelled. The text is passed on in that case
    // too, so a caller has to look at the flag first.
    return InputDialogResult(!accepted, dialog.StringValue());
}

InputDialogResult SCDialogFactory::RunInputPreferenceDialog(const std::string& text, const std::string& buttonTitle,
                                                            const std::string& preferenceKey) {
    SCInputPreference dialog;
    dialog.SetTextLabel(text);
    dialog.SetButtonTitle(buttonTitle);
    const bool accepted = dialog.Run();
    // Stored after a cancel as well as after a confirmation.
    StoreDontShowAgain(preferenceKey, dialog.GetDontAskAgain());
    return InputDialogResult(!accepted, dialog.StringValue());
}

std::unique_ptr<SVAskBeforeAutosaveDlgImp> SCDialogFactory::NewAskBeforeAutosaveDialog(
    const std::string& message, const std::string& title, const std::string& saveButtonTitle) {
    return std::make_unique<SCAskBeforeAutosaveDialog>(message, title, saveButtonTitle);
}

std::unique_ptr<SVProgressInterface> SCDialogFactory::NewProgressDialog(const std::string&, bool, bool) {
    return std::make_unique<SCProgressDialog>(false, nullptr, false);
}

std::unique_ptr<SVProgressUpdaterImp> SCDialogFactory::NewProgressUpdater() {
    return std::make_unique<SCProgressUpdater>();
}

std::unique_ptr<SVBaseProgressDialog> SCDialogFactory::StartProgressDialog(const std::string& title,
                                                                           const std::string& caption,
                                                                           std::function<void()> onCancel) {
    auto dialog = std::make_unique<SCProgressDialog>(true, std::move(onCancel), false);
    dialog->StartWithCaption(caption, SVGenericRange<std::uint32_t>());
    // The title waits until the dialog has started, and is skipped when there is no controller to
    // carry it.
    if (SCProgressDialogController* window = dialog->GetController())
        window->setWindowTitle(QString::fromStdString(title));
    return dialog;
}

std::unique_ptr<SVChooseDirectoryDialogImp> SCDialogFactory::NewChooseFolderDialog(const SVDirectory& start,
                                                                                   const std::string& caption) {
    return std::make_unique<SCChooseFolderDialog>(start, caption);
}

void sv::platform::InstallDialogFactory() {
    // Only the creator is registered here; no factory, and so no context object, exists until it
    // is called.
    SVDialogFactory::SetCreator([] { return std::make_unique<SCDialogFactory>(); });
}
