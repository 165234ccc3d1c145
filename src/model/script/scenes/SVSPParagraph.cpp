/*
 * A paragraph handle keeps only a script and a start offset, and asks the script's text afresh on
 * each call. Text() is the common gate: it gives null for an end mark, and the queries then return
 * their empty values. Next uses the scene's range to decide where a walk stops.
 */
#include "model/script/scenes/SVSPParagraph.h"

#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

SVSPParagraph::SVSPParagraph(SVScript& script, int offset) : mScript(&script)
{
    SVSPText* text = script.GetText();
    // The offset stays -1 here, which makes the handle an end mark.
    if (!text) {
        mScript = nullptr;
        return;
    }
    // Snapping to the paragraph's start lets handles made from different offsets in one paragraph
    // compare equal; an offset past the text gives the paragraph at its end.
    mOffset = text->GetParagraphRange(std::clamp(offset, 0, text->GetTextSize())).start;
}

SVSPText* SVSPParagraph::Text() const
{
    return mOffset >= 0 && mScript ? mScript->GetText() : nullptr;
}

SVGenericRange<int> SVSPParagraph::GetRange() const
{
    const SVSPText* text = Text();
    return text ? text->GetParagraphRange(mOffset) : SVGenericRange<int>{0, 0, false};
}

const SVElement* SVSPParagraph::GetElement() const
{
    const SVSPText* text = Text();
    return text ? text->GetElementPtrAt(SVRangeSpec(mOffset)) : nullptr;
}

SVElement::ClassType SVSPParagraph::GetClassType() const
{
    const SVElement* element = GetElement();
    return element ? element->GetClassType() : SVElement::kInvalid;
}

SVElement::ClassType SVSPParagraph::GetEffectiveClassType() const
{
    const SVElement* element = GetElement();
    return element ? element->EffectiveClassType() : SVElement::kInvalid;
}

std::string SVSPParagraph::GetText() const
{
    const SVSPText* text = Text();
    if (!text)
        return {};
    const SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(text, mOffset, 1);
    return text->GetText(SVRangeSpec(bare.start, std::max(bare.start, bare.end)), 0, 0, 0, 0);
}

SVSPParagraphRun* SVSPParagraph::GetParagraphRun() const
{
    const SVSPText* text = Text();
    SVSPParagraphDataMgr* runs = text ? text->GetScriptParagraphDataMgr() : nullptr;
    return runs ? runs->FindRun(SVPositionSpec(mOffset)) : nullptr;
}

bool SVSPParagraph::ContainsCaret() const
{
    const SVSPText* text = Text();
    if (!text)
        return false;
    const SVGenericRange<int> paragraph = GetRange();
    const int caret = text->GetRange(sv::textinterface::range::SELECTION).start;
    // For a paragraph {10, 20} a caret at 20 belongs to the next paragraph, unless the text ends
    // at 20 and there is no next one.
    return caret >= paragraph.start && (caret < paragraph.end || (caret == paragraph.end && paragraph.end >= text->GetTextSize()));
}

SVSPParagraph SVSPParagraph::Next() const
{
    const SVSPText* text = Text();
    if (!text)
        return {};
    const SVGenericRange<int> paragraph = GetRange();
    if (paragraph.end <= paragraph.start || paragraph.end >= text->GetTextSize())
        return {};
    // The range is taken untrimmed, since trimming would cut off blank paragraphs at the scene's
    // end and stop the walk early. Before the first scene no opener is found, so the range starts
    // at this paragraph and still ends where a closing one begins.
    const SVGenericRange<int> scene = text->GetRange(SVSceneRangeSpec(SVPositionSpec(mOffset), false));
    if (scene.start != kUnresolvedRangeStart && paragraph.end >= scene.end)
        return {};
    return SVSPParagraph(*mScript, paragraph.end);
}
