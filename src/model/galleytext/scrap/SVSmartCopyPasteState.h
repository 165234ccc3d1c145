#pragma once

#include "core/streams/objects/SVStreamObject.h"

class SVGalleyScrapText;
class SVGalleyText;
class SVRangeSpec;

// How a copied range sat in its source text: at paragraph ends, among separators, as whole
// sentences, as the whole document. The paste reads it to give back separating blanks and to
// choose between pasting inline and pasting whole paragraphs.
class SVSmartCopyPasteState : public SVStreamObject {
public:
    // SmartParagraphs set, every other flag clear.
    SVSmartCopyPasteState() = default;
    // The state of the range of the text.
    SVSmartCopyPasteState(SVGalleyText* text, const SVRangeSpec& range);
    // The nine flags of the scrap.
    explicit SVSmartCopyPasteState(const SVGalleyScrapText& scrap);

    // Nine booleans; WholeSentences comes before the two break flags.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    bool operator==(const SVSmartCopyPasteState& other) const;

    bool StartsAtParagraphStart = false;
    bool EndsAtParagraphEnd = false;
    bool SeparatorBefore = false;
    bool SeparatorAfter = false;
    bool StartsWithBreak = false;
    bool EndsWithBreak = false;
    bool WholeSentences = false;
    bool SmartParagraphs = true;
    bool PartialDocument = false;
};
