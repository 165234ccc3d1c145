#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/dialogs/InputDialogResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Filter;
class SVAskBeforeAutosaveDlgImp;
class SVBaseProgressDialog;
class SVChooseDirectoryDialogImp;
class SVDirectory;
class SVDialogTypeImp;
class SVProgressInterface;
class SVProgressUpdaterImp;
class SVWindow;

// The buttons of an alert. kAlertYesNoCancel's first button is titled "OK" by default but
// answers as Yes.
enum AlertKind : std::int32_t { kAlertOK = 0, kAlertOKCancel = 1, kAlertYesNo = 2, kAlertYesNoCancel = 3 };

// What the writer answered.
enum AlertResult : std::int32_t {
    kAlertResultOK = 0,
    kAlertResultCancel = 1,
    kAlertResultYes = 2,
    kAlertResultNo = 3,
    kAlertResultOther = 4
};

// What a sheet alert answers for its first, second and third button (0 for anything else).
inline constexpr int kSheetFirstButton = 222;
inline constexpr int kSheetSecondButton = 111;
inline constexpr int kSheetThirdButton = 333;

// The platform's dialog factory: the platform layer installs its implementation in the singleton
// at start-up. Without one, alerts show nothing and no progress is shown. Main thread only.
class SVDialogFactory : public SVAbstractSingleton<SVDialogFactory> {
public:
    using AlertCompletion = std::function<void(int result)>;
    using SheetCompletion = std::function<void(int result)>;

    // Shows a modal alert with the message and the informative text.
    //   Kind 0: one button, the first title or "OK".
    //   Kind 1: the first title or "OK", the second title or "Cancel".
    //   Kind 2: the first title or "Yes", the second title or "No".
    //   Kind 3: the first title or "OK", "No", the second title or "Cancel".
    // An empty dialog type is the warning style. With a don't-show-again preference key the alert
    // offers a suppression check box stored under the key, and shows nothing when that preference
    // is set, answering what its first button answers. Answers 0 for the first button and 1 for
    // the others with kinds 0 and 1; 2 for the first button, 3 for "No" and 1 for the third
    // button with kinds 2 and 3 (AlertResult); 1 when the alert is dismissed.
    virtual int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                          const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                          const std::string& firstTitle, const std::string& secondTitle,
                          const std::string& dontShowAgainKey) = 0;
    // The same alert, without a suppression check box, shown later on the main thread; the
    // completion (when given) receives the answer. This base shows it at once.
    virtual void RunAlertAsync(const std::string& message, const std::string& informative, int kind,
                               const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                               const std::string& firstTitle, const std::string& secondTitle,
                               AlertCompletion completion);
    // Takes the alert the writer is looking at down as if cancelled. This base does nothing.
    virtual void DismissAlert();
    // Whether an alert is up or waiting to be shown. This base answers false.
    virtual bool IsAlertShowing() const;
    // An alert with three buttons, given second title first, each title with its "&" removed and
    // enabled by its flag. With a parent window the platform shows it on that window and returns
    // at once (the answer then means nothing): the completion, when given, receives
    // kSheetFirstButton, kSheetSecondButton, kSheetThirdButton or 0 when the writer answers.
    // Without one it runs modally and answers the same numbers; the completion is not called.
    // The caption is not shown. This base shows nothing and answers 0.
    virtual int RunSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                              const std::string& secondTitle, const std::string& firstTitle,
                              const std::string& thirdTitle, bool secondEnabled, bool firstEnabled,
                              bool thirdEnabled, SVWindow* parent, SheetCompletion completion);
    // Asks for one line of text, accepted only when the filter (none: anything) accepts it. This
    // base asks nothing and answers a cancelled result with the initial text.
    virtual InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title,
                                             const std::string& initialText, const std::string& defaultButtonTitle,
                                             const Filter* filter);
    // Asks for a text with a don't-ask-again check box, whose state is stored as a boolean
    // preference under the key. This base asks nothing and answers a cancelled result.
    virtual InputDialogResult RunInputPreferenceDialog(const std::string& text, const std::string& buttonTitle,
                                                       const std::string& preferenceKey);
    // The question the autosave manager asks before it saves; the caller owns it. This base
    // makes none.
    virtual std::unique_ptr<SVAskBeforeAutosaveDlgImp> NewAskBeforeAutosaveDialog(const std::string& message,
                                                                                  const std::string& title,
                                                                                  const std::string& saveButtonTitle);

    // A new progress dialog that cannot be cancelled, not yet started; the caller owns it. What
    // the caption and the two flags mean is the platform's. This base makes none.
    virtual std::unique_ptr<SVProgressInterface> NewProgressDialog(const std::string& caption, bool firstFlag,
                                                                   bool secondFlag);
    // A new progress updater for a progress tracker; the caller owns it. This base makes none.
    virtual std::unique_ptr<SVProgressUpdaterImp> NewProgressUpdater();
    // A new progress dialog titled with the title and already started with the caption (an empty
    // range), offering Cancel when a cancel action is given; the caller owns it. This base makes
    // none.
    virtual std::unique_ptr<SVBaseProgressDialog> StartProgressDialog(const std::string& title,
                                                                      const std::string& caption,
                                                                      std::function<void()> onCancel);
    // A new dialog for choosing one folder, opening on the given folder; the caller owns it. This
    // base makes none.
    virtual std::unique_ptr<SVChooseDirectoryDialogImp> NewChooseFolderDialog(const SVDirectory& start,
                                                                              const std::string& caption);
};

// Shows a modal alert through the dialog factory (see SVDialogFactory::ShowAlert); answers 0
// without showing anything when no factory is installed.
int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
              const std::shared_ptr<SVDialogTypeImp>& dialogType = nullptr, SVWindow* parent = nullptr,
              const std::string& firstTitle = std::string(), const std::string& secondTitle = std::string(),
              const std::string& dontShowAgainKey = std::string());
// SVDialogFactory::RunAlertAsync; without a factory the completion receives 0 at once.
void ShowAlertAsync(const std::string& message, const std::string& informative, int kind,
                    const std::shared_ptr<SVDialogTypeImp>& dialogType = nullptr, SVWindow* parent = nullptr,
                    const std::string& firstTitle = std::string(), const std::string& secondTitle = std::string(),
                    SVDialogFactory::AlertCompletion completion = nullptr);
// SVDialogFactory::RunSheetAlert; 0 without a factory.
int ShowSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                   const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                   bool secondEnabled, bool firstEnabled, bool thirdEnabled, SVWindow* parent = nullptr,
                   SVDialogFactory::SheetCompletion completion = nullptr);
// SVDialogFactory::DismissAlert.
void DismissCurrentAlert();
// SVDialogFactory::RunInputDialog; the last flag is not used here. Without a factory the answer
// is cancelled with the initial text.
InputDialogResult ShowInputDialog(const std::string& prompt, const std::string& title,
                                  const std::string& initialText, const std::string& defaultButtonTitle,
                                  const Filter& filter, bool flag = false);
// SVDialogFactory::RunInputPreferenceDialog; cancelled without a factory.
InputDialogResult ShowInputPreferenceDialog(const std::string& text, const std::string& buttonTitle,
                                            const std::string& preferenceKey);
