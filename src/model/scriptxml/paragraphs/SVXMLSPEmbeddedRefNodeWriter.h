#pragma once

#include "galley/records/gal_engine.h"
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

#include <string_view>

class SVGalleyText;
class SVSPText;
class SVSPXMLText;

// The writers of the embedded objects that carry script: the object's text goes through a
// temporary script and is written as "Paragraph" children of the object's element with the script
// paragraph writer, one list level deeper than the owner's. An object whose text would lie deeper
// than SVSPXMLText::kMaxEmbedDepth leaves its element empty (one line in the log), which reads
// back as no object.
class SVXMLSPEmbeddedRefNodeWriter : public SVXMLNodeWriter {
public:
    SVXMLSPEmbeddedRefNodeWriter(SVSPXMLText& owner, memory_ref record, std::string_view elementName);

protected:
    // Whether the object's text may be written at this depth (else logged once).
    bool MayWriteText() const;
    // The text's paragraphs as children of the element, through a temporary script text.
    void WriteText(const SVGalleyText& text);

    SVSPXMLText& GetOwner() const { return mOwner; }
    SVSPText& GetOwnerText() const;
    memory_ref GetRecord() const { return mRecord; }

private:
    SVSPXMLText& mOwner;
    memory_ref mRecord;
};

// "OmittedScene": the held text, without its last paragraph break, as paragraphs; an empty text
// as one empty Scene Heading paragraph.
class SVXMLOmittedSceneWriter : public SVXMLSPEmbeddedRefNodeWriter {
public:
    SVXMLOmittedSceneWriter(SVSPXMLText& owner, memory_ref record);
    void Write() override;
};

// "DualDialogue": the two columns, left then right, pasted one after the other into a temporary
// script text, written as its paragraphs. Nothing is posted while it writes.
class SVXMLDualDialogueWriter : public SVXMLSPEmbeddedRefNodeWriter {
public:
    SVXMLDualDialogueWriter(SVSPXMLText& owner, memory_ref record);
    void Write() override;
};
