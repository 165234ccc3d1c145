#pragma once

#include <memory>
#include <string>

class SVMessage;
class SVSubject;

// What an observer receives: the message, the sender (may be null) and an optional payload.
class SVNotification {
public:
    SVNotification() = default;
    SVNotification(const SVMessage* message, SVSubject* sender, std::shared_ptr<void> payload = {})
        : mMessage(message), mSender(sender), mPayload(std::move(payload)) {}

    const SVMessage* GetMessage() const { return mMessage; }
    SVSubject* GetSender() const { return mSender; }
    const std::shared_ptr<void>& GetPayload() const { return mPayload; }
    std::string GetName() const;
    std::string GetInfo() const;

private:
    const SVMessage* mMessage = nullptr;
    SVSubject* mSender = nullptr;
    std::shared_ptr<void> mPayload;
};
