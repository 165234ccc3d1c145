#pragma once

#include "model/revisions/compare/SVSequenceElement.h"

namespace sv::compare {

// The word at an offset of the script text by the text's word finder, with the spaces (U+0020
// only) that follow it; the characters between the offset and a word that starts after it are an
// element of their own.
class SVWordElement : public SVSequenceElement {
public:
    SVWordElement() = default;
    SVWordElement(SVScript* script, int offset, int side);
};

} // namespace sv::compare
