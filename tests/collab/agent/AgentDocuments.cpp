/*
 * Gives each open document a platform document of its own, and moves that one to the new document
 * when a script is replaced.
 */
#include "AgentDocuments.h"

#include "support/fakes/SVFakePlatformDocument.h"

#include <algorithm>

AgentDocuments::AgentDocuments() = default;

AgentDocuments::~AgentDocuments()
{
    // The documents may outlive their windows: they no longer reach them.
    for (Window& window : mWindows)
        if (window.document && window.document->GetPlatformDocument() == window.platform.get())
            window.document->Attach(nullptr);
}

void AgentDocuments::Adopt(const std::shared_ptr<SVDocument>& document)
{
    // The platform document lives on the heap, so the pointer the document gets stays valid when
    // the vector grows or moves its windows.
    Window window{document, std::make_unique<SVFakePlatformDocument>()};
    document->Attach(window.platform.get());
    mWindows.push_back(std::move(window));
}

bool AgentDocuments::OpenDocument(const std::shared_ptr<SVDocument>& read)
{
    if (!read)
        return false;
    Adopt(read);
    return true;
}

bool AgentDocuments::ReplaceDocument(SVDocument& open, const std::shared_ptr<SVDocument>& read)
{
    if (!read)
        return false;
    const auto window = std::find_if(mWindows.begin(), mWindows.end(),
                                     [&open](const Window& held) { return held.document.get() == &open; });
    if (window == mWindows.end())
        return OpenDocument(read);
    // The window shows the new document; the old one no longer reaches it.
    open.Attach(nullptr);
    // May release the last reference to the old document, so it had to be detached before this
    // line.
    window->document = read;
    read->Attach(window->platform.get());
    return true;
}
