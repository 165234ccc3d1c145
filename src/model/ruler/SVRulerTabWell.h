#pragma once

#include "model/ruler/SVRulerObject.h"

#include <cstdint>

// The box at the ruler's left that chooses the kind of new tabs: a click cycles it
// 1 -> 2 -> 3 -> 4 -> 1 (left, centre, right, decimal) and starts no drag.
class SVRulerTabWell : public SVRulerObject {
public:
    static constexpr int kWidth = 14;
    static constexpr int kHeight = 12;

    explicit SVRulerTabWell(SVRuler& ruler);

    std::int32_t GetTabKind() const { return mKind; }

    void Draw(SVGraphics& graphics) override;
    // Cycles the kind and redraws the well; answers no dragger.
    SVRulerDragger* GetDragger(const SVMouseEvent& event) override;

private:
    std::int32_t mKind = 1;
};
