/*
 * Builds on the multi-page text and sets its own pagination bits during construction.
 */
#include "model/galleytext/pages/SVGalleyTextPaginated.h"

SVGalleyTextPaginated::SVGalleyTextPaginated(void* owner, std::int64_t ownerData, const SVPaper* paper)
    : SVMultiPageText(owner, ownerData, paper)
{
    SetOwnPaginationBits(true);
}

SVGalleyTextPaginated::~SVGalleyTextPaginated() = default;
