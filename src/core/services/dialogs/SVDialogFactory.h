#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <memory>
#include <string>

class SVBaseProgressDialog;
class SVChooseDirectoryDialogImp;
class SVDirectory;
class SVDialogTypeImp;
class SVProgressInterface;
class SVProgressUpdaterImp;
class SVWindow;

// The platform's dialog factory: the platform layer installs its implementation in the singleton
// at start-up. Without one, alerts show nothing and no progress is shown.
class SVDialogFactory : public SVAbstractSingleton<SVDialogFactory> {
public:
    // Shows a modal alert with the message and the informative text.
    //   Button set 0: one button, the first title or "OK".
    //   Button set 1: the first title or "OK", the second title or "Cancel".
    //   Button set 2: "Yes", the second title or "No".
    //   Button set 3: "Yes", "No", the second title or "Cancel".
    // An empty dialog type is the default kind. With a don't-show-again preference key the alert
    // offers a suppression check box stored under the key, and shows nothing (answering 0) when
    // that preference is set. Answers 0 for the first button and 1 for the others with button
    // sets 0 and 1; 2 for "Yes", 3 for "No" and 1 for the third button with button sets 2 and 3.
    virtual int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                          const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                          const std::string& firstTitle, const std::string& secondTitle,
                          const std::string& dontShowAgainKey) = 0;

    // A new progress dialog that cannot be cancelled, not yet started; the caller owns it. What
    // the caption and the two flags mean is the platform's. This base makes none.
    virtual std::unique_ptr<SVProgressInterface> NewProgressDialog(const std::string& caption, bool firstFlag,
                                                                   bool secondFlag);
    // A new progress updater for a progress tracker; the caller owns it. This base makes none.
    virtual std::unique_ptr<SVProgressUpdaterImp> NewProgressUpdater();
    // A new progress dialog already started with the caption (an empty range), offering Cancel
    // when a cancel action is given; the caller owns it. This base makes none.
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
