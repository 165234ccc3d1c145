#pragma once

#include "platform/dialogs/SCSaveAsDialogBase.h"

#include <optional>
#include <string>
#include <vector>

class SCNSDocument;

// The document controller's save panel (Save of a document without a file, Save As): the
// program's file dialog, titled "Save", offering the one format a document is saved as (the
// first of the writable types: the native script), proposing the document's name with its
// extension and asking before it replaces a file. It only chooses the place: the document
// writes itself there.
class SCDocumentSavePanel : public SCSaveAsDialogBase {
public:
    static constexpr char kTitle[] = "Save";
    static constexpr char kNativeDescription[] = "Scrivora Script";

    SCDocumentSavePanel(const std::string& proposedName, const std::vector<std::string>& types);

    // The place chosen in the last confirmed run; nothing when it was cancelled.
    const std::optional<std::string>& GetChosenPath() const { return mChosen; }

    // The controller's panel: the chosen path, or nothing when the writer cancelled.
    static std::optional<std::string> Ask(SCNSDocument& document, const std::string& proposedName,
                                          const std::vector<std::string>& types);

protected:
    void Save(const SVFileSpec& destination) override;

private:
    std::optional<std::string> mChosen;
};
