#pragma once

#include "core/text/formats/SVParagraphDesc.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <memory>

class SVEmbeddedRef;
class SVGalleyText;
class SVSPText;
class SVSPXMLText;
class SVXMLTemporaryScript;

// The readers of the embedded objects that carry script ("DualDialogue", "OmittedScene"): the
// element's "Paragraph" children are read with the script paragraph reader into the text of a
// temporary script, which then becomes the object, added at the end of the owner text (the
// paragraph being read). An element without "Paragraph" children gives no object; one whose text
// would lie deeper than SVSPXMLText::kMaxEmbedDepth is skipped with one line in the log. The
// element's children are read here, not by the common walk.
class SVXMLSPEmbeddedRefNodeReader : public SVXMLNodeReader {
public:
    SVXMLSPEmbeddedRefNodeReader(SVSPXMLText& owner, SVXML& xml);
    ~SVXMLSPEmbeddedRefNodeReader() override;

    void ReadNode() override;
    void ReadAttributes() override {}
    // Reads the paragraphs into a temporary script and makes the object.
    void ReadValue() override;
    // Adds the object made, if any, at the end of the owner text.
    void Apply() override;

protected:
    // Reads the element's "Paragraph" children through the list of the temporary text, in one
    // pass appended at the end of the empty text, as the owner's paragraphs are read.
    virtual void ReadParagraph(SVSPXMLText& temporary);
    // After the last paragraph.
    virtual void FinishParagraphs(SVSPText&) {}
    // The element's other children, the cursor on the element.
    virtual void ReadExtras(SVXMLTemporaryScript&) {}
    virtual void CreateObject(SVXMLTemporaryScript& temporary) = 0;
    // Whether the read text's first characters take their paragraph's sheet before their own
    // format: for an object whose text is pasted as it is written.
    virtual bool FirstCharactersTakeSheet() const { return false; }

    SVSPXMLText& GetScriptOwner() const { return mScriptOwner; }
    SVSPText& GetOwnerText() const;

    // The object Apply adds; empty when there is none.
    std::shared_ptr<SVEmbeddedRef> mObject;

private:
    SVSPXMLText& mScriptOwner;
};

// "OmittedScene": the scene's paragraphs become the held text of a new omitted scene, with a
// paragraph break at its end (the writer leaves the text's last break out).
class SVXMLOmittedSceneReader : public SVXMLSPEmbeddedRefNodeReader {
public:
    SVXMLOmittedSceneReader(SVSPXMLText& owner, SVXML& xml);

    void Apply() override;

protected:
    void CreateObject(SVXMLTemporaryScript& temporary) override;
    bool FirstCharactersTakeSheet() const override { return true; }

private:
    // The text the object was made holding, copied from the read paragraphs.
    const SVGalleyText* mCopy = nullptr;
};

// "DualDialogue": the first speaker's paragraphs, then the second's (a "Type" that names no
// element gives Dialogue); the two
// speaker blocks are folded into one dual dialogue, which goes at the end of the owner text, and
// that paragraph keeps the format it had when the reader was made. Nothing is posted while the
// object is built; "Text Changed" afterwards, unless the fold gave exactly the object and its
// break.
class SVXMLDualDialogueReader : public SVXMLSPEmbeddedRefNodeReader {
public:
    SVXMLDualDialogueReader(SVSPXMLText& owner, SVXML& xml);
    ~SVXMLDualDialogueReader() override;

protected:
    // As the base, a "Type" that names no element giving Dialogue.
    void ReadParagraph(SVSPXMLText& temporary) override;
    void FinishParagraphs(SVSPText& temporary) override;
    // "DeletedText" and "SpellCheckIgnoreLists": the columns' deletion points and ignored ranges,
    // which the fold hands to the column that holds them.
    void ReadExtras(SVXMLTemporaryScript& temporary) override;
    void CreateObject(SVXMLTemporaryScript& temporary) override;

private:
    // The usual case, two speaker blocks that are the whole read text and no tracking: the
    // columns are copied from the blocks as the fold copies them and the object goes straight to
    // the owner, measured and written once. False, with nothing changed, for any other text.
    bool MakeFromSpeakerBlocks(SVSPText& text);

    // The format of the owner's paragraph the object went into, read just before a paste that
    // changes it (the rare road: the fold gave more than the object and its break).
    SVParagraphDesc mOwnerParagraph;
    // Where the object went in the owner text; -1 when it was not made.
    int mInsertOffset = -1;
};
