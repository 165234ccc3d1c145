#include "core/services/dialogs/SVDialogFactory.h"

#include "core/services/dialogs/SVChooseDirectoryDialogImp.h"
#include "core/services/dialogs/SVProgressDialog.h"
#include "core/services/dialogs/SVProgressInterface.h"
#include "core/services/dialogs/SVProgressUpdaterImp.h"

std::unique_ptr<SVProgressInterface> SVDialogFactory::NewProgressDialog(const std::string&, bool, bool) {
    return nullptr;
}

std::unique_ptr<SVProgressUpdaterImp> SVDialogFactory::NewProgressUpdater() { return nullptr; }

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
    if (!factory)
        return 0;
    return factory->ShowAlert(message, informative, buttonSet, dialogType, parent, firstTitle, secondTitle,
                              dontShowAgainKey);
}
