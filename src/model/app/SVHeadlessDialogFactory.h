#pragma once

#include "core/services/dialogs/SVDialogFactory.h"

#include <iosfwd>

// The dialog factory of a run without a writer at the screen (the command-line conversion):
// every alert and sheet becomes one line on the error stream, with its line breaks and other
// control characters shown as blanks, and is answered with the button that does nothing ("OK"
// for a one-button alert, else "Cancel" or "No"; no button for a sheet). It makes no progress
// dialogs and asks for no text or folder.
class SVHeadlessDialogFactory : public SVDialogFactory {
public:
    // Writes to the stream (standard error by default), which must outlive the factory.
    SVHeadlessDialogFactory();
    explicit SVHeadlessDialogFactory(std::ostream& out);

    int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                  const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
                  const std::string& secondTitle, const std::string& dontShowAgainKey) override;
    void RunAlertAsync(const std::string& message, const std::string& informative, int kind,
                       const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                       const std::string& firstTitle, const std::string& secondTitle,
                       AlertCompletion completion) override;
    int RunSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool secondEnabled, bool firstEnabled, bool thirdEnabled, SVWindow* parent,
                      SheetCompletion completion) override;

    // The answer of the button that does nothing for an alert kind (AlertKind).
    static int DoNothingAnswer(int kind);

private:
    void WriteLine(const std::string& message, const std::string& informative);

    std::ostream& mOut;
};
