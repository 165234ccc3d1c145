#pragma once

#include "core/services/net/SVIORequestDictionary.h"
#include "model/analytics/SVAnalyticsEvent.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class SVJson;

// The request that carries a batch of events to the product-analytics service: the batch is
// {"events":[...]} of one event object per event, the body {"api_key": "<key>","events":[...]}
// posted as JSON to the endpoint, https only, following no redirect, within 10 s to connect and
// 30 s in all. Neither the key nor the body is ever logged.
namespace sv::analytics {

inline constexpr std::chrono::milliseconds kConnectLimit{10000};
inline constexpr std::chrono::milliseconds kTransferLimit{30000};

// A JSON post of the body to the address ("Content-Type: application/json", "Accept: */*")
// within the time limits.
sv::IORequest::dictionary MakeJsonPost(const std::string& url, std::string body, std::chrono::milliseconds connect,
                                       std::chrono::milliseconds total);

// Appends the event's object to the batch's "events" array.
void AppendEventObject(SVJson& batch, const SVAnalyticsEvent& event);
// The body for the batch text; empty when the key is not 32 lower-case hexadecimal characters or
// the text holds no array.
std::string MakeRequestBody(const std::string& apiKey, const std::string& batch);
// An answer is accepted only with a 2xx status and a body that is not empty and holds no "error".
bool IsUploadAccepted(bool success, const std::string& body);

// Posts bodies on a worker thread, one at a time, and hands each answer to the main thread.
// Destroying it waits for a post in progress and drops its answer.
class SVAnalyticsUploader {
public:
    using Completion = std::function<void(bool accepted)>;

    SVAnalyticsUploader();
    ~SVAnalyticsUploader();
    SVAnalyticsUploader(const SVAnalyticsUploader&) = delete;
    SVAnalyticsUploader& operator=(const SVAnalyticsUploader&) = delete;

    // Starts the post; false (nothing sent) while one is in flight, or without an endpoint. The
    // completion runs later on the main thread, never inside the call.
    bool Post(const std::string& endpoint, std::string body, Completion completion);
    bool IsBusy() const { return *mBusy; }

    // The time limits of the next posts (tests shorten them).
    void SetLimits(std::chrono::milliseconds connect, std::chrono::milliseconds total);

private:
    std::shared_ptr<bool> mBusy;
    std::shared_ptr<int> mAlive;
    std::thread mWorker;
    std::chrono::milliseconds mConnectLimit = kConnectLimit;
    std::chrono::milliseconds mTransferLimit = kTransferLimit;
};

} // namespace sv::analytics
