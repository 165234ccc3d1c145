/*
 * Builds the start and increment messages of a progress display, taking their names from the
 * header's constants.
 */
#include "core/services/notify/messages/SVProgressMessages.h"

#include <utility>

namespace SVProgressMessages {

// The range is copied as given, without checking that first comes before last.
SVStartProgressMessage::SVStartProgressMessage(std::string caption, const SVGenericRange<std::uint32_t>& range,
                                               bool indeterminate)
    : mCaption(std::move(caption)), mRange(range), mIndeterminate(indeterminate) {}
std::string SVStartProgressMessage::GetName() const { return kStartProgress; }

// The amount is signed and is not checked here.
SVIncrementProgressMessage::SVIncrementProgressMessage(std::string text, std::int32_t amount)
    : mText(std::move(text)), mAmount(amount) {}
std::string SVIncrementProgressMessage::GetName() const { return kIncrementProgress; }

} // namespace SVProgressMessages
