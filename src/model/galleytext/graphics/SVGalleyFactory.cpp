/*
 * Builds the graphics over a document's drawing port, and answers null when they turn out to have
 * no target.
 */
#include "model/galleytext/graphics/SVGalleyFactory.h"

#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"

std::unique_ptr<SVGraphicsImp> SVGalleyFactory::CreateGraphicsImp(memory_ref document) {
    if (!document)
        return nullptr;
    auto imp = std::make_unique<SVGalleyGraphicsImp>(document);
    if (!imp->HasTarget())
        return nullptr;
    return imp;
}
