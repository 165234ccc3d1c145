/*
 * Pairs BeginChange with exactly one EndUpdate, sent by End or else by the destructor; a null text
 * makes both steps do nothing.
 */
#include "core/services/display/SVTextUpdateGuard.h"

#include "core/text/interface/SVTextInterface.h"

#include <exception>
#include <iostream>

SVTextUpdateGuard::SVTextUpdateGuard(SVTextInterface* text, std::uint8_t redrawMode)
    : mText(text), mRedrawMode(redrawMode) {
    if (mText)
        mBeganOutermost = mText->BeginChange(mRedrawMode);
}

SVTextUpdateGuard::~SVTextUpdateGuard() {
    try {
        End(mRedrawMode);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unknown exception while ending a text change" << std::endl;
    }
}

void SVTextUpdateGuard::End(std::uint8_t redrawMode) {
    if (mReleased)
        return;
    // Set before the call, so that if EndUpdate throws, the destructor does not end the batch a
    // second time.
    mReleased = true;
    if (mText)
        mText->EndUpdate(redrawMode);
}
