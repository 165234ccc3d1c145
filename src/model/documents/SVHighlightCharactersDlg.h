#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVScript;
class SVSPDocument;

// The Highlight Characters sheet's model: the script document whose characters it colours. The
// platform's sheet derives from it.
class SVHighlightCharactersDlg {
public:
    explicit SVHighlightCharactersDlg(SVSPDocument& document) : mDocument(document) {}
    virtual ~SVHighlightCharactersDlg() = default;
    SVHighlightCharactersDlg(const SVHighlightCharactersDlg&) = delete;
    SVHighlightCharactersDlg& operator=(const SVHighlightCharactersDlg&) = delete;

    SVSPDocument& GetDocument() const { return mDocument; }
    // The document's script, which the document always has.
    SVScript& GetScript() const;

private:
    SVSPDocument& mDocument;
};

// Makes and shows the platform's Highlight Characters sheet; none until the platform installs
// its factory.
class SVHighlightCharactersDlgFactory : public SVAbstractSingleton<SVHighlightCharactersDlgFactory> {
public:
    // Shows the sheet for the script document; it returns at once.
    virtual void RunDialog(SVSPDocument& document) = 0;
};
