#pragma once

#include <cstdint>
#include <string>

// What an input dialog accepts. The base accepts anything; derived filters check numbers, file
// names or whatever their dialog needs. A dialog asks the filter while the writer types (final
// false) and when the writer confirms the entry (final true).
class Filter {
public:
    static constexpr std::int32_t kText = 0;
    static constexpr std::int32_t kNumber = 1;
    static constexpr std::int32_t kFileName = 2;

    explicit Filter(std::int32_t kind = kText) : mKind(kind) {}
    Filter(const Filter&) = default;
    Filter& operator=(const Filter&) = default;
    virtual ~Filter() = default;

    // Whether the entry is acceptable: the current text with the range from start to end replaced
    // by the replacement. Rejections that the writer must hear about are told in an alert.
    virtual bool Validate(const std::string& current, std::int32_t start, std::int32_t end,
                          const std::string& replacement, bool final) const;

    std::int32_t GetKind() const { return mKind; }
    // Number fields keep decimal digits only.
    bool IsNumeric() const { return mKind == kNumber; }

private:
    std::int32_t mKind;
};
