#include "model/script/SVScriptUtils.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"

#include <array>
#include <climits>
#include <optional>
#include <vector>

namespace {

constexpr char kNewOutlineElement[] = "New Outline Element";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the byte starts a UTF-8 character (so that a cut there splits no character).
bool IsCharacterStart(const std::string& text, std::size_t at)
{
    return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// The suffix after a base name: an optional space, an optional "New" (any case) with an optional
// space, optional digits, then the end. Answers nullopt when the text is no such suffix, else
// (whether "New" was there, the number or -1 when no digits were).
struct Suffix {
    bool hasNew = false;
    long long number = -1;
};

std::optional<Suffix> ParseSuffix(const std::string& text)
{
    std::size_t at = 0;
    Suffix suffix;
    if (at < text.size() && text[at] == ' ')
        ++at;
    if (text.size() - at >= 3 && sv::EqualsIgnoreCase(text.substr(at, 3), "New")) {
        suffix.hasNew = true;
        at += 3;
        if (at < text.size() && text[at] == ' ')
            ++at;
    }
    if (at < text.size()) {
        long long number = 0;
        for (std::size_t i = at; i < text.size(); ++i) {
            if (!IsDigit(text[i]))
                return std::nullopt;
            // Numbers beyond any count of elements saturate instead of overflowing.
            number = std::min<long long>(number * 10 + (text[i] - '0'), INT_MAX);
        }
        suffix.number = number;
    }
    return suffix;
}

// The base of a proposed name: the name without a trailing " New", " New i" or " Newi" (the last
// " New" with at least one character before it); the name itself otherwise.
std::string BaseName(const std::string& proposed)
{
    std::size_t end = proposed.size();
    while (end > 0 && IsDigit(proposed[end - 1]))
        --end;
    if (end > 0 && proposed[end - 1] == ' ')
        --end;
    if (end >= 5 && sv::EqualsIgnoreCase(proposed.substr(end - 3, 3), "New") && proposed[end - 4] == ' ')
        return proposed.substr(0, end - 4);
    return proposed;
}

// The number an element name takes for the base, or nullopt when it is not the base with a
// suffix. The base is compared ignoring case, cut only at character boundaries.
std::optional<std::vector<long long>> NumbersOf(const std::string& name, const std::string& base)
{
    for (std::size_t cut = 0; cut <= name.size(); ++cut) {
        if (!IsCharacterStart(name, cut))
            continue;
        if (!sv::EqualsIgnoreCase(name.substr(0, cut), base))
            continue;
        const std::optional<Suffix> suffix = ParseSuffix(name.substr(cut));
        if (!suffix)
            continue;
        if (suffix->number >= 0)
            return std::vector<long long>{suffix->number};
        if (suffix->hasNew)
            return std::vector<long long>{1};
        if (base == kNewOutlineElement)
            return std::vector<long long>{0, 1};
        return std::vector<long long>{0};
    }
    return std::nullopt;
}

} // namespace

namespace SVScriptUtils {

bool IsStandardElementName(const std::string& name)
{
    static const std::array<const char*, 7> kNames{"General",    "Scene Heading", "Action",    "Character",
                                                   "Parenthetical", "Dialogue",  "Transition"};
    for (const char* standard : kNames) {
        if (sv::EqualsIgnoreCase(name, standard))
            return true;
    }
    return false;
}

std::pair<bool, std::string> MakeUniqueElementName(const SVElementList* list, const std::string& proposed)
{
    if (!list)
        return {false, std::string()};
    const std::string base = BaseName(proposed);
    std::set<long long> used;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (std::optional<std::vector<long long>> numbers = NumbersOf(list->GetElement(i)->GetName(), base))
            used.insert(numbers->begin(), numbers->end());
    }
    if (used.empty())
        return {false, proposed};
    // The smallest free number from 1: number 1 is the plain " New" name, so a taken " New" never
    // comes back.
    long long free = 1;
    while (used.count(free) != 0)
        ++free;
    std::string name = base;
    if (base != kNewOutlineElement)
        name += " New";
    if (free > 1)
        name += " " + std::to_string(free);
    return {true, name};
}

std::pair<bool, std::string> MakeUniqueElementName(const SVScript& script, const std::string& proposed)
{
    return MakeUniqueElementName(&script.GetElementList(), proposed);
}

void ReplaceElementInScript(const std::string& oldName, const std::string& newName, SVScript& script)
{
    if (oldName == newName)
        return;
    SVElementList& elements = script.GetElementList();
    SVElement* oldElement = elements.FindElement(oldName);
    SVElement* newElement = elements.FindElement(newName);
    SVSPText* text = script.GetText();
    if (!oldElement || !newElement || !text)
        return;
    // One walk finds every paragraph, in order, gathered into stretches of neighbouring
    // paragraphs. Changing them last to first keeps the earlier offsets valid whatever the new
    // element adds or removes, and each paragraph is changed once, so names that differ only in
    // case or share a style sheet cannot make the walk find the same one again.
    //
    // A stretch gets the element in one call: the same steps, paragraph by paragraph, as a call
    // per paragraph, without repeating the call's own set-up. Paragraphs whose text the change
    // edits (parentheses put in or taken out) are changed one by one, and so is an empty last
    // paragraph, which a range cannot reach.
    const bool editsText = newElement->GetClassType() == SVElement::kParenthetical;
    std::vector<std::vector<int>> stretches;
    int stretchEnd = -1;
    bool stretchOpen = false;
    text->VisitElements(SV::kForward, SVGenericRange<int>(0, text->GetTextSize()),
                        [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
                            if (!sv::EqualsIgnoreCase(element.GetName(), oldElement->GetName())) {
                                stretchOpen = false;
                                return kVisitorContinue;
                            }
                            const bool alone = editsText || element.GetClassType() == SVElement::kParenthetical ||
                                               paragraph.end <= paragraph.start;
                            if (stretchOpen && !alone && paragraph.start == stretchEnd)
                                stretches.back().push_back(paragraph.start);
                            else
                                stretches.push_back({paragraph.start});
                            stretchOpen = !alone;
                            stretchEnd = paragraph.end;
                            return kVisitorContinue;
                        });
    if (stretches.empty())
        return;
    const SVTextUpdateGuard batch(text, 0);
    const bool outline = newElement->GetParagraphSpec() && newElement->GetParagraphSpec()->GetOutlineLevel() > 0;
    for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch) {
        const std::vector<int>& starts = *stretch;
        if (starts.size() == 1) {
            script.ApplyElement(newElement, SVRangeSpec(starts.front()), false, true, false, false);
            continue;
        }
        const int end = SVParagraphRangeSpec::ParagraphAt(text, starts.back(), 0).end;
        script.ApplyElement(newElement, SVRangeSpec(starts.front(), end), false, true, false, false);
        // Applied one by one, each paragraph hands its indent on to the summaries after it, last
        // paragraph first, so with an element without outline level the earliest paragraph with
        // an indent has the last word, over the later paragraphs of the stretch too. The call
        // above handed on the last one's; applying the element again to the earliest one, where
        // it is already (nothing changes there: its style sheet stays, the paragraph before it
        // has no indent to give or gave it this one), hands on its indent as well.
        if (outline)
            continue;
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            if (text->GetParagraphDesc(SVRangeSpec(starts[i])).GetLeftIndent() > 0) {
                script.ApplyElement(newElement, SVRangeSpec(starts[i]), false, true, false, true);
                break;
            }
        }
    }
}

