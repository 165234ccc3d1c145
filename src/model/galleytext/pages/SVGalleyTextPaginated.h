#pragma once

#include "model/galleytext/pages/SVMultiPageText.h"

#include <cstdint>

// The paginated copy a multi-page text keeps for speed view: a multi-page text that is paginated
// from birth, whatever view mode it takes over. Made by SVMultiPageText::CreateLinkedText and held
// by shared pointer.
class SVGalleyTextPaginated : public SVMultiPageText {
public:
    SVGalleyTextPaginated(void* owner, std::int64_t ownerData, const SVPaper* paper);
    ~SVGalleyTextPaginated() override;
};
