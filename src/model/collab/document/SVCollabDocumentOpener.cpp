/*
 * Turns a received script into a document and, for a program without windows, keeps the documents
 * so made. ReadScript builds a separate document and returns it only when it was read whole; a
 * failed read gives null. The headless opener takes that result, refuses null and otherwise adds
 * it to its list or puts it in place of the open one.
 */
#include "model/collab/document/SVCollabDocumentOpener.h"

#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/script/SVScript.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/loop/SVMainThread.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace {

// Marks the script as being refreshed while it is read; the end posts "document refreshed",
// also when the read throws.
class ScriptRead {
public:
    // A null script is accepted: neither the beginning nor the end of the refresh is then called.
    explicit ScriptRead(SVScript* script) : mScript(script)
    {
        if (mScript)
            mScript->BeginDocumentRefresh();
    }
    ~ScriptRead()
    {
        if (mScript)
            mScript->EndDocumentRefresh();
    }
    // A copy would end the same refresh a second time.
    ScriptRead(const ScriptRead&) = delete;
    ScriptRead& operator=(const ScriptRead&) = delete;

private:
    SVScript* mScript;
};

} // namespace

std::shared_ptr<SVDocument> SVCollabDocumentOpener::ReadScript(SVXMLDocument& script)
{
    if (script.GetDocumentType() != "Script") {
        std::cerr << "Collaboration: the received document is no script" << std::endl;
        return nullptr;
    }
    // Nothing else refers to the fresh document until it is complete, so a read that fails
    // reaches nothing of the open one.
    auto fresh = std::make_shared<SVSPDocument>(nullptr, SVSPDocument::ForLoading{});
    try {
        // The guard lives inside the try, so the refresh has ended before a handler below writes
        // its message and before the script text is checked.
        const ScriptRead reading(fresh->GetScript());
        fresh->LoadXMLDocument(script, std::string());
    } catch (const std::exception& error) {
        std::cerr << "Collaboration: the received script could not be read (" << error.what() << ")" << std::endl;
        return nullptr;
    } catch (...) {
        // This also takes exceptions not derived from std::exception, so that the caller sees a
        // failed read only as null.
        std::cerr << "Collaboration: the received script could not be read" << std::endl;
        return nullptr;
    }
    // A document that loaded without an error but has no script text counts as unreadable too.
    if (!fresh->GetScriptText())
        return nullptr;
    return fresh;
}

SVTextDisplay* SVCollabDocumentOpener::GetTextDisplay(SVDocument& document)
{
    SVTextDisplay* display = nullptr;
    // The lambda writes to a local by reference, so this relies on the call having finished before
    // the display is returned. A closing document leaves it null.
    RunOnMainThread([&] {
        if (document.IsClosing())
            return;
        if (const auto& manager = SVDisplayMgr::GetInstance())
            display = manager->GetTextDisplayForDocument(&document);
    });
    return display;
}

bool SVCollabHeadlessDocuments::OpenDocument(const std::shared_ptr<SVDocument>& read)
{
    // Null is what ReadScript gives on failure, so its result can be passed here unchecked.
    if (!read)
        return false;
    mDocuments.push_back(read);
    return true;
}

bool SVCollabHeadlessDocuments::ReplaceDocument(SVDocument& open, const std::shared_ptr<SVDocument>& read)
{
    if (!read)
        return false;
    const auto kept = std::find_if(mDocuments.begin(), mDocuments.end(),
                                   [&open](const std::shared_ptr<SVDocument>& held) { return held.get() == &open; });
    // The assignment drops the list's hold on the open document, which is destroyed if nothing
    // else holds it; the caller should not use that reference afterwards. A document that is not
    // in the list is not an error: the new one is added.
    if (kept != mDocuments.end())
        *kept = read;
    else
        mDocuments.push_back(read);
    return true;
}

void SVCollabHeadlessDocuments::CloseDocument(const SVDocument& document)
{
    // Documents are matched by address, and one that is not kept changes nothing. The reference
    // may be dangling after this call.
    std::erase_if(mDocuments, [&document](const std::shared_ptr<SVDocument>& held) { return held.get() == &document; });
}
