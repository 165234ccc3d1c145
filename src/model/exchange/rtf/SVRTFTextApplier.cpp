/*
 * Inserts text read from RTF into a text object and then formats the paragraphs it brought. Apply
 * opens the update batch, notes the insertion offset and picks one of two paths by the target's
 * type. The plain path inserts everything at once with its character runs, then sets indents and
 * alignment; the script path inserts block by block, gives each block its element and lays the
 * style bits over the whole at the end. Both paths turn paragraph offsets, which count from the
 * start of the read text, into target offsets by adding that one insertion offset.
 */
#include "model/exchange/rtf/SVRTFTextApplier.h"

#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/rtf/SVRTFReader.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

// Ends the text's change batch also when an edit throws.
class RTFApplyBatch {
public:
    explicit RTFApplyBatch(SVGalleyText& text) : mText(text) { mText.BeginUpdate(); }
    ~RTFApplyBatch() { mText.EndUpdate(0); }
    RTFApplyBatch(const RTFApplyBatch&) = delete;
    RTFApplyBatch& operator=(const RTFApplyBatch&) = delete;

private:
    SVGalleyText& mText;
};

// A name or class type that the list lacks does not end the search; it falls through to the next
// choice. The result can still be null when there is no default and the list has no General
// element, and ApplyToScript then leaves the element out.
const SVElement* RTFParagraphElement(const SVElementList& elements, const SVRTFParagraph& paragraph,
                                     const SVElement* defaultElement) {
    if (!paragraph.elementName.empty()) {
        if (const SVElement* named = elements.FindElement(paragraph.elementName))
            return named;
    }
    if (paragraph.elementType != 0) {
        if (const SVElement* typed = elements.FindElement(static_cast<SVElement::ClassType>(paragraph.elementType)))
            return typed;
    }
    return defaultElement ? defaultElement : elements.FindElement(SVElement::kGeneral);
}

} // namespace

SVRTFTextApplier::SVRTFTextApplier(SVGalleyText& target, Options options) : mTarget(target), mOptions(options) {}

void SVRTFTextApplier::Apply(const SVRTFText& text) {
    if (text.text.empty())
        return;
    RTFApplyBatch batch(mTarget);
    // As a text read from a file: laid out when it is first shown, printed or asked about.
    mTarget.LeaveBatchLayoutForLater();
    // Taken before the first insertion, since both paths use it as the fixed base for offsets. The
    // insertion ranges are empty, so selected text is kept and not replaced.
    const int at = mTarget.GetRange(SVSelectionRangeSpec()).end;
    if (auto* script = dynamic_cast<SVSPText*>(&mTarget))
        ApplyToScript(*script, text, at);
    else
        ApplyToText(text, at);
}

void SVRTFTextApplier::ApplyToText(const SVRTFText& text, int at) {
    mTarget.ApplyAttributedString(SVAttributedString(text.text, text.runs), SVRangeSpec(at, at), true);
    const int end = at + text.length;
    const int pageWidth = mTarget.GetPageRect().width;
    for (std::size_t i = 0; i < text.paragraphs.size(); ++i) {
        const SVRTFParagraph& paragraph = text.paragraphs[i];
        const int start = at + paragraph.start;
        // A final break leaves an empty paragraph that starts at the end of the new text: "A" and
        // a CR have length 2 and paragraphs at 0 and 2. Formatting at offset 2 would reach
        // whatever already follows the insertion, so the loop stops there.
        if (start > end || (start == end && i > 0))
            break;
        const SVRangeSpec where(start, start);
        if (paragraph.leftIndent > 0)
            mTarget.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(paragraph.leftIndent), where);
        // The reader measures this indent from the right edge, the text object from the left: 72
        // on a page 612 wide becomes 540. An indent as wide as the page or wider is skipped, so
        // the position stays above zero.
        if (paragraph.rightIndent > 0 && pageWidth > paragraph.rightIndent)
            mTarget.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(pageWidth - paragraph.rightIndent), where);
        if (paragraph.alignment != 0)
            mTarget.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(paragraph.alignment), where);
    }
}

