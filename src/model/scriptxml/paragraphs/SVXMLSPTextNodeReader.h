#pragma once

#include "model/xml/paragraphs/SVXMLTextNodeReader.h"

class SVSPXMLText;

// The reader of a "Text" run of the script text: the common run over its paragraph element's font
// (a run stores only what differs from it), with its tracked-change marks
// resolved through the script's markup table. The tracked fields are always defined, so that a
// run never takes a mark from the character before it.
class SVXMLSPTextNodeReader : public SVXMLTextNodeReader {
public:
    SVXMLSPTextNodeReader(SVSPXMLText& owner, SVXML& xml);

    void ReadAttributes() override;
    void Apply() override;

private:
    SVSPXMLText& mScriptOwner;
    bool mMarked = false;
};
