#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVVisitorStatus.h"

#include <functional>

class SVElement;
class SVSPText;

// The walk the scene list and the scene specs make over the script text: the entries of the
// engine's paragraph-format list that meet a range (one per paragraph, or per run of neighbours
// of one format, which share an element), forward from the first or backward from the last, each
// with its range (the entry reaching the text's end carries the flag) and the element of its
// paragraph style (null when none has it), until the visitor answers stop. Only an entry's bounds
// and style number are read, so a walk costs little per paragraph; the text stays locked.
namespace sv::scenes {

using EntryVisitor = std::function<SVVisitorStatus(const SVGenericRange<int>& entry, const SVElement* element)>;

// Direction 0 forward, 1 backward.
void VisitFormatEntries(const SVSPText& text, int direction, const SVGenericRange<int>& range,
                        const EntryVisitor& visitor);

// Whether an entry's stretch is a single paragraph: the document answers paragraph bounds by the
// engine's own rule and the engine's paragraph character lies nowhere in it but at its end. An
// entry starts at a paragraph start and ends at a paragraph end, so such an entry's bounds are its
// paragraph's, with no look-up of them.
bool HoldsOneParagraph(const SVSPText& text, const SVGenericRange<int>& entry);

} // namespace sv::scenes
