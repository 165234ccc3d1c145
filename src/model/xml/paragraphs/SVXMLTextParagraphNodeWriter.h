#pragma once

#include "model/xml/paragraphs/SVXMLParagraphNodeWriter.h"

// The paragraph writer of rich texts: the base's "Paragraph" with the paragraph's "id" (a new
// random one, written but not stored, for a paragraph without identifier) and, after the runs,
// the paragraph's tab stops as "Tabstops".
class SVXMLTextParagraphNodeWriter : public SVXMLParagraphNodeWriter {
public:
    SVXMLTextParagraphNodeWriter(SVGalleyText& text, const SVGenericRange<int>& range, SVXML& xml,
                                 const SVElementList* elements)
        : SVXMLParagraphNodeWriter(range, xml), mText(text), mElements(elements) {}

    void WriteAttributes() override;
    SVGalleyText& GetText() override { return mText; }
    void WriteContent() override;
    SVAbstractParagraphRun* GetParagraphRun() override;
    const SVElementList* GetElementList() const override { return mElements; }

private:
    SVGalleyText& mText;
    const SVElementList* mElements;
};
