#pragma once

#include "ui/app/SCGalleyDocument.h"

class SCNSDocument;
class SVRTDocument;

// The platform document of a rich-text document; with a document object it gets the text window
// the window forms make (none while they are not installed).
class SCRTDocument : public SCGalleyDocument {
public:
    explicit SCRTDocument(SCNSDocument* owner);
    ~SCRTDocument() override;

    SVRTDocument* GetRTDocument() const;
    int GetFileKind() const override { return 6; }
};
