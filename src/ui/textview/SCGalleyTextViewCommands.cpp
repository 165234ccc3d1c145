// The text view's commands: their validation, the format actions on the selection and the road
// of the ids the view does not decide (the controller's, then the pane's command factory).
#include "ui/textview/SCGalleyTextView.h"

#include "core/services/commands/SVCommand.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/commands/SCCommandValidation.h"
#include "ui/textview/SCGalleyTextViewController.h"

namespace {

// The ids that the view's controller validates.
bool IsControllerCommand(int id)
{
    using Controller = SCGalleyTextViewController;
    return id == Controller::kToggleRulerCommand || id == Controller::kToggleAltsCommand
           || id == Controller::kViewModeSegmentCommand || id == Controller::kStructureLinesCommand
           || (id >= Controller::kZoomInCommand && id <= Controller::kTypewriterCommand && (id < 13130 || id > 13135));
}

} // namespace

bool SCGalleyTextView::ValidateUserInterfaceItem(SVCommandUIObject& item)
{
    return sv::platform::ValidateUserInterfaceItem(item, *this);
}

void SCGalleyTextView::UpdateCommand(SVCommandUIObject& item)
{
    const int id = item.GetCommandID();
    if (IsControllerCommand(id) && mController) {
        mController->UpdateCommand(item);
        return;
    }
    if (mPane && item.GetImp())
        mPane->UpdateCommand(*item.GetImp());
}
