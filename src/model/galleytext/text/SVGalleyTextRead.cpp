#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

int SVGalleyText::GetTextSize() const {
    SV_GALLEY_TEXT_UNBUILT();
}

std::string SVGalleyText::ImpGetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode, int expandMode) const {
    SV_GALLEY_TEXT_UNBUILT();
}

std::u16string SVGalleyText::ImpGetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode, int expandMode) const {
    SV_GALLEY_TEXT_UNBUILT();
}

char16_t SVGalleyText::GetCharacterAt(const int& offset) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVAttributedString SVGalleyText::GetAttributedString(const SVRangeSpec& range, int flags) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::GetAttributedText(SVAttributedString& out) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVFontSpec SVGalleyText::GetFontSpec(const SVRangeSpec& range) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVSentence SVGalleyText::GetSentence(const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetSentenceStart(int offset) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::GetWordRangeAfterCaret() const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::GetWordRangeBeforeCaret() const {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::IsSeparator(int offset) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetOffsetInParagraph(const SVPositionSpec& position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::FindParagraphWithStyle(const SVStyleSheetID& id, bool skipCurrent, const SVStyleSheetID& stop, bool* found, int position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::FindPreviousParagraphWithStyle(const SVStyleSheetID& id, int position) const {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::VisitParagraphRanges(int direction, const SVGenericRange<int>& range, const std::function<SVVisitorStatus(const SVGenericRange<int>&)>& visitor) const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetTextHeight() const {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::GetLineCount() const {
    SV_GALLEY_TEXT_UNBUILT();
}
