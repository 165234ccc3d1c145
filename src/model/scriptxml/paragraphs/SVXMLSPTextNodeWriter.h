#pragma once

#include "model/xml/paragraphs/SVXMLGalleyTextNodeWriter.h"

class SVElement;
class SVSPXMLText;

// A "Text" run of the script text: only the character attributes in which the run differs from
// its element's font (none at all when it has the element's font), then the run's tracked-change
// marks as markups of the script's table. The element is its paragraph's, which its paragraph
// writer has already looked up.
class SVXMLSPTextNodeWriter : public SVXMLGalleyTextNodeWriter {
public:
    SVXMLSPTextNodeWriter(SVSPXMLText& owner, const SVGenericRange<int>& range, const SVElement& element);

    void WriteAttributes() override;
    SVFontDesc GetReferenceFont() const override;

private:
    SVSPXMLText& mOwner;
    const SVElement& mElement;
};
