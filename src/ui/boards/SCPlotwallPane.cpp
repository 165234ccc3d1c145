/*
 * Hands activation and the focus question straight to the model.
 */
#include "ui/boards/SCPlotwallPane.h"

#include "ui/boards/SCPlotwallModel.h"

void SCPlotwallPane::Activate()
{
    mModel->Focus();
}

bool SCPlotwallPane::HasFocus() const
{
    return mModel->IsFocused();
}
