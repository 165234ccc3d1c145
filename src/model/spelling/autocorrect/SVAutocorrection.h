#pragma once

#include <optional>
#include <string>

// One autocorrect entry: the misspelling, the built-in correction (only on entries that came with
// one) and the writer's correction. An empty writer's correction beside a built-in one marks an
// entry the writer removed.
class SVAutocorrection {
public:
    SVAutocorrection(std::string misspelling, const std::string* defaultCorrection, const std::string* userCorrection);
    virtual ~SVAutocorrection() = default;
    SVAutocorrection(const SVAutocorrection&) = default;
    SVAutocorrection& operator=(const SVAutocorrection&) = default;
    SVAutocorrection(SVAutocorrection&&) = default;
    SVAutocorrection& operator=(SVAutocorrection&&) = default;

    std::string GetMisspelling() const { return mMisspelling; }
    const std::string& Misspelling() const { return mMisspelling; }
    // Null when absent.
    const std::string* GetDefaultCorrection() const { return mDefault ? &*mDefault : nullptr; }
    const std::string* GetUserCorrection() const { return mUser ? &*mUser : nullptr; }
    // The writer's correction when there is one (even an empty one), else the built-in one, else
    // empty.
    std::string GetCorrection() const;
    // A non-empty text, or any text on an entry with a built-in correction, becomes the writer's
    // correction; an empty text on any other entry leaves it without one.
    void SetUserCorrection(const std::string& text);

    // Entries without a misspelling come first, then by the misspelling ignoring case, then by its
    // bytes, so that any list sorts into one order.
    bool operator<(const SVAutocorrection& other) const;

private:
    std::string mMisspelling;
    std::optional<std::string> mDefault;
    std::optional<std::string> mUser;
};
