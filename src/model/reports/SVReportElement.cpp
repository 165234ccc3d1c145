/*
 * Builds the format value of one kind of report text and merges partial paragraph formats into it.
 * The constructor replaces both formats whole, while ApplyParagraphDesc overlays single fields and
 * SetFontSpec swaps the character format alone.
 */
#include "model/reports/SVReportElement.h"

#include "core/text/colors/SVColor.h"

SVFontSpec SVReportElement::DefaultFont() {
    return SVFontSpec(SVFontSpec::GetDefaultFontName(), 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0,
                      "");
}

SVReportElement::SVReportElement(std::int32_t kind, const SVParagraphDesc& paragraph, const SVFontSpec& font,
                                 std::int32_t hangingIndent)
    : mKind(kind), mFont(DefaultFont()) {
    // The early return also drops hangingIndent, which stays 0. The value is complete all the
    // same, because the initialiser list has already set the default font.
    if (kind == 0)
        return;
    mParagraph = paragraph;
    mFont = font;
    if (!(mFont.GetBackgroundColor() == SVColor::White()))
        mFont.SetBackgroundColor(SVColor::White());
    mHangingIndent = hangingIndent;
}

void SVReportElement::ApplyParagraphDesc(const SVParagraphDesc& desc) {
    // Each field is copied behind its own validity flag, so a description that defines just a left
    // indent of 36 changes that indent and leaves alignment, leading and the rest alone.
    if (desc.IsAlignmentValid())
        mParagraph.SetAlignment(desc.GetAlignment());
    if (desc.IsFirstIndentValid())
        mParagraph.SetFirstIndent(desc.GetFirstIndent());
    if (desc.IsLeftIndentValid())
        mParagraph.SetLeftIndent(desc.GetLeftIndent());
    if (desc.IsPageBreakValid())
        mParagraph.SetNewPage(desc.GetNewPage());
    if (desc.IsRightIndentValid())
        mParagraph.SetRightIndent(desc.GetRightIndent());
    if (desc.IsSpaceBeforeValid())
        mParagraph.SetSpaceBefore(desc.GetSpaceBefore());
    if (desc.IsLeadingValid())
        mParagraph.SetLeading(desc.GetLeading());
    if (desc.IsSpacingValid())
        mParagraph.SetSpacing(desc.GetSpacing());
    if (desc.IsStyleSheetIDValid())
        mParagraph.SetStyleSheetID(desc.GetStyleSheetID());
}

void SVReportElement::SetFontSpec(const SVFontSpec& font) {
    if (font == mFont)
        return;
    mFont = font;
}

bool SVReportElement::operator==(const SVReportElement& other) const {
    return mKind == other.mKind && mParagraph == other.mParagraph && mFont == other.mFont &&
           mHangingIndent == other.mHangingIndent;
}
