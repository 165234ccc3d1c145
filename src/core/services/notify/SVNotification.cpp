#include "core/services/notify/SVNotification.h"

#include "core/services/notify/SVMessage.h"

#include <utility>

SVNotification::SVNotification(const SVMessage* message, SVSubject* sender, std::shared_ptr<void> payload)
    : mMessage(message), mSender(sender), mPayload(std::move(payload)) {}

std::string SVNotification::GetName() const { return mMessage ? mMessage->GetName() : std::string(); }

std::string SVNotification::GetInfo() const { return mMessage ? mMessage->GetInfo() : std::string(); }
