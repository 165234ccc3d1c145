#pragma once

#include "model/xml/paragraphs/SVXMLNodeReader.h"

class SVSPXMLText;

// The reader of "Alts", the alternates of the script paragraph being read: each "AltId" is added
// to the paragraph run's ids (once; ids no alternate can have are skipped), "Current" is the index
// of the alternate shown, and an id whose text the alternates manager lacks gets an empty text.
class SVXMLAltIdsReader : public SVXMLNodeReader {
public:
    SVXMLAltIdsReader(SVSPXMLText& owner, SVXML& xml);

    void ReadValue() override;
    void ReadAttributes() override {}
    void Apply() override {}

private:
    SVSPXMLText& mScriptOwner;
};
