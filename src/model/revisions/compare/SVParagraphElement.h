#pragma once

#include "model/revisions/compare/SVSequenceElement.h"

namespace sv::compare {

// The paragraph holding an offset of the script text. Its range includes the paragraph end mark
// (so one paragraph's range ends where the next begins); its text leaves the mark out.
class SVParagraphElement : public SVSequenceElement {
public:
    SVParagraphElement() = default;
    SVParagraphElement(SVScript* script, int offset, int side);
};

} // namespace sv::compare
