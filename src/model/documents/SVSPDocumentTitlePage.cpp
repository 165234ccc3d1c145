/*
 * Rebuilds a title page by appending imported lines one after the other at the end of its text. A
 * running paragraph number is compared with each line's own number to find how many paragraph
 * breaks go before it, and font and alignment are then set on the range just inserted.
 */
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVTitlePageLine.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/SVHeaderMgr.h"

#include <algorithm>

namespace {

// Where a right-aligned line that shares its paragraph with a left one ends: 7.25 inches less a
// point.
constexpr int kRightTabStop = 521;
// Compared with the alignment of an imported line, which is otherwise passed unchanged to the
// paragraph description, so both must number alignments alike.
constexpr int kRightAlignment = 2;

} // namespace

void SVSPDocument::FillTitlePage(SVRTText& titlePage, const std::vector<SVTitlePageLine>& lines, bool emphasis) {
    titlePage.SetText(std::string(), SVRangeSpec(0, titlePage.GetTextSize()), false, false);
    // Resets the one empty paragraph that remains, so the alignment and font of the former first
    // paragraph do not carry over.
    titlePage.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(0), SVRangeSpec(0, 0));
    titlePage.SetFontDesc(SVFontDesc::OnlyName(SVFontSpec::kScriptFontName), SVRangeSpec(0, 0), false);
    // The number of the paragraph at the end of the text, counted from 0, and below it the
    // position where that paragraph begins.
    int paragraph = 0;
    int paragraphStart = 0;
    const SVTitlePageLine* previous = nullptr;
    for (const SVTitlePageLine& line : lines) {
        const bool sharesParagraph = previous && line.alignment == kRightAlignment && line.line == previous->line;
        if (!sharesParagraph) {
            // Every line but a shared right one opens a paragraph of its own, even when its number
            // does not lie past the one before.
            std::string breaks;
            // Left lines numbered 3, 3 and 5 show the rule: the first wants 3 and gets three
            // breaks, the second wants 4 and gets one, the third wants 5 and gets one.
            const int wanted = std::max(line.line, previous ? paragraph + 1 : 0);
            breaks.append(static_cast<std::size_t>(std::max(0, wanted - paragraph)), '\r');
            if (!breaks.empty())
                titlePage.InsertText(breaks, SVRangeSpec(titlePage.GetTextSize()), false, false);
            paragraph = std::max(paragraph, wanted);
            paragraphStart = titlePage.GetTextSize();
        }
        const int start = titlePage.GetTextSize();
        titlePage.InsertText(line.text, SVRangeSpec(start), false, false);
        const int end = titlePage.GetTextSize();
        const SVRangeSpec inserted(start, end);
        titlePage.SetFontDesc(SVFontDesc::OnlyName(SVFontSpec::kScriptFontName), inserted, false);
        titlePage.SetFontDesc(SVFontDesc::OnlySize(line.size), inserted, false);
        // Styles are set even when there are none, so a later line does not keep the underline of
        // the first.
        titlePage.SetFontDesc(SVFontDesc::OnlyStyles(emphasis && !previous ? SVFontSpec::kUnderline : 0), inserted, false);
        // Alignment and tab stops belong to paragraphs, so the range starts at the paragraph and,
        // for a shared line, takes in the text already there.
        const SVRangeSpec whole(paragraphStart, end);
        if (sharesParagraph) {
            titlePage.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(0), whole);
            // A further right line in the same paragraph finds the stop already set and adds no
            // second one.
            if (titlePage.GetTabStops(whole).empty())
                titlePage.SetTabStop(SVTabStop(kRightTabStop, SVTabStop::kRight, true), whole);
        } else {
            titlePage.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(line.alignment), whole);
        }
        // The text's own paragraph breaks count as paragraphs passed.
        paragraph += static_cast<int>(std::count(line.text.begin(), line.text.end(), '\r'));
        // From here on a line counts as a later one: it is no longer underlined and must open a
        // new paragraph or share this one.
        previous = &line;
    }
    titlePage.GetHeaderMgr().SetHeaderVisible(true);
}
