#include "platform/commands/SCCommandValidation.h"

#include "core/services/app/SVApp.h"
#include "core/services/commands/SVCommand.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"

bool sv::platform::ValidateUserInterfaceItem(SVCommandUIObject& item, SCResponder& responder) {
    const std::shared_ptr<SVCommandUIObjectImp>& imp = item.GetImp();
    SVApp* app = SVApp::GetInstance();
    if (!imp || !app)
        return false;
    imp->SetValidationAnswer(false);
    if (app->IsCommandBlocked(item.GetCommandID())) {
        item.SetEnabled(false);
        responder.CommandWasValidated(item);
        return false;
    }
    if (auto* validator = dynamic_cast<SCCommandValidator*>(&responder))
        validator->UpdateCommand(item);
    return imp->GetValidationAnswer();
}
