/*
 * Searches the script by element: backwards from a position for the character cue that speaks
 * there, and forwards for the next paragraph whose element is in a given set. Both include the
 * paragraph that holds the position and answer a paragraph start, or -1 when nothing is found.
 * Element names are compared ignoring case.
 */
#include "model/script/SVScript.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVNameUtils.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"

#include <string>

bool SVScript::ElementNameLess::operator()(const SVElement& a, const SVElement& b) const
{
    return sv::LessIgnoreCase(a.GetName(), b.GetName());
}

bool SVScript::ElementNameLess::operator()(const SVElement& a, const std::string& b) const
{
    return sv::LessIgnoreCase(a.GetName(), b);
}

bool SVScript::ElementNameLess::operator()(const std::string& a, const SVElement& b) const
{
    return sv::LessIgnoreCase(a, b.GetName());
}

// Both flags describe only paragraphs passed on the way back, so a position inside a cue leaves
// them false. On -1 the name is untouched, though the flags may already be set.
int SVScript::FindSpeakingCharacter(std::string& name, const SVPositionSpec& position, bool& crossedAction,
                                    bool& crossedSceneHeading, bool clean) const
{
    crossedAction = false;
    crossedSceneHeading = false;
    if (!mText)
        return -1;
    SVSPText& text = *mText;
    int at = position.Resolve(&text);
    if (at < 0 || at > text.GetTextSize())
        return -1;
    for (;;) {
        const int start = SVParagraphRangeSpec::ParagraphAt(&text, at, 0).start;
        const SVElement* element = GetElementAt(SVRangeSpec(at));
        const int type = element ? element->GetClassType() : 0;
        if (type == SVElement::kCharacter)
            break;
        if (type == SVElement::kSceneHeading)
            crossedSceneHeading = true;
        else if (type == SVElement::kAction)
            crossedAction = true;
        // Before a start of 1 there is room only for an empty paragraph, which can hold no name,
        // so the walk ends there as well as at 0.
        if (start <= 1)
            return -1;
        at = start - 1;
    }
    const SVGenericRange<int> cue = SVParagraphRangeSpec::ParagraphAt(&text, at, 1);
    name = text.GetText(SVRangeSpec(cue.start, cue.end), 0, 0, 0, 0);
    if (clean)
        name = sv::CleanName(name);
    return cue.start;
}

int SVScript::FindNextParagraphOfElement(const SVElement& element, int position) const
{
    return FindNextParagraphOfElements(ElementSet{element}, position);
}

// The walk begins at the start of the position's paragraph: with paragraphs 0 to 10 and 10 to 25,
// position 14 can answer 10. To get beyond a match, pass an offset in the paragraph after it.
int SVScript::FindNextParagraphOfElements(const ElementSet& elements, int position) const
{
    if (!mText || elements.empty())
        return -1;
    SVSPText& text = *mText;
    const int size = text.GetTextSize();
    if (position < 0 || position > size)
        return -1;
    // Paragraphs whose style has no element are passed over by the walk.
    int found = -1;
    const int first = SVParagraphRangeSpec::ParagraphAt(&text, position, 0).start;
    text.VisitElements(SV::kForward, SVGenericRange<int>(first, size),
                       [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
                           if (elements.find(element.GetName()) == elements.end())
                               return kVisitorContinue;
                           found = paragraph.start;
                           return kVisitorStop;
                       });
    return found;
}
