#pragma once

#include "platform/dialogs/SCSaveAsDialogBase.h"

#include <memory>
#include <string>
#include <vector>

// The document's own save panel, made by the common-dialog factory for its Save As and Export:
// it offers the formats (descriptions and extensions in the same order) and writes the document
// through the format chosen, found by its description and extension among the document's
// export and save-as formats. Run with flag 1 (an export) it writes a copy that leaves the
// document's own file alone; with flag 0 the file written becomes the document's. A write that
// fails, or that no format of the document takes, is told to the writer and answers 0.
class SCSaveAsDialog : public SCSaveAsDialogBase {
public:
    static constexpr char kNotSavedPrefix[] = "The document could not be saved as \"";
    static constexpr char kNotSavedSuffix[] = "\".";
    static constexpr char kNoFormat[] = "The chosen format cannot write this document.";

    // The label is the panel's title; an empty proposed name proposes the document's name.
    SCSaveAsDialog(SVDocument& document, std::vector<std::string> descriptions, std::vector<std::string> extensions,
                   std::string label, std::string proposedName);

    int Run(int flag) override;
    // A new panel over the same document, formats, title and proposed name.
    std::shared_ptr<SVSaveAsDialogImp> Clone() const override;

protected:
    void Save(const SVFileSpec& destination) override;

private:
    SVDocument& mDocument;
    int mFlag = 0;
};
