#pragma once

#include "core/geometry/SVGenericPoint.h"

#include <cstdint>
#include <string>
#include <string_view>

// A length held in inches, with the unit in which it was written and whether its text was a
// valid length. Texts are read and written in the classic locale ("." as decimal point), so the
// lengths stored in documents read back the same under any process locale.
class SVMeasurement {
public:
    // Unit codes.
    static constexpr std::int32_t kInches = 0;
    static constexpr std::int32_t kCentimetres = 1;
    static constexpr std::int32_t kMillimetres = 2;
    static constexpr std::int32_t kPoints = 3;

    SVMeasurement() = default;
    // The value in the unit's length, converted to inches (any code other than 1 to 3 keeps the
    // value as inches); the unit field is inches and the measurement is valid.
    SVMeasurement(std::int32_t unit, double value);
    // Parses the text as Parse does.
    SVMeasurement(std::string_view text, std::int32_t defaultUnit);

    // Reads a number and an optional unit word from the first 15 bytes of the text: the inch
    // mark ("), IN, INCH, INCHES; CM; MM; PT, PT., PTS (in any case). No word means the default
    // unit. No number, an infinite one, or a word that names no unit makes the measurement
    // invalid with the value 0.
    void Parse(std::string_view text, std::int32_t defaultUnit);

    // Points "%1.0f pt", millimetres "%1.0f mm", centimetres "%1.1f cm", anything else inches
    // "%1.3f" followed by the inch mark.
    std::string Format(std::int32_t unit) const;

    // The unit in which dialogs show lengths: inches.
    static std::int32_t GetDisplayUnit() { return kInches; }

    double GetValue() const { return mValue; }
    double GetPoints() const { return mValue * 72.0; }
    void SetValue(double inches) { mValue = inches; }
    void SetCentimetres(double centimetres) { mValue = centimetres / 2.54; }
    void SetMillimetres(double millimetres) { mValue = millimetres / 25.4; }
    void SetPoints(double points) { mValue = points / 72.0; }
    std::int32_t GetUnit() const { return mUnit; }
    void SetUnit(std::int32_t unit) { mUnit = unit; }
    bool IsValid() const { return mValid; }

    SVMeasurement& operator+=(const SVMeasurement& other) {
        mValue += other.mValue;
        return *this;
    }
    SVMeasurement& operator-=(const SVMeasurement& other) {
        mValue -= other.mValue;
        return *this;
    }
    // The same measurement with the sign of its value flipped (zero becomes negative zero).
    SVMeasurement operator-() const {
        SVMeasurement negated = *this;
        negated.mValue = -mValue;
        return negated;
    }

    // Inches to whole points: inches × 72 rounded to the nearest integer, halves upward
    // (sv::RoundToInt), clamped to the 32-bit range.
    static int GetRoundedPoints(double inches);
    static SVGenericPoint<int> GetRoundedPointPair(double x, double y);
    static SVGenericPoint<int> GetRoundedPointPair(const SVGenericPoint<double>& inches);

private:
    double mValue = 0.0;
    std::int32_t mUnit = kInches;
    bool mValid = true;
};