void SVRTFTextApplier::ApplyToScript(SVSPText& script, const SVRTFText& text, int at) {
    // Each run of paragraphs of one element goes in and takes its element while it ends the new
    // text: applying an element looks at the paragraphs after it, and there are none yet.
    const SVElementList& elements = script.GetElementList();
    const std::vector<SVRTFParagraph>& paragraphs = text.paragraphs;
    const int pageWidth = mTarget.GetPageRect().width;
    // Two cursors move in step: this one counts UTF-8 bytes of the read text, position counts
    // UTF-16 units in the target. An accented letter can advance the first by 2 and the second by
    // 1.
    std::size_t byte = 0;
    int position = at;
    for (std::size_t i = 0; i < paragraphs.size() && byte < text.text.size();) {
        const SVElement* element = RTFParagraphElement(elements, paragraphs[i], mOptions.defaultElement);
        std::size_t next = i + 1;
        while (next < paragraphs.size() && RTFParagraphElement(elements, paragraphs[next], mOptions.defaultElement) == element)
            ++next;
        // The bytes of paragraphs i to next - 1, with the break that ends the last of them.
        std::size_t end = byte;
        // One CR is sought per paragraph, so the block's byte length comes from the breaks and not
        // from the UTF-16 starts. For three paragraphs A, B and C, a block of the first two ends
        // at byte 2 and then at byte 4.
        for (std::size_t p = i; p < next && end < text.text.size(); ++p) {
            const std::size_t mark = text.text.find('\r', end);
            end = mark == std::string::npos ? text.text.size() : mark + 1;
        }
        const int first = position;
        const int units = (next < paragraphs.size() ? paragraphs[next].start : text.length) - paragraphs[i].start;
        mTarget.ApplyAttributedString(SVAttributedString(text.text.substr(byte, end - byte)), SVRangeSpec(position, position),
                                      true);
        position += units;
        // The element's range stops before the block's last break, so that it does not touch the
        // position after it. For a block holding just a break at 10, position is 11 and the range
        // is 10 to 10.
        const bool broken = end > byte && text.text[end - 1] == '\r';
        // New paragraphs hold no scene numbers to keep or drop.
        if (element)
            script.ApplyElement(element, SVRangeSpec(first, std::max(first, broken ? position - 1 : position)), true,
                                false, true);
        // The alignment the element already brings. Only paragraphs that differ are set below,
        // which also lets a paragraph with alignment 0 override an element with alignment 1.
        const SVParagraphSpec* format = element ? element->GetParagraphSpec() : nullptr;
        const std::int32_t alignment = format ? format->GetAlignment() : 0;
        for (std::size_t p = i; p < next; ++p) {
            const SVRTFParagraph& one = paragraphs[p];
            const SVRangeSpec where(at + one.start, at + one.start);
            if (mOptions.rightIndentsInScript && one.rightIndent > 0 && pageWidth > one.rightIndent)
                mTarget.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(pageWidth - one.rightIndent), where);
            if (one.alignment != alignment)
                mTarget.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(one.alignment), where);
        }
        byte = end;
        i = next;
    }
    // The elements gave the paragraphs their fonts: the runs add their style bits.
    SVAttributedString styles{std::string()};
    // This string carries runs without characters. The run ranges count from the start of the read
    // text, and runs without style bits are dropped; when none is left, the last call is skipped.
    for (const SVAttributeRun& run : text.runs) {
        if (run.desc.GetStyle() != 0)
            styles.AddRun({run.range, SVFontDesc::StylesOn(static_cast<std::int32_t>(run.desc.GetStyle()))});
    }
    if (!styles.GetRuns().empty())
        mTarget.ApplyAttributedString(styles, SVRangeSpec(at, at + text.length), false);
}
