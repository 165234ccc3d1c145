#pragma once

#include <cstdint>

class SVTextInterface;

// Brackets a batch of changes to a text so that it lays itself out and redraws once, at the end
// of the outermost batch, also when the batch is left by an exception.
class SVTextUpdateGuard {
public:
    // Begins a change batch on the text (which must outlive the guard) with the redraw mode,
    // which is also the one the batch ends with unless End gives another.
    SVTextUpdateGuard(SVTextInterface* text, std::uint8_t redrawMode);
    // Ends the batch with the mode given at construction unless End already did; never throws.
    ~SVTextUpdateGuard();

    SVTextUpdateGuard(const SVTextUpdateGuard&) = delete;
    SVTextUpdateGuard& operator=(const SVTextUpdateGuard&) = delete;

    // Ends the batch now with the given redraw mode; does nothing when it has already ended.
    void End(std::uint8_t redrawMode);

    // The text's begin-change answer: whether this guard began its outermost batch (false
    // without a text).
    bool BeganOutermost() const { return mBeganOutermost; }

private:
    SVTextInterface* mText;
    bool mReleased = false;
    std::uint8_t mRedrawMode;
    bool mBeganOutermost = false;
};
