/*
 * Answers the program's questions about the collaboration session by passing them to the context's
 * controller. Only GetCollabController asks the context for a controller to be made; the other
 * methods look up the existing one and give a fixed answer without it. Asking whether a session
 * runs therefore never sets one up.
 */
#include "model/collab/controller/SVScrivoraCollabFactory.h"

#include "model/collab/controller/SVCollabController.h"

SVScrivoraCollabFactory::SVScrivoraCollabFactory() = default;

SVScrivoraCollabFactory::~SVScrivoraCollabFactory() = default;

std::shared_ptr<SVCollabController> SVScrivoraCollabFactory::GetCollabController() { return mContext.GetController(); }

bool SVScrivoraCollabFactory::IsSessionDocument(const SVDocument* document) const {
    const SVCollabController* controller = mContext.GetExistingController();
    return controller && controller->IsSessionDocument(document);
}

bool SVScrivoraCollabFactory::IsInSession() const {
    const SVCollabController* controller = mContext.GetExistingController();
    return controller && controller->IsInSession();
}

bool SVScrivoraCollabFactory::IsHostingSession() const {
    const SVCollabController* controller = mContext.GetExistingController();
    // A controller may exist without a session, so being the sequencer alone is not enough to
    // count as hosting.
    return controller && controller->IsInSession() && controller->IsSequencer();
}

bool SVScrivoraCollabFactory::HasControl() const {
    const SVCollabController* controller = mContext.GetExistingController();
    // Without a controller the answer is true, as there is no one to share the document with. Once
    // a controller exists, this writer must hold the document control lock, whether or not a
    // session is running.
    return !controller || controller->IsLockedByMe(SVCollabController::kDocumentControlLock);
}

const SVCollabControllerBase* SVScrivoraCollabFactory::GetController() const { return mContext.GetExistingController(); }

SVCollabOutgoingQueue* SVScrivoraCollabFactory::GetOutgoingQueue() const {
    SVCollabController* controller = mContext.GetExistingController();
    // The queue is part of the controller: the caller does not own it and must not use the pointer
    // after the controller is gone.
    return controller ? &controller->GetOutgoingQueue() : nullptr;
}

void SVScrivoraCollabFactory::SetSessionTextPane(SVTextDisplay* pane) {
    // The pane is stored in the document control lock. Without a controller or that lock the call
    // changes nothing and the pane is not remembered, so it has to be set again later.
    if (SVCollabController* controller = mContext.GetExistingController())
        if (SVCollabLock* lock = controller->FindLock(SVCollabController::kDocumentControlLock))
            lock->textPane = pane;
}

bool SVScrivoraCollabFactory::GetSessionUserColor(const std::string& name, SVColor& colour) const {
    const SVCollabController* controller = mContext.GetExistingController();
    if (!controller)
        return false;
    for (const auto& [id, user] : controller->GetUsers())
        if (user->name == name) {
            colour = user->colour ? *user->colour : SVWriter::DefaultColor();
            return true;
        }
    return false;
}
