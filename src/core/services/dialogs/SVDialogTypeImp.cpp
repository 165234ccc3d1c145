#include "core/services/dialogs/SVDialogTypeImp.h"

SVDialogTypeImp::~SVDialogTypeImp() = default;
