#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/text/SVGalleyTextUnbuilt.h"

void SVGalleyText::SetSVText(const std::u16string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::InsertText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetTextFromUTF8(const std::string& text, const SVAttributedString* runs, const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::InsertString(const std::string& text, const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::TypeText(const std::string& text) {
    SV_GALLEY_TEXT_UNBUILT();
}

int SVGalleyText::DeleteText(const SVRangeSpec& range, short writer) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::RemoveText(const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::PasteText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked, short writer) {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::PasteTextRange(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked, short writer) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ApplyAttributedString(const SVAttributedString& string, const SVRangeSpec& range, bool insert) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::SetAttributedText(const SVAttributedString& string) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::StraightenQuotes(const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ClearFormatting(const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

std::unique_ptr<SVGalleyText> SVGalleyText::CreateTextFromRange(const SVRangeSpec& range, bool applyDefaultFont) const {
    SV_GALLEY_TEXT_UNBUILT();
}

SVGenericRange<int> SVGalleyText::ScrapMemoryPaste(const SVMemObject& scrap, const SVRangeSpec& range) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::DropImages(const DropData& data, int offset) {
    SV_GALLEY_TEXT_UNBUILT();
}

void SVGalleyText::ClearTable() {
    SV_GALLEY_TEXT_UNBUILT();
}

bool SVGalleyText::CanEdit() const {
    SV_GALLEY_TEXT_UNBUILT();
}
