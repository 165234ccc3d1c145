#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "galley/records/gal_engine.h"

#include <memory>

class SVGraphicsImp;

// The text-engine factory: makes the platform graphics an engine document draws with, that of
// its drawing port. Made on first use; tests may replace it.
class SVGalleyFactory : public SVAbstractSingleton<SVGalleyFactory> {
public:
    // An SVGalleyGraphicsImp over the document's port; null when the port has no drawing
    // context (nothing attached) or there is no document.
    virtual std::unique_ptr<SVGraphicsImp> CreateGraphicsImp(memory_ref document);
};
