/*
 * Registers the window's file actions as closures over one document, then lets two installers add
 * the remaining document actions to the same link. An action either calls the document directly,
 * goes through a private helper, or is queued with Defer when it may tear the window down. The
 * closures hold the link and the document by address, so both must outlive the responder chain
 * that calls them.
 */
#include "ui/documents/SCDocumentCommandLink.h"

#include "model/documents/SVGalleyDocument.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/documents/SCNSDocumentController.h"
#include "ui/documents/SCDocumentActions.h"
#include "ui/documents/SCDocumentFileCommands.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

SCDocumentCommandLink::SCDocumentCommandLink(SCNSDocument& document, QWidget* window, OpenPanel openPanel)
    : QObject(window), mDocument(document), mWindow(window), mOpenPanel(std::move(openPanel)), mUpdater(document) {
    UseHandledFlag();
    AddAction(kOpenAction, [this](SVCommandUIObject&) {
        Open();
        return true;
    });
    AddAction(kSaveAction, [this](SVCommandUIObject&) { return mDocument.SaveDocument(); });
    AddAction(kSaveAsAction, [this](SVCommandUIObject&) { return mDocument.SaveDocumentAs(); });
    AddAction(kSaveAsPDFAction, [this](SVCommandUIObject&) { return SaveAsPDF(); });
    SCDocumentFileCommands::Install(*this, mDocument);
    // Answers true at once: the close itself is still queued, and a writer who cancels it does not
    // change this answer.
    AddAction(kCloseAction, [this](SVCommandUIObject&) {
        Defer([](SCNSDocument&, QWidget* window) {
            if (window)
                window->close();
        });
        return true;
    });
    AddAction(kRevertAction, [this](SVCommandUIObject&) {
        Defer([](SCNSDocument& document, QWidget*) { document.RevertDocumentToSaved(); });
        return true;
    });
    SCDocumentActions::Install(*this, mDocument);
}

SCDocumentCommandLink::~SCDocumentCommandLink() = default;

SCDocumentCommandLink* SCDocumentCommandLink::LinkAfter(SCResponder& controller, SCNSDocument& document,
                                                        QWidget* window, OpenPanel openPanel) {
    // The raw new is owned: the constructor passes the window to QObject as parent, which deletes
    // the link.
    auto* link = new SCDocumentCommandLink(document, window, std::move(openPanel));
    controller.SetNextResponder(link);
    return link;
}

void SCDocumentCommandLink::Open() {
    SCNSDocumentController* documents = mDocument.GetController();
    if (!documents || !mOpenPanel)
        return;
    // The panel's choice outlives this link: an open may bring another window to the front.
    const std::vector<std::string> paths = mOpenPanel(mWindow.data());
    for (const std::string& path : paths)
        documents->OpenDocumentWithContentsOfURL(path, true, nullptr);
}

bool SCDocumentCommandLink::SaveAsPDF() {
    SCDocument* platform = mDocument.GetSCDocument();
    // A missing platform document, a missing core document and one of another type all end as null
    // here.
    auto* galley = platform ? dynamic_cast<SVGalleyDocument*>(platform->GetDocument()) : nullptr;
    if (!galley)
        return false;
    // Writing a PDF copy changes nothing of the document: the printing flag's round trip (which
    // the text announces as a change) leaves an unchanged document unchanged.
    const bool wasModified = galley->IsModified();
    // The result is kept while the flags are put back, so a cancelled or failed write also leaves
    // a clean document clean; one with unsaved changes keeps its mark.
    const bool written = galley->SaveAsPDF();
    galley->SetEngineFlag(false);
    if (!wasModified)
        galley->SetModified(false);
    return written;
}

void SCDocumentCommandLink::Defer(std::function<void(SCNSDocument&, QWidget*)> step) {
    // The step belongs to the application, not to this link: the link may go while it runs.
    QTimer::singleShot(0, QCoreApplication::instance(), [link = QPointer<SCDocumentCommandLink>(this), step] {
        // The QPointer turns null with the link, so the document reference is not read after that.
        if (link)
            step(link->mDocument, link->mWindow.data());
    });
}
