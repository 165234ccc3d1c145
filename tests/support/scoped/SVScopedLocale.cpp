/*
 * Switches the locale and back, copying the old name first because a later setlocale may overwrite
 * the returned string.
 */
#include "support/scoped/SVScopedLocale.h"

#include <clocale>

SVScopedLocale::SVScopedLocale(const char* name) {
    if (const char* previous = std::setlocale(LC_ALL, nullptr))
        mPrevious = previous;
    mSet = std::setlocale(LC_ALL, name) != nullptr;
}

SVScopedLocale::~SVScopedLocale() {
    if (!mPrevious.empty())
        std::setlocale(LC_ALL, mPrevious.c_str());
}
