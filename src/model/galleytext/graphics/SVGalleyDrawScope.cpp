/*
 * Keeps the port scope in an optional, so Release can end it early and a repeated Release finds
 * nothing to end.
 */
#include "model/galleytext/graphics/SVGalleyDrawScope.h"

std::unique_ptr<SVGalleyDrawScope> SVGalleyDrawScope::Create(memory_ref document) {
    return std::unique_ptr<SVGalleyDrawScope>(new SVGalleyDrawScope(document));
}

SVGalleyDrawScope::SVGalleyDrawScope(memory_ref document) : mDocument(document) { mScope.emplace(document); }

void SVGalleyDrawScope::Release() { mScope.reset(); }
