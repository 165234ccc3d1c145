#include "core/services/SVDialogTypeImp.h"

SVDialogTypeImp::~SVDialogTypeImp() = default;
