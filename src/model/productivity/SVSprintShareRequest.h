#pragma once

#include <cstdint>
#include <string>

// What the writer chose to share when a writing sprint ended: a status (0: share), the post's
// text and a link. Sending hands the two texts to the post share, which opens the post page.
class SVSprintShareRequest {
public:
    SVSprintShareRequest(std::int32_t status, std::string message, std::string link)
        : mStatus(status), mMessage(std::move(message)), mLink(std::move(link)) {}

    // Shares the post when the status is 0; otherwise nothing happens. An empty message shares
    // nothing either.
    void Send() const;

    std::int32_t GetStatus() const { return mStatus; }
    const std::string& GetMessage() const { return mMessage; }
    const std::string& GetLink() const { return mLink; }

private:
    std::int32_t mStatus;
    std::string mMessage;
    std::string mLink;
};
