#include "model/script/scenes/SVSPRangeSpec.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVVisitorStatus.h"
#include "core/strings/SVCase.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/scenes/SVSceneWalk.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace {

constexpr int kUnresolvedSceneStart = kUnresolvedRangeStart;

// The element names that close a scene when the element is user-defined or scenes sit below
// level 2.
const std::array<std::string, 4>& SceneClosingNames()
{
    static const std::array<std::string, 4> names = {"Scene Heading", "End of Scene", "End of Act",
                                                      "End of cold Opening"};
    return names;
}

bool NamedSceneHeading(const SVElement& element)
{
    return sv::EqualsIgnoreCase(element.GetName(), "Scene Heading");
}

bool ClosesScene(const SVElement& element, int sceneLevel)
{
    const SVElement::ClassType own = element.GetClassType();
    if (sceneLevel >= 2) {
        if (element.GetOutlineLevel() >= sceneLevel)
            return true;
        if (own != SVElement::kUserDefined && own == SVElement::kEndOfAct)
            return true;
    }
    if (own == SVElement::kUserDefined || sceneLevel < 2) {
        const std::string& name = element.GetName();
        return std::any_of(SceneClosingNames().begin(), SceneClosingNames().end(),
                           [&name](const std::string& closing) { return sv::EqualsIgnoreCase(name, closing); });
    }
    return false;
}

const SVSPText& ScriptTextOf(const SVRangeSpecAccessor* accessor)
{
    const auto* text = dynamic_cast<const SVSPText*>(accessor);
    SV_ASSERT(text != nullptr);
    return *text;
}

} // namespace

// ---- SVSceneRangeSpec ----

SVSceneRangeSpec::SVSceneRangeSpec() : mPositionSpec(0) {}

SVSceneRangeSpec::SVSceneRangeSpec(const SVPositionSpec& position, bool trimTrailing)
    : mPositionSpec(position), mTrimTrailing(trimTrailing)
{
}

SVSceneRangeSpec::~SVSceneRangeSpec() = default;

std::unique_ptr<SVRangeSpec> SVSceneRangeSpec::NewEmpty() const
{
    return std::unique_ptr<SVRangeSpec>(new SVSceneRangeSpec());
}

void SVSceneRangeSpec::CopyInto(SVRangeSpec* target) const
{
    SVRangeSpec::CopyInto(target);
    auto* scene = dynamic_cast<SVSceneRangeSpec*>(target);
    SV_ASSERT(scene != nullptr);
    scene->mPositionSpec = mPositionSpec;
    scene->mTrimTrailing = mTrimTrailing;
    scene->mSceneLevel = mSceneLevel;
}

int SVSceneRangeSpec::ResolvePosition(const SVSPText& text) const
{
    return text.GetPosition(mPositionSpec);
}

SVSceneRangeSpec::Levels SVSceneRangeSpec::StartLevels(const SVSPText& text) const
{
    Levels levels;
    levels.scene = mSceneLevel;
    if (const SVElement* heading = text.GetElementList().FindElement(SVElement::kSceneHeading))
        levels.scene = heading->GetOutlineLevel();
    return levels;
}

