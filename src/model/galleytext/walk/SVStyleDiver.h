#pragma once

#include <functional>

class SVGalleyText;
class SVRangeSpec;
class SVStyleRun;

// The result of a dive handler and of a dive: 0 goes on; any other value stops the dive and is
// its result. A dive that finds nothing to visit answers kDiveFoundNothing.
using SVDiverStatus = int;
inline constexpr SVDiverStatus kDiveContinue = 0;
inline constexpr SVDiverStatus kDiveFoundNothing = 2;

// Visits the style runs of a range of a text in reading order, handing each to the handler with
// the text that holds it and a running character position, which the diver advances by each
// run's length. Callers make one on the stack.
class SVStyleDiver {
public:
    using Handler = std::function<SVDiverStatus(SVStyleRun* run, SVGalleyText* text, int position)>;

    SVStyleDiver() = default;

    // Resolves the range against the text and dives over it with a running position that starts
    // at the range's start. kDiveFoundNothing for a null text or an unresolved or empty range.
    SVDiverStatus PerformDive(SVGalleyText* text, const SVRangeSpec& range, const Handler& handler);
    // The full dive with the caller's running position.
    SVDiverStatus PerformDive(SVGalleyText* text, const SVRangeSpec& range, const Handler& handler, int* position);

private:
    // One run of the walk: the handler's answer, the position advanced past the run when it
    // goes on.
    SVDiverStatus DiveRun(SVStyleRun& run, SVGalleyText& text, const Handler& handler, int& position);
};
