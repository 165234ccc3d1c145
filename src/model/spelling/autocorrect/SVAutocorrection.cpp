/*
 * Holds one entry's texts and decides which correction counts. An absent correction and an empty
 * one are kept apart throughout, because an empty writer's correction overrides the built-in one.
 */
#include "model/spelling/autocorrect/SVAutocorrection.h"

#include "core/strings/SVCase.h"

#include <utility>

namespace {

std::optional<std::string> Copy(const std::string* text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

} // namespace

SVAutocorrection::SVAutocorrection(std::string misspelling, const std::string* defaultCorrection,
                                   const std::string* userCorrection)
    : mMisspelling(std::move(misspelling)), mDefault(Copy(defaultCorrection)), mUser(Copy(userCorrection)) {}

std::string SVAutocorrection::GetCorrection() const {
    if (mUser)
        return *mUser;
    return mDefault ? *mDefault : std::string();
}

void SVAutocorrection::SetUserCorrection(const std::string& text) {
    // With the built-in "the", an empty text is kept and GetCorrection gives ""; without a
    // built-in one it is dropped.
    if (!text.empty() || mDefault)
        mUser = text;
    else
        mUser.reset();
}

bool SVAutocorrection::operator<(const SVAutocorrection& other) const {
    if (mMisspelling.empty() != other.mMisspelling.empty())
        return mMisspelling.empty();
    if (const int order = sv::CompareIgnoreCase(mMisspelling, other.mMisspelling); order != 0)
        return order < 0;
    // Separates spellings that differ only in case, such as "Teh" and "teh", so their order is
    // fixed.
    return mMisspelling < other.mMisspelling;
}
