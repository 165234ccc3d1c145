/*
 * Starts a scrap with a nil identity and exchanges identities through their boost base.
 */
#include "model/galleytext/scrap/SVGalleyScrapBase.h"

#include <utility>

SVGalleyScrapBase::SVGalleyScrapBase() : mUUID(SVUUID::Nil()) {}

void SVGalleyScrapBase::SwapUUID(SVUUID& other)
{
    std::swap(static_cast<boost::uuids::uuid&>(mUUID), static_cast<boost::uuids::uuid&>(other));
}
