#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/revisions/compare/SVParagraphElement.h"
#include "model/revisions/compare/SVWordElement.h"

class SVScript;

namespace sv::compare {

using SVParagraphSequence = SVSequence<SVParagraphElement>;
using SVWordSequence = SVSequence<SVWordElement>;

// Cut [start, end) of the script's text into paragraphs (words) and append them to the sequence;
// nothing when the range is empty. When the range reaches the end of the text, the last element
// appended is marked as the last of its document.
void BuildParagraphSequence(SVScript* script, SVParagraphSequence& out, const SVGenericRange<int>& range, int side);
void BuildWordSequence(SVScript* script, SVWordSequence& out, const SVGenericRange<int>& range, int side);

} // namespace sv::compare