SVGenericRange<int> SVSceneRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const
{
    const SVSPText& text = ScriptTextOf(accessor);
    Levels levels = StartLevels(text);
    const int start = FindStartOfRange(text, levels);
    if (start == kNoStart)
        return {kUnresolvedSceneStart, 0, false};
    const int end = FindEndOfRange(text, start, levels);
    SVGenericRange<int> range{start, end, false};
    if (end == kTextEnd) {
        range.end = text.GetTextSize();
        range.flag = true;
    }
    if (mTrimTrailing && range.end > range.start) {
        const std::u16string content = text.GetText16(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
        int trailing = 0;
        for (auto at = content.rbegin(); at != content.rend(); ++at) {
            if (*at != u'\t' && *at != u'\r' && *at != u' ')
                break;
            ++trailing;
        }
        range.end -= trailing;
    }
    return range;
}

int SVSceneRangeSpec::FindStartOfRange(const SVSPText& text, Levels& levels) const
{
    // The scene's opener is the nearest paragraph at or before the position's own that opens a
    // scene. The walk goes over the engine's paragraph-format entries (one per paragraph, or per
    // run of neighbours of one format, which share an element): a scene starts a few paragraphs
    // back, and no paragraph's bounds need looking up but the opener's.
    std::scoped_lock lock(text.GetMutex());
    const SVGenericRange<int> held = text.GetParagraphRange(ResolvePosition(text));
    const int own = held.start < 1 ? 0 : held.start;
    int found = own;
    sv::scenes::VisitFormatEntries(text, SV::kBackward, {0, std::max(own, held.end), false},
                                   [&](const SVGenericRange<int>& entry, const SVElement* element) {
        if (!element || entry.start > own)
            return kVisitorContinue;
        if (element->GetOutlineLevel() < levels.scene && !NamedSceneHeading(*element))
            return kVisitorContinue;
        // The last paragraph of the entry at or before the position's own.
        found = entry.end > own ? own : text.GetParagraphRange(entry.end - 1).start;
        return kVisitorStop;
    });
    return found;
}

int SVSceneRangeSpec::FindEndOfRange(const SVSPText& text, int start, Levels& levels) const
{
    std::scoped_lock lock(text.GetMutex());
    const int size = text.GetTextSize();
    const int own = text.GetParagraphRange(start).end;
    int end = own;
    // Forward over the format entries from the end of the start's paragraph: an entry that does
    // not close the scene extends it to the entry's end (a paragraph end); one that closes it ends
    // the scene at its first paragraph from there on. Paragraphs whose style has no element are
    // passed over.
    sv::scenes::VisitFormatEntries(text, SV::kForward, {own, size, false},
                                   [&](const SVGenericRange<int>& entry, const SVElement* element) {
        if (!element || entry.end <= own)
            return kVisitorContinue;
        if (ClosesScene(*element, levels.scene))
            return kVisitorStop;
        end = entry.end;
        return kVisitorContinue;
    });
    return std::min(end, size);
}

std::vector<SVGenericRange<int>> SVSceneRangeSpec::ResolveInTextOrder(const SVSPText& text,
                                                                       const std::vector<int>& offsets)
{
    std::vector<SVGenericRange<int>> ranges;
    ranges.reserve(offsets.size());
    if (offsets.empty())
        return ranges;
    std::scoped_lock lock(text.GetMutex());
    const SVSceneRangeSpec model;
    Levels levels = model.StartLevels(text);
    const int size = text.GetTextSize();
    struct Entry {
        SVGenericRange<int> range;
        const SVElement* element = nullptr;
    };
    // The walk's entries (those starting before the text's end), gathered once from the first
    // offset's paragraph on: the forward walks of every offset's end read them again.
    std::vector<Entry> entries;
    const int first = std::clamp(offsets.front(), 0, size);
    sv::scenes::VisitFormatEntries(text, SV::kForward, {first, size, false},
                                   [&](const SVGenericRange<int>& entry, const SVElement* element) {
        entries.push_back({entry, element});
        return kVisitorContinue;
    });
    std::size_t held = 0; // the last entry starting at or before the offset
    for (const int offset : offsets) {
        while (held + 1 < entries.size() && entries[held + 1].range.start <= offset)
            ++held;
        const bool heldHere = !entries.empty() && entries[held].range.start <= offset && offset < entries[held].range.end;
        const SVElement* element = heldHere ? entries[held].element : nullptr;
        // A heading whose entry is its paragraph alone (its format differs from its neighbours')
        // needs no look-up of its bounds.
        SVGenericRange<int> paragraph{-1, -1, false};
        if (heldHere && entries[held].range.start == offset && sv::scenes::HoldsOneParagraph(text, entries[held].range))
            paragraph = {offset, entries[held].range.end, false};
        else if (offset >= 0 && offset < size)
            paragraph = text.GetParagraphRange(offset);
        // The walk back from the offset stops at its own paragraph's entry when that opens a scene:
        // the range starts at the offset. Anything else takes the spec's own walks.
        if (paragraph.start != offset || paragraph.end <= offset || !element ||
            (element->GetOutlineLevel() < levels.scene && !NamedSceneHeading(*element))) {
            ranges.push_back(text.GetRange(SVSceneRangeSpec(SVPositionSpec(offset), false)));
            continue;
        }
        // Forward from the end of the offset's paragraph, as FindEndOfRange walks: the walk that
        // ended the last range stopped at this offset's entry or before it, so every entry is
        // read about once.
        const int own = paragraph.end;
        int end = own;
        std::size_t at = held;
        for (; at < entries.size(); ++at) {
            const Entry& entry = entries[at];
            if (!entry.element || entry.range.end <= own)
                continue;
            if (ClosesScene(*entry.element, levels.scene))
                break;
            end = entry.range.end;
        }
        ranges.push_back({offset, std::min(end, size), false});
    }
    return ranges;
}

// ---- SVOutlineRangeSpec ----

SVOutlineRangeSpec::SVOutlineRangeSpec(const SVPositionSpec& position, int outlineLevel, bool trimTrailing)
    : SVSceneRangeSpec(position, trimTrailing), mOutlineLevel(outlineLevel)
{
}

SVOutlineRangeSpec::SVOutlineRangeSpec(const SVPositionSpec& position, bool trimTrailing)
    : SVOutlineRangeSpec(position, -1, trimTrailing)
{
}

std::unique_ptr<SVRangeSpec> SVOutlineRangeSpec::NewEmpty() const
{
    return std::unique_ptr<SVRangeSpec>(new SVOutlineRangeSpec());
}

void SVOutlineRangeSpec::CopyInto(SVRangeSpec* target) const
{
    SVSceneRangeSpec::CopyInto(target);
    auto* outline = dynamic_cast<SVOutlineRangeSpec*>(target);
    SV_ASSERT(outline != nullptr);
    outline->mOutlineLevel = mOutlineLevel;
}

SVSceneRangeSpec::Levels SVOutlineRangeSpec::StartLevels(const SVSPText& text) const
{
    Levels levels = SVSceneRangeSpec::StartLevels(text);
    levels.outline = mOutlineLevel;
    return levels;
}

int SVOutlineRangeSpec::FindStartOfRange(const SVSPText& text, Levels& levels) const
{
    const int at = ResolvePosition(text);
    const bool fromParagraph = levels.outline == -1;
    if (fromParagraph)
        levels.outline = text.GetElementAt(SVRangeSpec(at)).GetOutlineLevel();
    int found = at;
    // The walk begins with the position's own paragraph, even when the position is its start.
    const int own = std::max(at, text.GetParagraphRange(at).end);
    SVElementVisitors::VisitElementParagraphs(text, &text.GetElementList(), SV::kBackward, {0, own, false},
                                              [&](const SVGenericRange<int>& run, SVElement::ClassType type,
                                                  const SVElement& element) {
        if (type != SVElement::kOutline || run.start > at)
            return kVisitorContinue;
        found = run.start;
        if (fromParagraph)
            levels.outline = element.GetOutlineLevel();
        return kVisitorStop;
    });
    return found;
}

int SVOutlineRangeSpec::FindEndOfRange(const SVSPText& text, int, Levels& levels) const
{
    const int own = text.GetParagraphRange(ResolvePosition(text)).end;
    const int size = text.GetTextSize();
    // The scope ends where the next paragraph of the same or a higher level starts; without one
    // it runs to the end of the text.
    int end = kTextEnd;
    SVElementVisitors::VisitElementParagraphs(text, &text.GetElementList(), SV::kForward, {own, size, false},
                                              [&](const SVGenericRange<int>& run, SVElement::ClassType,
                                                  const SVElement& element) {
        if (run.start < own || element.GetOutlineLevel() < levels.outline)
            return kVisitorContinue;
        end = run.start;
        return kVisitorStop;
    });
    return end;
}

// ---- SVElementRangeSpec ----

SVElementRangeSpec::SVElementRangeSpec(int start) : SVRangeSpec(start) {}

std::unique_ptr<SVRangeSpec> SVElementRangeSpec::NewEmpty() const
{
    return std::make_unique<SVElementRangeSpec>(0);
}

SVGenericRange<int> SVElementRangeSpec::ImpGetRange(const SVRangeSpecAccessor* accessor) const
{
    const auto* text = dynamic_cast<const SVSPText*>(accessor);
    if (!text)
        return {kUnresolvedSceneStart, 0, false};
    const int start = GetFixedRange().start;
    const SVGenericRange<int> whole = text->GetDocumentRange();
    const SVElement element = text->GetElementAt(SVRangeSpec(start));
    std::optional<SVGenericRange<int>> first;
    SVElementVisitors::VisitElementRanges(*text, &text->GetElementList(), SV::kForward, element,
                                          {start, whole.end, whole.flag},
                                          [&first](const SVGenericRange<int>& stretch, SVElement::ClassType,
                                                   const SVElement&) {
        if (!first)
            first = stretch;
        return kVisitorStop;
    });
    return first ? *first : GetFixedRange();
}
