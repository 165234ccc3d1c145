#include "platform/commands/SCControlledView.h"

SCControlledView::SCControlledView(QWidget* parent) : QWidget(parent) {}

void SCControlledView::SetViewController(SCResponder* controller) {
    if (mController) {
        SCResponder::SetNextResponder(mController->GetNextResponder());
        mController->SetNextResponder(nullptr);
    }
    mController = controller;
    if (!mController)
        return;
    SCResponder* remembered = GetNextResponder();
    SCResponder::SetNextResponder(mController);
    if (remembered != mController)
        mController->SetNextResponder(remembered);
}

void SCControlledView::SetNextResponder(SCResponder* next) {
    if (mController)
        mController->SetNextResponder(next);
    else
        SCResponder::SetNextResponder(next);
}
