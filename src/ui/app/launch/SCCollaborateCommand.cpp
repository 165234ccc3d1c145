#include "ui/app/launch/SCCollaborateCommand.h"

#include "ui/menus/SCRecentDocumentsSource.h"

#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVScrivoraCollabFactory.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"

#include <algorithm>
#include <stdexcept>

namespace sv::ui {

std::vector<SCCollabSessionController::Option> CollabScriptOptions() {
    std::vector<SCCollabSessionController::Option> options;
    for (SVDocument* document : SVDocument::GetDocuments()) {
        const SVFileSpec spec = document->GetFileSpec();
        options.push_back({spec.IsEmpty() ? document->GetName() : spec.GetName(), spec.IsEmpty() ? std::string() : spec.GetPath(),
                           nullptr, options.empty()});
    }
    if (SCRecentDocumentsSource* recents = SCRecentDocumentsSource::GetShared())
        for (int i = 0; i < recents->GetCount(); ++i) {
            const std::optional<std::string> path = recents->GetURL(i);
            if (!path || std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.path == *path; }))
                continue;
            options.push_back({recents->GetDisplayName(i), *path, nullptr, false});
        }
    return options;
}

bool RunCollaborate() {
    auto* factory = dynamic_cast<SVScrivoraCollabFactory*>(SVCollabFactory::GetExisting());
    if (!factory || factory->IsInSession())
        return true;
    const std::shared_ptr<SVCollabController> controller = factory->GetCollabController();
    std::shared_ptr<SVDocument> hosted;
    const bool chosen = controller->AskSessionSettings([&](const SVFileSpec& spec) {
        const std::vector<SVDocument*>& documents = SVDocument::GetDocuments();
        for (SVDocument* document : documents)
            if (spec.IsEmpty() ? document == documents.front() : document->GetFileSpec().GetPath() == spec.GetPath()) {
                hosted = document->shared_from_this();
                break;
            }
        if (!hosted && !spec.IsEmpty())
            if (SCRecentDocumentsSource* recents = SCRecentDocumentsSource::GetShared(); recents && recents->OpenRecent(spec.GetPath()))
                for (SVDocument* document : SVDocument::GetDocuments())
                    if (document->GetFileSpec().GetPath() == spec.GetPath())
                        hosted = document->shared_from_this();
    });
    if (!chosen)
        return true;
    try {
        if (controller->IsHosting())
            return !hosted || controller->StartSession(true, nullptr, hosted, false, {}) || true;
        controller->StartSession(false, nullptr, nullptr, false, {});
    } catch (const std::runtime_error&) {
        // A session started meanwhile.
    }
    return true;
}

} // namespace sv::ui
