#pragma once

#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <string>

class SVAbstractParagraphRun;
class SVElementList;
class SVXMLAttributeList;
class SVGalleyText;

// The reader of a "Paragraph": each one becomes a new paragraph at the end of the text (the
// first one of an empty text takes the text's initial paragraph), with the element's paragraph
// format, the style sheet of the element its "Type" names, none of the tab stops of the paragraph
// before it. Paragraphs and runs are always appended at the end
// of the text, so the paragraph being read is the text's last one.
class SVXMLParagraphNodeReader : public SVXMLNodeReader {
public:
    SVXMLParagraphNodeReader(SVXMLText& owner, SVXML& xml, const SVElementList* elements)
        : SVXMLNodeReader(owner, xml), mElements(elements) {}

    // The base's walk, then the paragraph's user data.
    void ReadNode() override;
    void ReadValue() override {}
    // The element's attributes listed once, then read through the list's overload.
    void ReadAttributes() override;
    virtual void ReadAttributes(SVXMLAttributeList& attributes);
    void Apply() override;

    virtual void StartParagraph();
    virtual void ApplyParagraphFormat();
    virtual SVGalleyText& GetText() = 0;
    virtual const SVElementList* GetElementList() const { return mElements; }
    // Adds an empty run of the text's kind at the start of the paragraph being read.
    virtual void CreateParagraphRun() = 0;
    // The run at the start of the paragraph being read; null without a manager or a run there.
    virtual SVAbstractParagraphRun* GetParagraphRun();
    virtual SVAbstractParagraphRun* GetOrCreateParagraphRun();
    // The "UserParagraphData" children into the user data of the paragraph's run; stored offsets
    // count no embedded object, so each object of the paragraph is then counted in again.
    virtual void ReadUserData();

    // The offset where the paragraph being read starts (valid after StartParagraph).
    int GetParagraphStart() const { return mParagraphStart; }

protected:
    const SVElementList* mElements;
    SVParagraphDesc mDesc;
    std::string mAdditionMarkupID;
    std::string mDeletionMarkupID;
    std::string mAdditionMarkupTimestamp;
    std::string mDeletionMarkupTimestamp;
    std::string mType;
    SVStyleSheetID mStyleSheetID;
    int mParagraphStart = 0;
    // Appending at the end: the break before the paragraph waits for its format.
    bool mBreakPending = false;
};
