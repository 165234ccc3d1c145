/*
 * Makes the shared alert type objects, each holding one style number. The question type holds
 * kWarningStyle, so GetKind alone cannot tell it from the warning type; only comparing the
 * pointers can.
 */
#include "core/services/dialogs/SVDialogTypeImp.h"

SVDialogTypeImp::~SVDialogTypeImp() = default;

const std::shared_ptr<SVDialogTypeImp> kWarningDialogType =
    std::make_shared<SVDialogTypeImp>(SVDialogTypeImp::kWarningStyle);
const std::shared_ptr<SVDialogTypeImp> kCriticalDialogType =
    std::make_shared<SVDialogTypeImp>(SVDialogTypeImp::kCriticalStyle);
const std::shared_ptr<SVDialogTypeImp> kInformationalDialogType =
    std::make_shared<SVDialogTypeImp>(SVDialogTypeImp::kInformationalStyle);
const std::shared_ptr<SVDialogTypeImp> kQuestionDialogType =
    std::make_shared<SVDialogTypeImp>(SVDialogTypeImp::kWarningStyle);
