#pragma once

#include "model/ruler/SVRulerObject.h"

#include <cstdint>

// One of the three indent markers: the first-line indent (kind 2, a pentagon pointing down above
// the page strip), the left indent (kind 0, pointing up below the strip, with a box underneath
// that drags the first line along) and the right indent (kind 1, pointing up). The position is in
// inches from the page's left edge, kOffRuler until the ruler places it.
class SVRulerMarginMarker : public SVRulerObject {
public:
    static constexpr std::int32_t kLeft = 0;
    static constexpr std::int32_t kRight = 1;
    static constexpr std::int32_t kFirstLine = 2;
    static constexpr double kOffRuler = -1.0;
    static constexpr int kWidth = 9;
    static constexpr int kHeight = 8;
    static constexpr int kLeftHeight = 14;
    static constexpr int kBoxHeight = 7;

    // The partner is the first-line marker that a drag of the left marker's box moves along.
    SVRulerMarginMarker(SVRuler& ruler, std::int32_t kind, SVRulerMarginMarker* partner = nullptr);

    std::int32_t GetKind() const { return mKind; }
    double GetPosition() const { return mPosition; }
    SVRulerMarginMarker* GetPartner() const { return mPartner; }
    // Moves the marker, redrawing where it was and where it goes.
    void SetPosition(double position);

    void Draw(SVGraphics& graphics) override;
    // The margin-marker dragger, aimed at this marker; linked when the press on the left marker
    // lies on its box, outside the 9 x 8 glyph.
    SVRulerDragger* GetDragger(const SVMouseEvent& event) override;

private:
    std::int32_t mKind;
    double mPosition = kOffRuler;
    SVRulerMarginMarker* mPartner;
};
