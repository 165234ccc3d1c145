#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVVisitorStatus.h"
#include "model/elements/SVElement.h"

#include <functional>
#include <vector>

class SVElementList;
class SVGalleyText;
class SVSPParagraphDataMgr;
class SVUUID;

namespace SV {
// The direction of a walk over a text.
enum Direction : int { kForward = 0, kBackward = 1 };
} // namespace SV

// The walks of the script text over the elements of its paragraphs: each paragraph of a range,
// with the element its paragraph style belongs to (through the script's element list, by the
// absolute style-sheet id) and that element's effective class type, is handed to a visitor until
// it answers stop. Paragraphs whose style has no element are passed over. Without an element
// list (a script text that has no script) nothing is visited. The script text's visiting
// operations call these with its script's element list.
class SVElementVisitors {
public:
    using ElementVisitor =
        std::function<SVVisitorStatus(const SVGenericRange<int>& range, SVElement::ClassType type, const SVElement& element)>;
    // The path of ranges from the script text down to the paragraph (outermost first), the text
    // the innermost range belongs to, the class type and the element.
    using NestedVisitor = std::function<SVVisitorStatus(const std::vector<SVGenericRange<int>>& path, SVGalleyText& text,
                                                        SVElement::ClassType type, const SVElement& element)>;
    // The texts of the columns of the dual dialogue at an offset of a text, left column first;
    // none when no dual dialogue sits there. The dual-dialogue object supplies them.
    using ColumnSource = std::function<std::vector<SVGalleyText*>(SVGalleyText& text, int offset)>;

    // The paragraph ranges of the range in the direction, each looked up in a copy of the engine's
    // paragraph-style runs of the range taken once, by a cursor moving with the walk. The range of
    // the paragraph that reaches the end of the text carries the flag. A direction other than
    // forward or backward throws std::runtime_error "Unhandled direction.".
    static void VisitElements(const SVGalleyText& text, const SVElementList* elements, int direction,
                              const SVGenericRange<int>& range, const ElementVisitor& visitor);
    // The same over the engine's paragraph formats directly, paragraph by paragraph, the engine
    // record locked for the whole walk. Another direction throws "Which direction?".
    static void VisitElementParagraphs(const SVGalleyText& text, const SVElementList* elements, int direction,
                                       const SVGenericRange<int>& range, const ElementVisitor& visitor);
    // The stretches that belong to the element, walking forward (the direction is not used): a
    // stretch opens at a paragraph of the element's paragraph style and closes at the next
    // paragraph of an outline level at least the element's (for a level-1 element: a level-1
    // paragraph only when it is of the element). A stretch still open when the walk reaches the
    // end of the text is reported after the walk, to the text's end with the flag set.
    static void VisitElementRanges(const SVGalleyText& text, const SVElementList* elements, int direction,
                                   const SVElement& element, const SVGenericRange<int>& range,
                                   const ElementVisitor& visitor);
    // Forward over the paragraphs (the direction is not used), descending from every General
    // paragraph that holds a dual dialogue into its columns, left first, whose paragraphs come
    // with a path of two ranges. With clip, a paragraph's range leaves out its paragraph mark
    // (except at the end of its text) and carries no flag. A stop ends the whole walk, also from
    // inside a column.
    static void VisitNestedElementParagraphs(SVGalleyText& text, const SVElementList* elements, int direction,
                                             const SVGenericRange<int>& range, const NestedVisitor& visitor, bool clip,
                                             const ColumnSource& columns);

    // The outline ancestors of the paragraph at the offset, deepest first: walking back, each
    // paragraph whose element's outline level is above the last one found (at first the
    // paragraph's own). The walk ends at the text's start (or at the floor, the start of the
    // earliest paragraph it may still visit) or once no element of the list has a higher level;
    // the visitor answers false to end it.
    using AncestorVisitor = std::function<bool(const SVGenericRange<int>& paragraph, const SVElement& element)>;
    static void VisitOutlineAncestors(const SVGalleyText& text, const SVElementList* elements, int offset,
                                      const AncestorVisitor& visitor, int floor = 0);
    // The script text's step after every insertion or deletion: every list item linked to the run
    // of an outline ancestor of the paragraph at the offset is queued for the next sync. Only
    // ancestors before the first linked run matter, so a script without links walks nothing.
    static void ScheduleOutlineUpdates(const SVGalleyText& text, const SVElementList* elements,
                                       SVSPParagraphDataMgr& runs, int offset,
                                       const std::function<void(const SVUUID&)>& schedule);
};
