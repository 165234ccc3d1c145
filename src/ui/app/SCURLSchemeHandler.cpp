/*
 * Carries out a link in up to two steps: it opens the named script, then runs the second command
 * once the open document is handed back. HandleURL sorts the parsed request, OpenScript checks the
 * path and starts the opening, and the callback passed to it does the rest. Faults found here go
 * through Report, except a document that did not open, which is only logged.
 */
#include "ui/app/SCURLSchemeHandler.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/logs/SVLogStream.h"
#include "model/app/SVURLCommands.h"
#include "model/app/SVURLHandler.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"

#include <optional>

namespace {

void Report(const std::string& message, bool log = true) {
    // The log gets the escaped message, the alert the message as it is.
    if (log)
        SVLogStream::Log(sv::url::EscapeForLog(message));
    ShowAlert(message, std::string(), 0);
}

void OpenScript(const std::string& path, std::function<void(SCNSDocument&)> then) {
    std::string error;
    const std::optional<std::string> checked = sv::url::CheckScriptPath(path, error);
    SCDocumentController* documents = SCDocumentController::GetShared();
    if (!checked || !documents) {
        Report(sv::url::FailedToOpenMessage(checked ? "no document controller" : error));
        return;
    }
    // The path and the next step are captured by value, so the callback does not depend on this
    // function's locals.
    documents->OpenDocumentWithContentsOfURL(*checked, true, [path = *checked, then](SCNSDocument* document, bool) {
        // The document classes have told the writer why a document did not open.
        if (!document) {
            SVLogStream::Log(sv::url::EscapeForLog(sv::url::FailedToOpenMessage(path)));
            return;
        }
        if (then)
            then(*document);
    });
}

SVTextDisplay* DisplayOf(SCNSDocument& document) {
    SVDisplayMgr* displays = SVDisplayMgr::GetInstance().get();
    SCDocument* platform = document.GetSCDocument();
    return displays && platform ? displays->GetTextDisplayForDocument(platform->GetDocument()) : nullptr;
}

} // namespace

void SCURLSchemeHandler::HandleURL(const std::string& url) const {
    const sv::url::SVURLRequest request = sv::url::ParseURL(url);
    switch (request.kind) {
    case sv::url::SVURLRequest::Kind::kActivate:
        if (mBringToFront)
            mBringToFront();
        return;
    case sv::url::SVURLRequest::Kind::kMalformed:
        Report(request.message);
        return;
    case sv::url::SVURLRequest::Kind::kOpen:
        break;
    }
    // A message without a second command also counts: the script still opens, and only then is the
    // message reported.
    const bool hasSecond = request.second.has_value() || !request.message.empty();
    OpenScript(request.path, [request, hasSecond](SCNSDocument& document) {
        if (!hasSecond)
            return;
        if (!request.second) {
            Report(request.message);
            return;
        }
        // A script opened by the second command gets no follow-up step, so the chain ends there.
        SVURLHandler handler(DisplayOf(document), [](const std::string& path) { OpenScript(path, nullptr); });
        if (!handler.HandleURL(request.second->name, request.second->value))
            Report(sv::url::NotRecognizedMessage(request.second->name), false);
    });
}
