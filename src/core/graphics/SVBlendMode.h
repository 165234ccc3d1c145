#pragma once

// How fills and strokes combine with what is already drawn: plain painting over it, multiplying
// its colours (darkens; white leaves it as it is), or their difference less twice their product
// (lightens a dark background and darkens a light one).
enum class SVBlendMode : int { kNormal = 0, kMultiply = 1, kExclusion = 2 };
