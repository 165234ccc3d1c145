#include "core/services/SVNotification.h"

#include "core/services/SVMessage.h"

std::string SVNotification::GetName() const { return mMessage ? mMessage->GetName() : std::string(); }

std::string SVNotification::GetInfo() const { return mMessage ? mMessage->GetInfo() : std::string(); }
