#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/documents/SCDocumentCommandUpdater.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QWidget;
class SCNSDocument;

// The document's link of the command road, linked after its window's controller: the file
// commands of the document shown in the window. Open asks the open panel for files and opens each
// through the document's controller; Save and Save As save the document (a document without a
// file asks for a place); Close is the writer's close of the window, which goes through the
// document and asks about unsaved changes; Revert reads the document's file again; Save as PDF
// asks where to write the text-engine document as PDF and writes it there, then clears the
// document's engine flag, leaving an unchanged document unchanged.
//
// The link validates the items whose actions the document runs through the document's tables
// (SCDocumentCommandUpdater); an item the tables leave alone is enabled, and one the application
// vetoes stays disabled.
//
// Close and Revert replace or end the window the link belongs to, so they run in the next turn of
// the event loop, once the command that asked for them has returned; they do nothing when the
// window has gone meanwhile. The link is a child of the Qt window and goes with it. Main thread
// only.
class SCDocumentCommandLink : public QObject, public SCResponder, public SCCommandValidator {
    Q_OBJECT
public:
    // The files the writer chose to open, in order; none when the panel was cancelled.
    using OpenPanel = std::function<std::vector<std::string>(QWidget* parent)>;

    // The action names of the menu table's rows.
    static constexpr char kOpenAction[] = "openDocument";
    static constexpr char kSaveAction[] = "saveDocument";
    static constexpr char kSaveAsAction[] = "saveDocumentAs";
    static constexpr char kCloseAction[] = "close";
    static constexpr char kRevertAction[] = "revertDocument";
    static constexpr char kSaveAsPDFAction[] = "saveAsPDF";

    SCDocumentCommandLink(SCNSDocument& document, QWidget* window, OpenPanel openPanel);
    ~SCDocumentCommandLink() override;

    SCNSDocument& GetDocument() const { return mDocument; }

    void UpdateCommand(SVCommandUIObject& item) override { SetCommandHandled(mUpdater.UpdateCommand(item)); }

    // Links a new command link after the responder (a window's controller), owned by the window.
    static SCDocumentCommandLink* LinkAfter(SCResponder& controller, SCNSDocument& document, QWidget* window,
                                            OpenPanel openPanel);

private:
    void Open();
    bool SaveAsPDF();
    // Runs the step in the next turn of the event loop while this link (and so its document) is
    // still there.
    void Defer(std::function<void(SCNSDocument&, QWidget*)> step);

    SCNSDocument& mDocument;
    QPointer<QWidget> mWindow;
    OpenPanel mOpenPanel;
    SCDocumentCommandUpdater mUpdater;
};
