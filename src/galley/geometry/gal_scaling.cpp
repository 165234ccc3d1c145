// Scale-factor arithmetic between document units and drawing units.
//
// Every value is scaled about the same origin, negative ones too, and rounded half up on both
// sides of it, so that scaling is continuous across 0 and a rectangle that spans 0 keeps its
// orientation.

#include "galley/records/gal_engine.h"

namespace {

// The ratio of a packed positive factor as 16.16.
int32_t packed_ratio(uint32_t packed)
{
    const auto numerator = static_cast<int16_t>(packed >> 16);
    const auto denominator = static_cast<int16_t>(packed & 0xFFFF);
    return gal_fixed_ratio(numerator, denominator);
}

int32_t scale_32(int64_t factor, int32_t value)
{
    if (factor > 0) {
        const int32_t ratio = packed_ratio(static_cast<uint32_t>(factor));
        return static_cast<int32_t>((int64_t(value) * ratio + 32768) >> 16);
    }
    const uint32_t packed = 0u - static_cast<uint32_t>(factor);
    const int32_t ratio = packed_ratio(packed);
    if (ratio == 0)
        return value; // a zero numerator has no inverse
    // Half the divisor added and the quotient taken toward minus infinity: results round half
    // up on both sides of the origin, as products do, so an exact quotient stays exact.
    const int64_t dividend = (int64_t(value) << 16) + (ratio >> 1);
    int64_t quotient = dividend / ratio;
    if (dividend % ratio != 0 && ((dividend < 0) != (ratio < 0)))
        --quotient;
    return static_cast<int32_t>(quotient);
}

} // namespace

void gal_scale_value(int64_t factor, int64_t origin, int64_t* value)
{
    if (factor == 0)
        return;
    const auto relative = static_cast<int32_t>(*value - origin);
    *value = int64_t(scale_32(factor, relative)) + origin;
}

void gal_scale_short(int64_t factor, int64_t origin, int16_t* value)
{
    int64_t wide = *value;
    gal_scale_value(factor, origin, &wide);
    *value = static_cast<int16_t>(wide);
}

void gal_scale_float(int64_t factor, float* value, float origin)
{
    if (factor == 0)
        return;
    const uint32_t packed = factor > 0 ? static_cast<uint32_t>(factor) : 0u - static_cast<uint32_t>(factor);
    const float numerator = static_cast<int16_t>(packed >> 16);
    const auto raw_denominator = static_cast<int16_t>(packed & 0xFFFF);
    const float denominator = raw_denominator == 0 ? 1.0f : float(raw_denominator);
    const float relative = *value - origin;
    if (factor > 0)
        *value = relative * numerator / denominator + origin;
    else if (numerator != 0)
        *value = relative * denominator / numerator + origin;
}

void gal_scale_point(const scale_record* scale, const co_ordinate* offset, co_ordinate* point)
{
    if (scale->scale == 0)
        return;
    if (!offset) {
        gal_scale_value(scale->scale, scale->origin.h, &point->h);
        gal_scale_value(scale->scale, scale->origin.v, &point->v);
        return;
    }
    point->v -= offset->v;
    point->h -= offset->h;
    gal_scale_value(scale->scale, scale->origin.h, &point->h);
    gal_scale_value(scale->scale, scale->origin.v, &point->v);
    co_ordinate moved = *offset;
    gal_scale_value(scale->scale, 0, &moved.h);
    gal_scale_value(scale->scale, 0, &moved.v);
    point->v += moved.v;
    point->h += moved.h;
}

void gal_scale_rect(const scale_record* scale, const co_ordinate* offset, rectangle* rect)
{
    if (scale->scale == 0)
        return;
    gal_scale_point(scale, offset, &rect->top_left);
    gal_scale_point(scale, offset, &rect->bot_right);
}

void gal_copy_scaled_rect(const scale_record* scale, const rectangle* source, rectangle* target,
    const co_ordinate* offset)
{
    *target = *source;
    if (offset)
        gal_offset_rect(target, offset->h, offset->v);
    if (scale)
        gal_scale_rect(scale, offset, target);
}

void gal_scale_rect_ratio(const galley_rec* doc, rectangle* rect, int64_t numerator, int64_t denominator)
{
    const scale_record scale{doc->port.origin, (numerator << 16) | (denominator & 0xFFFF)};
    gal_scale_rect(&scale, nullptr, rect);
}
