#pragma once

#include "core/text/colors/SVSystemColorsImp.h"
#include "galley/glue/gal_context.h"
#include "galley/records/gal_engine.h"

#include <memory>
#include <optional>

// Stands in for the platform's selection colour, which the test changes as an appearance change
// would, and puts the engine's highlight fill back when it ends.
class ScopedSelectionColor {
public:
    explicit ScopedSelectionColor(const SVColor& color) {
        if (const gal_rgba* fill = gal_get_hilite_fill())
            mKeptFill = *fill;
        Current() = color;
        SVAbstractSingleton<SVSystemColorsImp>::GetInstance(std::make_unique<Platform>());
    }
    ~ScopedSelectionColor() {
        SVAbstractSingleton<SVSystemColorsImp>::Reset();
        SVAbstractSingleton<SVSystemColorsImp>::SetCreator(nullptr);
        gal_set_hilite_fill(mKeptFill ? &*mKeptFill : nullptr);
    }
    ScopedSelectionColor(const ScopedSelectionColor&) = delete;
    ScopedSelectionColor& operator=(const ScopedSelectionColor&) = delete;

    void Set(const SVColor& color) { Current() = color; }

private:
    class Platform : public SVSystemColorsImp {
    public:
        SVColor GetSelectionColor() const override { return Current(); }
    };
    static SVColor& Current() {
        static SVColor color;
        return color;
    }

    std::optional<gal_rgba> mKeptFill;
};
