/*
 * Gives the two sprint messages the fixed names that GetName returns.
 */
#include "core/db/SVWritingSprintMessages.h"

std::string SVWritingSprintStartedMessage::GetName() const { return "Writing Sprint Started"; }

std::string SVWritingSprintEndedMessage::GetName() const { return "Writing Sprint Ended"; }
