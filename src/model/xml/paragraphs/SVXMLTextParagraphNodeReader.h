#pragma once

#include "model/xml/paragraphs/SVXMLParagraphNodeReader.h"

#include <string>

// The paragraph reader of rich texts ("Paragraph" and "ScriptNote"): the base's reading, and the
// paragraph keeps the identifier its "id" gives; a missing or unusable "id" gives a new random
// identifier and sets the owner's ids-assigned flag.
class SVXMLTextParagraphNodeReader : public SVXMLParagraphNodeReader {
public:
    SVXMLTextParagraphNodeReader(SVXMLText& owner, SVXML& xml, const SVElementList* elements, SVGalleyText& text)
        : SVXMLParagraphNodeReader(owner, xml, elements), mText(text) {}

    using SVXMLParagraphNodeReader::ReadAttributes;
    void ReadAttributes(SVXMLAttributeList& attributes) override;
    void ApplyParagraphFormat() override;
    SVGalleyText& GetText() override { return mText; }
    void CreateParagraphRun() override;
    // The paragraph's identifier (from "id", else new) into the description the base applies.
    virtual void ApplyParagraphID();

private:
    SVGalleyText& mText;
    std::string mID;
};
