/*
 * Finds how far each paragraph's block reaches in the text. Build does it for the whole text in a
 * single forward walk, holding a list of blocks still open; ResolveAt asks for one paragraph's
 * block with a walk of its own that stops at the first result. Neither keeps state between calls.
 */
#include "model/scripttext/display/SVStructureRuns.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"

#include <optional>
#include <vector>

namespace {

// Whether a paragraph of the level and element closes a block opened by a paragraph of the
// block's level and element.
bool ClosesBlock(int blockLevel, const SVElement& blockElement, int level, const SVElement& element)
{
    // A higher level outranks a lower one: a level 3 block closes at level 3 or 4, not at level 2.
    // A level 1 block also closes at level 1, but just for its own element, so blocks of different
    // level 1 elements can overlap.
    if (blockLevel != 1 || level > 1)
        return level >= blockLevel;
    return element == blockElement;
}

} // namespace

namespace SVStructureRuns {

std::map<int, SVGenericRange<int>> Build(const SVSPText& text)
{
    struct Open {
        int start;
        int level;
        const SVElement* element;
    };
    std::map<int, SVGenericRange<int>> runs;
    std::vector<Open> open;
    text.VisitElementParagraphs(SV::kForward, text.GetDocumentRange(),
                                [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& element) {
        const int level = element.GetOutlineLevel();
        // The open blocks are few (one per nesting level, one per level-1 element).
        for (auto it = open.begin(); it != open.end();) {
            if (ClosesBlock(it->level, *it->element, level, element)) {
                runs.emplace(it->start, SVGenericRange<int>{it->start, paragraph.start, false});
                it = open.erase(it);
            } else {
                ++it;
            }
        }
        if (element.GetParagraphSpec())
            open.push_back({paragraph.start, level, &element});
        else
            runs.emplace(paragraph.start, SVGenericRange<int>{paragraph.start, paragraph.start, false});
        // The flag marks the paragraph that ends the text; blocks still open are closed here
        // because no later paragraph can close them.
        if (paragraph.flag) {
            for (const Open& block : open)
                runs.emplace(block.start, SVGenericRange<int>{block.start, paragraph.end, true});
            open.clear();
        }
        return kVisitorContinue;
    });
    return runs;
}

SVGenericRange<int> ResolveAt(const SVSPText& text, int start)
{
    const SVGenericRange<int> whole = text.GetDocumentRange();
    const SVElement element = text.GetElementAt(SVRangeSpec(start));
    std::optional<SVGenericRange<int>> first;
    // Stops at the first stretch; if none is visited, the result is an empty range at the start.
    text.VisitElementRanges(SV::kForward, element, {start, whole.end, whole.flag},
                            [&first](const SVGenericRange<int>& stretch, SVElement::ClassType, const SVElement&) {
        first = stretch;
        return kVisitorStop;
    });
    return first ? *first : SVGenericRange<int>{start, start, false};
}

} // namespace SVStructureRuns
