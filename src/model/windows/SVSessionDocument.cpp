/*
 * Answers questions about a running collaboration session by asking the singletons afresh on each
 * call, so nothing is cached here. The document comes from the controller's lock, membership from
 * the factory, and the script from the document or else the display manager. A singleton that is
 * not there gives null or false.
 */
#include "model/windows/SVSessionDocument.h"

#include "core/services/app/SVCollabControllerBase.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/documents/SVSPDocument.h"

#include <memory>

namespace sv::session {

SVDocument* FindSessionDocument(const SVSplitView& splitView)
{
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    const SVCollabControllerBase* controller = factory ? factory->GetController() : nullptr;
    const SVCollabLock* lock = controller ? controller->FindLock(SVCollabControllerBase::kDocumentControlLock) : nullptr;
    if (!lock)
        return nullptr;
    // The lock refers to the document weakly. This local holds it only until the return, so the
    // caller gets a pointer that owns nothing.
    const std::shared_ptr<SVDocument> document = lock->document.lock();
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    if (!document || !displays || displays->GetSplitViewForDocument(document.get()) != &splitView)
        return nullptr;
    return document.get();
}

bool IsSessionDocument(const SVDocument* document)
{
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    return document && factory && factory->IsSessionDocument(document);
}

bool IsFrontDocumentInSession()
{
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    return displays && IsSessionDocument(displays->GetFrontDocument());
}

SVScript* FindScript(SVDocument* sessionDocument)
{
    // A null argument casts to null, so it falls through to the front script just as a document of
    // another kind does.
    auto* scriptDocument = dynamic_cast<SVSPDocument*>(sessionDocument);
    if (scriptDocument && scriptDocument->GetScript())
        return scriptDocument->GetScript();
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    return displays ? displays->GetFrontScript() : nullptr;
}

} // namespace sv::session
