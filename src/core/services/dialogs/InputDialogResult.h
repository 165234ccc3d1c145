#pragma once

#include <cstdint>
#include <string>

// What an input dialog answers: whether the writer cancelled, and the text the field held.
class InputDialogResult {
public:
    InputDialogResult() = default;
    InputDialogResult(bool cancelled, std::string text) : mCancelled(cancelled ? 1 : 0), mText(std::move(text)) {}

    bool IsCancelled() const { return mCancelled != 0; }
    const std::string& GetText() const { return mText; }
    // The text's leading decimal integer (see sv::ReadLeadingInteger).
    std::int32_t GetInt() const;

private:
    std::int32_t mCancelled = 1;
    std::string mText;
};

namespace sv {
// The decimal integer at the start of the text, after blanks and an optional sign: 0 when there
// is none. A number beyond the 32-bit range answers the nearest limit, so that an overlong entry
// never wraps round into an accepted value.
std::int32_t ReadLeadingInteger(const std::string& text);
} // namespace sv
