#include "model/exchange/rtf/SVRTFTextApplier.h"

#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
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
    const int at = mTarget.GetRange(SVSelectionRangeSpec()).end;
    auto* script = dynamic_cast<SVSPText*>(&mTarget);
    // A script's elements give its paragraphs their fonts: the runs add their style bits after.
    mTarget.ApplyAttributedString(script ? SVAttributedString(text.text) : SVAttributedString(text.text, text.runs),
                                  SVRangeSpec(at, at), true);
    const int end = at + text.length;
    const int pageWidth = mTarget.GetPageRect().width;
    const std::vector<SVRTFParagraph>& paragraphs = text.paragraphs;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const int start = at + paragraphs[i].start;
        if (start > end || (start == end && i > 0))
            break;
        const SVRTFParagraph& paragraph = paragraphs[i];
        if (script) {
            // One application for a run of paragraphs of one element.
            const SVElement* element =
                RTFParagraphElement(script->GetElementList(), paragraph, mOptions.defaultElement);
            std::size_t last = i;
            while (last + 1 < paragraphs.size() && at + paragraphs[last + 1].start < end &&
                   RTFParagraphElement(script->GetElementList(), paragraphs[last + 1], mOptions.defaultElement) ==
                       element)
                ++last;
            const int runEnd = last + 1 < paragraphs.size() ? at + paragraphs[last + 1].start - 1 : end;
            if (element)
                script->ApplyElement(element, SVRangeSpec(start, std::max(start, runEnd)), true, false, false);
            for (std::size_t j = i; j <= last; ++j) {
                const SVRTFParagraph& one = paragraphs[j];
                const int oneStart = at + one.start;
                if (mOptions.rightIndentsInScript && one.rightIndent > 0 && pageWidth > one.rightIndent)
                    mTarget.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(pageWidth - one.rightIndent),
                                             SVRangeSpec(oneStart, oneStart));
                if (mTarget.GetParagraphDesc(SVRangeSpec(oneStart, oneStart)).GetAlignment() != one.alignment)
                    mTarget.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(one.alignment), SVRangeSpec(oneStart, oneStart));
            }
            i = last;
            continue;
        }
        const SVRangeSpec where(start, start);
        if (paragraph.leftIndent > 0)
            mTarget.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(paragraph.leftIndent), where);
        if (paragraph.rightIndent > 0 && pageWidth > paragraph.rightIndent)
            mTarget.SetParagraphDesc(SVParagraphDesc::OnlyRightIndent(pageWidth - paragraph.rightIndent), where);
        if (paragraph.alignment != 0)
            mTarget.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(paragraph.alignment), where);
    }
    if (script) {
        SVAttributedString styles{std::string()};
        for (const SVAttributeRun& run : text.runs) {
            if (run.desc.GetStyle() != 0)
                styles.AddRun({run.range, SVFontDesc::StylesOn(static_cast<std::int32_t>(run.desc.GetStyle()))});
        }
        if (!styles.GetRuns().empty())
            mTarget.ApplyAttributedString(styles, SVRangeSpec(at, end), false);
    }
}
