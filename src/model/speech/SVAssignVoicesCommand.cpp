/*
 * Opens the voices dialog through the installed factory and works out whether the command's item
 * is enabled. No state is kept, so each call asks the services afresh.
 */
#include "model/speech/SVAssignVoicesCommand.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "model/speech/SVTextToSpeechEngine.h"

bool SVAssignVoicesCommand::Execute()
{
    const SVAssignVoicesDialogFactory::Holder& factory = SVAssignVoicesDialogFactory::GetInstance();
    return factory && factory->OpenOnFrontWindow();
}

bool SVAssignVoicesCommand::Update(SVCommandUIObject& uiObject)
{
    const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
    const SVDocument* document = displays ? displays->GetFrontDocument() : nullptr;
    const SVCollabFactory::Holder& collaboration = SVCollabFactory::GetInstance();
    // The null test must precede IsReadOnly. Without a collaboration factory the document counts
    // as being in no session.
    uiObject.SetEnabled(SVTextToSpeechEngine::IsAvailable() && document && !document->IsReadOnly() &&
                        !(collaboration && collaboration->IsSessionDocument(document)));
    return true;
}
