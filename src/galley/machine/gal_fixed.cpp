// 16.16 fixed-point arithmetic and the resolution conversions.

#include "galley/records/gal_engine.h"

#include <limits>

namespace {

// Multiplies, divides and blends numbers in integer arithmetic, mostly 16.16 fixed point, and
// converts between points and device units. Products are formed in a wider type and rounded before
// they are narrowed. The _sat forms and gal_saturating_add clamp through saturate, while the plain
// forms just cast to 32 bits.
int32_t saturate(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t divide_by_zero(int32_t a)
{
    // Zero over zero counts as positive and gives the maximum.
    return a < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

int64_t convert(const galley_rec* doc, int64_t value, bool to_device)
{
    const int16_t resolution = doc->port.v_resolution;
    if (resolution == 0)
        return value;
    // At a resolution of 144 the ratio to device is 2.0, so 10.0 points become 20.0.
    const int32_t ratio = to_device ? gal_fixed_ratio(resolution, 72) : gal_fixed_ratio(72, resolution);
    const int64_t scaled = gal_fixed_multiply(static_cast<int32_t>(value), ratio);
    // Rounds to a whole unit by clearing the fraction: 10.5 becomes 11.0.
    return (scaled + 0x8000) & ~int64_t(0xFFFF);
}

} // namespace

int32_t gal_fixed_ratio(int16_t a, int16_t b)
{
    const double denominator = b == 0 ? 1.0 : double(b);
    return static_cast<int32_t>(double(a) / denominator * 65536.0 + 0.5);
}

int32_t gal_fixed_multiply(int32_t a, int32_t b)
{
    return static_cast<int32_t>((int64_t(a) * int64_t(b) + 0x8000) >> 16);
}

int32_t gal_fixed_divide(int32_t a, int32_t b)
{
    // Values from files reach this: a zero divisor saturates instead of trapping.
    if (b == 0)
        return divide_by_zero(a);
    // Half the divisor is added to round: 2.0 / 3.0 gives 43691, not 43690.
    return static_cast<int32_t>((int64_t(a) * 65536 + (int64_t(b) >> 1)) / int64_t(b));
}

int32_t gal_fixed_multiply_sat(int32_t a, int32_t b) { return saturate((int64_t(a) * int64_t(b) + 0x8000) >> 16); }

int32_t gal_fixed_divide_sat(int32_t a, int32_t b)
{
    if (b == 0)
        return divide_by_zero(a);
    return saturate((int64_t(a) * 65536 + (int64_t(b) >> 1)) / int64_t(b));
}

int32_t gal_saturating_add(int32_t a, int32_t b) { return saturate(int64_t(a) + int64_t(b)); }

int64_t gal_blend8(int64_t a, int64_t b, uint32_t fraction)
{
    // The mask wraps 256 to 0, which gives a again, so b is never fully reached.
    const int64_t f = fraction & 0xFF;
    return (a * (256 - f) + b * f) >> 8;
}

int64_t gal_blend16(int64_t a, int64_t b, uint32_t fraction)
{
    const int64_t f = fraction & 0xFFFF;
    return (a * (65536 - f) + b * f) >> 16;
}

int64_t gal_blend32(int64_t a, int64_t b, uint32_t fraction)
{
    // A 64-bit value times a 32-bit fraction can need more than 64 bits.
    __extension__ using wide = __int128;
    const wide f = fraction;
    return static_cast<int64_t>((wide(a) * ((wide(1) << 32) - f) + wide(b) * f) >> 32);
}

int64_t gal_points_to_device(const galley_rec* doc, int64_t value) { return convert(doc, value, true); }
int64_t gal_device_to_points(const galley_rec* doc, int64_t value) { return convert(doc, value, false); }
