#pragma once

#include "core/services/documents/SVSaveAsFormat.h"

#include <string>

// A save-as format written by an export object of the factory: the file at the destination is
// replaced only by a complete export (a failed or cancelled one leaves the old file as it was),
// and an export never replaces the document's own file.
class SVExportFormat : public SVSaveAsFormatImp {
public:
    // The message of an export aimed at the document's own file.
    static constexpr char kOwnFile[] = "A document cannot be exported over its own file.";

    SVExportFormat(std::string type, std::string extension, int descriptionString);

    std::string GetExtension() const override { return mExtension; }
    // The string of the program's strings.
    std::string GetDescription() const override;
    // The export of the type into the destination, named after the destination's folder; the
    // flag is not used. Failures throw.
    void Write(SVDocument& document, const SVFileSpec& destination, bool writeCopy) override;

    const std::string& GetType() const { return mType; }

private:
    std::string mType;
    std::string mExtension;
    int mDescriptionString;
};

// The formats of the documents' export lists.
class SVRichTextFormat : public SVExportFormat {
public:
    SVRichTextFormat();
};
class SVTextOnlyFormat : public SVExportFormat {
public:
    SVTextOnlyFormat();
};
class SVTextOnlyWithLayoutFormat : public SVExportFormat {
public:
    SVTextOnlyWithLayoutFormat();
};
class SVHTMLDocumentFormat : public SVExportFormat {
public:
    SVHTMLDocumentFormat();
};
class SVSchedExportFormat : public SVExportFormat {
public:
    SVSchedExportFormat();
};
// The file-converter format, "fcf".
class SVFileConverterFormat : public SVExportFormat {
public:
    SVFileConverterFormat();
};

class SVAvidScriptBasedEditingFormat : public SVExportFormat {
public:
    SVAvidScriptBasedEditingFormat();
};
class SVTabDelimitBasedEditingFormat : public SVExportFormat {
public:
    SVTabDelimitBasedEditingFormat();
};
