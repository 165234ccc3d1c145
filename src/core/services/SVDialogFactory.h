#pragma once

#include "core/services/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVDialogTypeImp;
class SVWindow;

// The platform's dialog factory: the platform layer installs its implementation in the singleton
// at start-up. Without one, alerts show nothing.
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
};

// Shows a modal alert through the dialog factory (see SVDialogFactory::ShowAlert); answers 0
// without showing anything when no factory is installed.
int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
              const std::shared_ptr<SVDialogTypeImp>& dialogType = nullptr, SVWindow* parent = nullptr,
              const std::string& firstTitle = std::string(), const std::string& secondTitle = std::string(),
              const std::string& dontShowAgainKey = std::string());
