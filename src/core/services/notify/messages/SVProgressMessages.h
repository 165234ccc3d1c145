#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVMessage.h"

#include <cstdint>
#include <string>

// The messages that drive every live progress display through the notification centre.
namespace SVProgressMessages {

inline constexpr char kStartProgress[] = "Start Progress";
inline constexpr char kIncrementProgress[] = "Increment Progress";
// Posted as a plain named message without payload.
inline constexpr char kStopProgress[] = "Stop Progress";

// "Start Progress": the caption, the range {first, last} and whether the work is indeterminate.
class SVStartProgressMessage : public SVMessage {
public:
    SVStartProgressMessage(std::string caption, const SVGenericRange<std::uint32_t>& range, bool indeterminate);
    std::string GetName() const override;
    const std::string& GetCaption() const { return mCaption; }
    const SVGenericRange<std::uint32_t>& GetRange() const { return mRange; }
    bool IsIndeterminate() const { return mIndeterminate; }

private:
    std::string mCaption;
    SVGenericRange<std::uint32_t> mRange;
    bool mIndeterminate;
};

// "Increment Progress": the amount to advance by and a new caption (empty keeps the current one).
class SVIncrementProgressMessage : public SVMessage {
public:
    SVIncrementProgressMessage(std::string text, std::int32_t amount);
    std::string GetName() const override;
    const std::string& GetText() const { return mText; }
    std::int32_t GetAmount() const { return mAmount; }

private:
    std::string mText;
    std::int32_t mAmount;
};

} // namespace SVProgressMessages
