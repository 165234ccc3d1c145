#include "core/services/SVDialogFactory.h"

int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
              const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
              const std::string& secondTitle, const std::string& dontShowAgainKey) {
    const SVDialogFactory::Holder& factory = SVDialogFactory::GetInstance();
    if (!factory)
        return 0;
    return factory->ShowAlert(message, informative, buttonSet, dialogType, parent, firstTitle, secondTitle,
                              dontShowAgainKey);
}
