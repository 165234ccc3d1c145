#pragma once

#include <memory>
#include <string>

class SVMessage;
class SVSubject;

// What an observer receives: the message, the sender (null when the post names none) and an
// optional payload that a poster may attach. The notification owns neither message nor sender.
class SVNotification {
public:
    SVNotification() = default;
    SVNotification(const SVMessage* message, SVSubject* sender, std::shared_ptr<void> payload = nullptr);

    // The message's name and info; empty without a message.
    std::string GetName() const;
    std::string GetInfo() const;

    const SVMessage* GetMessage() const { return mMessage; }
    SVSubject* GetSender() const { return mSender; }
    const std::shared_ptr<void>& GetPayload() const { return mPayload; }

private:
    const SVMessage* mMessage = nullptr;
    SVSubject* mSender = nullptr;
    std::shared_ptr<void> mPayload;
};
