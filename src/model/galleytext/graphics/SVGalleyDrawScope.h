#pragma once

#include "model/galleytext/graphics/GalleyPortScope.h"

#include <memory>
#include <optional>

// The engine drawing bracket kept on the heap: a port scope on an engine document (its port
// opened, notifications held) from Create until Release or destruction, for holders whose
// drawing spans more than one call, such as a view that locks its display.
class SVGalleyDrawScope {
public:
    static std::unique_ptr<SVGalleyDrawScope> Create(memory_ref document);
    ~SVGalleyDrawScope() = default;
    SVGalleyDrawScope(const SVGalleyDrawScope&) = delete;
    SVGalleyDrawScope& operator=(const SVGalleyDrawScope&) = delete;

    // Ends the bracket now; later calls and the destruction do nothing more.
    void Release();
    bool IsOpen() const { return mScope.has_value(); }
    memory_ref GetGalleyRef() const { return mDocument; }

private:
    explicit SVGalleyDrawScope(memory_ref document);

    memory_ref mDocument;
    std::optional<GalleyPortScope> mScope;
};
