#pragma once

#include "core/kernel/SVUUID.h"
#include "model/xml/paragraphs/SVXMLParagraphNodeWriter.h"

// The paragraph writer of rich texts: the base's "Paragraph" with the paragraph's "id" (for a
// paragraph without identifier the made one it is given, else a new random one; written but not
// stored) and, after the runs, the paragraph's tab stops as "Tabstops".
class SVXMLTextParagraphNodeWriter : public SVXMLParagraphNodeWriter {
public:
    SVXMLTextParagraphNodeWriter(SVGalleyText& text, const SVGenericRange<int>& range, SVXML& xml,
                                 const SVElementList* elements, const SVUUID& madeID = SVUUID::Nil())
        : SVXMLParagraphNodeWriter(range, xml), mText(text), mElements(elements), mMadeID(madeID) {}

    void WriteAttributes() override;
    SVGalleyText& GetText() override { return mText; }
    void WriteContent() override;
    SVAbstractParagraphRun* GetParagraphRun() override;
    const SVElementList* GetElementList() const override { return mElements; }

private:
    SVGalleyText& mText;
    const SVElementList* mElements;
    SVUUID mMadeID;
};
