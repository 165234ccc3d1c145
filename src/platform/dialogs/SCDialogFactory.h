#pragma once

#include "core/services/dialogs/SVDialogFactory.h"

#include <QObject>

#include <deque>
#include <memory>

class QMessageBox;
class SCAlert;

// The dialog factory of the platform. Alerts are message boxes kept on a stack from the moment
// they are built until they are answered, so that the top is the alert the writer is looking at:
// modal alerts run through the modal presenter, queued alerts run from the event loop later, and
// sheet alerts are window-modal on their document window and answer through their completion.
// An answered alert leaves the stack by identity, wherever it stands. Main thread only.
class SCDialogFactory : public SVDialogFactory {
public:
    SCDialogFactory();
    ~SCDialogFactory() override;

    int ShowAlert(const std::string& message, const std::string& informative, int kind,
                  const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
                  const std::string& secondTitle, const std::string& dontShowAgainKey) override;
    void RunAlertAsync(const std::string& message, const std::string& informative, int kind,
                       const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                       const std::string& firstTitle, const std::string& secondTitle,
                       AlertCompletion completion) override;
    // Soon after (from the event loop), the top alert, when it runs modally, ends as dismissed.
    void DismissAlert() override;
    bool IsAlertShowing() const override;
    int RunSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool secondEnabled, bool firstEnabled, bool thirdEnabled, SVWindow* parent,
                      SheetCompletion completion) override;
    InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title,
                                     const std::string& initialText, const std::string& defaultButtonTitle,
                                     const Filter* filter) override;
    InputDialogResult RunInputPreferenceDialog(const std::string& text, const std::string& buttonTitle,
                                               const std::string& preferenceKey) override;
    std::unique_ptr<SVAskBeforeAutosaveDlgImp> NewAskBeforeAutosaveDialog(const std::string& message,
                                                                          const std::string& title,
                                                                          const std::string& saveButtonTitle) override;
    // A dialog that shows only for an empty range, without Cancel.
    std::unique_ptr<SVProgressInterface> NewProgressDialog(const std::string& caption, bool firstFlag,
                                                           bool secondFlag) override;
    std::unique_ptr<SVProgressUpdaterImp> NewProgressUpdater() override;
    std::unique_ptr<SVBaseProgressDialog> StartProgressDialog(const std::string& title, const std::string& caption,
                                                              std::function<void()> onCancel) override;
    std::unique_ptr<SVChooseDirectoryDialogImp> NewChooseFolderDialog(const SVDirectory& start,
                                                                      const std::string& caption) override;

    // The alert on top of the stack, or null.
    QMessageBox* GetTopAlert() const;
    std::size_t GetAlertCount() const { return mAlerts.size(); }

    // The title of the suppression check box.
    static constexpr const char* kDontShowAgainTitle = "Don\u2019t show again";

private:
    SCAlert& Push(std::unique_ptr<SCAlert> alert);
    void Remove(const SCAlert* alert);
    // Runs the alert modally; answers the platform's answer.
    int Run(SCAlert& alert);

    std::deque<std::unique_ptr<SCAlert>> mAlerts;
    // The queued calls die with the factory.
    std::unique_ptr<QObject> mContext;
};

namespace sv::platform {
// Makes SCDialogFactory the dialog factory the singleton creates on first use.
void InstallDialogFactory();
} // namespace sv::platform
