#pragma once

#include "platform/documents/SCSavePanelChoice.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SCNSDocument;

// What a document asks of the controller that owns it: the other open documents (for unique
// untitled titles), the save panel, and the note that a document now lives in a file (for the
// recent list); and what commands below the application ask of it: opening a file. The
// application's document controller implements it.
class SCNSDocumentController {
public:
    using Completion = std::function<void(SCNSDocument* document, bool wasAlreadyOpen)>;

    SCNSDocumentController() = default;
    SCNSDocumentController(const SCNSDocumentController&) = delete;
    SCNSDocumentController& operator=(const SCNSDocumentController&) = delete;
    virtual ~SCNSDocumentController() = default;

    // Every open document, front to back.
    virtual std::vector<SCNSDocument*> GetOpenDocuments() const = 0;
    // Asks where to save the document, offering the proposed name and the types; the chosen
    // path and type, or nothing when the writer cancels or no panel can be shown.
    virtual std::optional<SCSavePanelChoice> RunSavePanel(SCNSDocument& document, const std::string& proposedName,
                                                    const std::vector<std::string>& types) = 0;
    // The document was saved into the file at the path (a save or a save-as).
    virtual void NoteDocumentSaved(SCNSDocument& document, const std::string& path) = 0;
    // Opens the file (a template opens as a new untitled document) and runs the completion with
    // the document, or null when it could not be opened; answers the document, or null also when
    // the open waits for another one in progress.
    virtual SCNSDocument* OpenDocumentWithContentsOfURL(const std::string& path, bool display,
                                                        Completion completion) = 0;
};