bool DoesRangeContainElementInTypeList(const SVScript& script, const SVGenericRange<int>& range,
                                       const std::set<int>& types)
{
    const SVSPText* text = script.GetText();
    if (!text || range.start == 0x7fffffff)
        return false;
    bool found = false;
    text->VisitElements(SV::kForward, range,
                        [&](const SVGenericRange<int>&, SVElement::ClassType type, const SVElement& element) {
                            found = types.count(element.GetClassType()) != 0 || types.count(type) != 0;
                            return found ? kVisitorStop : kVisitorContinue;
                        });
    return found;
}

std::optional<std::int32_t> GetAutoLeftIndent(const SVSPText& text, int at)
{
    std::optional<std::int32_t> indent;
    text.VisitElements(SV::kBackward, SVGenericRange<int>(0, at),
                       [&](const SVGenericRange<int>&, SVElement::ClassType type, const SVElement& element) {
                           if (type == SVElement::kOutlineBody)
                               return kVisitorContinue;
                           if (const SVParagraphSpec* spec = element.GetParagraphSpec())
                               indent = spec->GetLeftIndent();
                           return kVisitorStop;
                       });
    return indent;
}

void AutoAdjustLeftIndent(SVScript& script, const SVPositionSpec& position)
{
    SVSPText* text = script.GetText();
    if (!text)
        return;
    const int at = text->GetPosition(position);
    if (at == 0x7fffffff)
        return;
    const std::optional<std::int32_t> indent = GetAutoLeftIndent(*text, at);
    if (!indent)
        return;
    SVParagraphDesc desc;
    desc.SetLeftIndent(*indent);
    desc.SetLeftIndentValid(true);
    text->SetParagraphDesc(desc, SVRangeSpec(at));
}

} // namespace SVScriptUtils
