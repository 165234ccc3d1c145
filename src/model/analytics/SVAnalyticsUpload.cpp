/*
 * Turns queued events into a JSON request and posts it from a worker thread. AppendEventObject
 * fills the batch, MakeRequestBody wraps its array with the key, and Post sends the result and
 * brings the verdict back through the main-thread queue. The busy mark is read and written without
 * a lock, so Post belongs on the main thread, where the answer clears the mark.
 */
#include "model/analytics/SVAnalyticsUpload.h"

#include "core/services/loop/SVMainThread.h"
#include "core/services/net/SVIORequest.h"
#include "core/services/net/SVJson.h"
#include "model/analytics/SVAnalyticsSettings.h"

#include <charconv>
#include <cstdint>

using sv::analytics::FieldOf;

namespace {

std::int64_t ParseTime(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "1700" gives 1700, while "17x", an empty text or a value
    // beyond 64 bits gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

sv::IORequest::dictionary sv::analytics::MakeJsonPost(const std::string& url, std::string body,
                                                      std::chrono::milliseconds connect,
                                                      std::chrono::milliseconds total) {
    sv::IORequest::dictionary request;
    request["url"] = url;
    request["headers"] = std::vector<std::string>{"Content-Type: application/json", "Accept: */*"};
    request["data"] = std::move(body);
    request["connectTimeout"] = std::to_string(connect.count());
    request["timeout"] = std::to_string(total.count());
    return request;
}

void sv::analytics::AppendEventObject(SVJson& batch, const SVAnalyticsEvent& event) {
    SVJson object;
    object.AddMember("user_id", SVJson::kString, FieldOf(event, kUser));
    object.AddMember("device_id", SVJson::kString, FieldOf(event, kHardware));
    object.AddMember("event_type", SVJson::kString, FieldOf(event, kName));
    object.AddMember("version_name", SVJson::kString, FieldOf(event, kVersion));
    object.AddMember("time", SVJson::kInt64, ParseTime(FieldOf(event, kNow)));
    // Properties and traits are handed over as JSON objects in text form. An empty text is no
    // object, so the member is left out instead.
    if (const std::string& properties = FieldOf(event, kProperties); !properties.empty())
        object.AddMember("event_properties", SVJson::kObject, properties);
    if (const std::string& traits = FieldOf(event, kTraits); !traits.empty())
        object.AddMember("user_properties", SVJson::kObject, traits);
    object.AddMember("session_id", SVJson::kString, FieldOf(event, kSessionId));
    batch.AppendValue("events", object.GetRoot());
}

std::string sv::analytics::MakeRequestBody(const std::string& apiKey, const std::string& batch) {
    if (!IsValidApiKey(apiKey))
        return {};
    // Cuts the array out of {"events":[...]}. The outer brackets are the first '[' and the last
    // ']', so arrays nested in an event's properties stay whole.
    const std::size_t first = batch.find('[');
    const std::size_t last = batch.rfind(']');
    if (first == std::string::npos || last == std::string::npos || last < first)
        return {};
    std::string body;
    // The text around the array takes 57 characters (13 + 32 for the key + 11 + 1), so 64 spare
    // ones avoid a reallocation. The key needs no escaping, as only hexadecimal digits pass the
    // check above.
    body.reserve(batch.size() + 64);
    body += "{\"api_key\": \"";
    body += apiKey;
    body += "\",\"events\":";
    body.append(batch, first, last - first + 1);
    body += '}';
    return body;
}

bool sv::analytics::IsUploadAccepted(bool success, const std::string& body) {
    // The word is searched in the whole body, so a successful status with an error report inside
    // still counts as refused.
    return success && !body.empty() && body.find("error") == std::string::npos;
}

sv::analytics::SVAnalyticsUploader::SVAnalyticsUploader()
    : mBusy(std::make_shared<bool>(false)), mAlive(std::make_shared<int>(0)) {}

sv::analytics::SVAnalyticsUploader::~SVAnalyticsUploader() {
    // Drops the only owning pointer. An answer still waiting in the main-thread queue then finds
    // its weak pointer expired and returns without running the completion.
    mAlive.reset();
    if (mWorker.joinable())
        mWorker.join();
}

void sv::analytics::SVAnalyticsUploader::SetLimits(std::chrono::milliseconds connect,
                                                   std::chrono::milliseconds total) {
    mConnectLimit = connect;
    mTransferLimit = total;
}

bool sv::analytics::SVAnalyticsUploader::Post(const std::string& endpoint, std::string body, Completion completion) {
    // MakeRequestBody returns an empty text for a bad key or batch, and that is refused here
    // before a thread starts.
    if (*mBusy || endpoint.empty() || body.empty())
        return false;
    if (mWorker.joinable())
        mWorker.join(); // its answer has been handed over already
    *mBusy = true;
    sv::IORequest::dictionary request = MakeJsonPost(endpoint, std::move(body), mConnectLimit, mTransferLimit);
    // The worker captures these pointers and not the uploader itself, so its answer can outlive
    // the uploader without touching freed members.
    std::weak_ptr<int> alive = mAlive;
    std::shared_ptr<bool> busy = mBusy;
    mWorker = std::thread([request = std::move(request), completion = std::move(completion), alive, busy] {
        bool accepted = false;
        // An exception leaving a thread's function would end the program; here a failed request
        // becomes a refused upload.
        try {
            const sv::IORequest::Response response = SVIORequest(0).Post(request);
            accepted = IsUploadAccepted(response.status == sv::IORequest::kStatusDone, response.value);
        } catch (...) {
            accepted = false;
        }
        try {
            RunOnMainThreadAsync([completion, alive, busy, accepted] {
                if (alive.expired())
                    return;
                *busy = false;
                // The busy mark is cleared before this call, so the completion may itself post the
                // next batch.
                completion(accepted);
            });
        } catch (...) {
            // No main-thread queue: the answer cannot be handed over and the events stay queued.
        }
    });
    return true;
}
