/*
 * Runs the collaboration command and supplies the list of scripts a session window can offer.
 * RunCollaborate lets the controller ask for the settings, and a callback resolves the chosen file
 * to an open document, opening it from the recent files if need be. Then the session starts, as
 * host with that document or as guest without one.
 */
#include "ui/app/launch/SCCollaborateCommand.h"

#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/collab/SCCollabFactory.h"
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/documents/SCOpenPanel.h"
#include "ui/menus/SCRecentDocumentsSource.h"

#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVScrivoraCollabFactory.h"

#include "model/documents/SVSPDocument.h"

#include "core/files/SVFileSpec.h"
#include "core/services/app/SVApp.h"
#include "core/services/documents/SVDocument.h"

#include <QApplication>

#include <algorithm>
#include <stdexcept>

namespace sv::ui {

namespace {

std::vector<SCCollabSessionController::Option> CollabScriptOptions() {
    std::vector<SCCollabSessionController::Option> options;
    bool chosen = false;
    for (SVDocument* document : SVDocument::GetDocuments()) {
        const SVFileSpec spec = document->GetFileSpec();
        // A rich-text document is listed, never chosen for the writer.
        const bool script = dynamic_cast<SVSPDocument*>(document) != nullptr;
        // A document without a file is listed under its own name with an empty path. With a
        // rich-text document, script A and script B open in that order, the chosen flags come out
        // false, true, false.
        options.push_back({spec.IsEmpty() ? document->GetName() : spec.GetName(), spec.IsEmpty() ? std::string() : spec.GetPath(),
                           nullptr, script && !chosen, document});
        chosen = chosen || script;
    }
    if (SCRecentDocumentsSource* recents = SCRecentDocumentsSource::GetShared())
        for (int i = 0; i < recents->GetCount(); ++i) {
            const std::optional<std::string> path = recents->GetURL(i);
            // The path is compared with everything listed so far, so a file that is already open,
            // or twice among the recents, is not added again.
            if (!path || std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.path == *path; }))
                continue;
            options.push_back({recents->GetDisplayName(i), *path, nullptr, false, nullptr});
        }
    return options;
}

} // namespace

SCCollabSessionController::Source CollabScriptSource() {
    SCCollabSessionController::Source source;
    // The function itself is handed over, not its result, so the list is built from the documents
    // open when it is called.
    source.options = &CollabScriptOptions;
    source.openDocument = [] {
        if (auto* app = dynamic_cast<SCScrivoraApp*>(SVApp::GetInstance())) {
            const std::vector<std::string> files = RunOpenPanel(QApplication::activeWindow(), app->GetDocumentExtensions());
            if (!files.empty())
                app->GetDocumentController().OpenURLs(files);
        }
    };
    source.newFromTemplate = [] { SCNewDocDialog::ShowNewDocDialog(); };
    return source;
}

bool RunCollaborate() {
    auto* factory = dynamic_cast<SVScrivoraCollabFactory*>(SVCollabFactory::GetExisting());
    if (!factory || factory->IsInSession())
        return true;
    const std::shared_ptr<SVCollabController> controller = factory->GetCollabController();
    // Filled by the callback below and read after AskSessionSettings has returned; the shared
    // pointer keeps the document alive until then.
    std::shared_ptr<SVDocument> hosted;
    const bool chosen = controller->AskSessionSettings([&](const SVFileSpec& spec) {
        const std::vector<SVDocument*>& documents = SVDocument::GetDocuments();
        SVDocument* open = nullptr;
        if (auto* windows = dynamic_cast<SCCollabFactory*>(factory))
            open = windows->GetChosenDocument();
        // A document chosen by pointer takes precedence and the path counts only when there is
        // none, so a document without a file can be hosted too.
        for (SVDocument* document : documents)
            if (document == open || (!open && !spec.IsEmpty() && document->GetFileSpec().GetPath() == spec.GetPath())) {
                hosted = document->shared_from_this();
                break;
            }
        // The chosen file is not open yet: once opened from the recents, it is looked up again by
        // its path.
        if (!hosted && !spec.IsEmpty())
            if (SCRecentDocumentsSource* recents = SCRecentDocumentsSource::GetShared(); recents && recents->OpenRecent(spec.GetPath()))
                for (SVDocument* document : SVDocument::GetDocuments())
                    if (document->GetFileSpec().GetPath() == spec.GetPath())
                        hosted = document->shared_from_this();
    });
    if (!chosen)
        return true;
    try {
        // A host without a document starts nothing, and the command counts as handled whatever
        // StartSession answers.
        if (controller->IsHosting())
            return !hosted || controller->StartSession(true, nullptr, hosted, false, {}) || true;
        controller->StartSession(false, nullptr, nullptr, false, {});
    } catch (const std::runtime_error&) {
        // A session started meanwhile.
    }
    return true;
}

} // namespace sv::ui
