/*
 * Feeds messages to the analytics service by way of the notification center and reads back what
 * became of them. The post helpers build a message and dispatch it, with a named sender where a
 * test passes one. The readers return event names in order, either from the queue of the current
 * service instance or from the JSON body of an upload.
 */
#pragma once

#include "core/services/net/SVJson.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "model/analytics/SVAnalytics.h"

#include <string>
#include <vector>

namespace sv::analytics::test {

// A sender whose name the events carry as their category.
class NamedSubject : public SVSubject {
public:
    explicit NamedSubject(std::string name) : mName(std::move(name)) {}
    std::string GetName() const override { return mName; }

private:
    std::string mName;
};

inline void PostWritingActivity(const std::string& eventId, const std::string& documentId, const std::string& property,
                                const std::string& value, SVSubject* sender = nullptr) {
    // The notification gets the address of this local, which is valid only until the function
    // returns.
    const SVAnalyticsMessage message(SVAnalytics::kWritingActivity, eventId, documentId, property, value);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, sender));
}

inline void PostOnboardingAnswer(const std::string& key, const std::string& value) {
    const SVOnboardingMessage message(key, value);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
}

// The names of the queued events, in order.
inline std::vector<std::string> QueuedNames() {
    std::vector<std::string> names;
    for (const SVAnalyticsQueueEntry& entry : SVAnalytics::GetInstance()->GetQueue())
        names.push_back(FieldOf(entry.event, kName));
    return names;
}

// The "event_type" of every event object of a request body, in order.
inline std::vector<std::string> PostedTypes(const std::string& body) {
    std::vector<std::string> types;
    SVJson(body).ForEach("events.*.event_type", [&](const SVJson::Member& member) {
        // An event type that is not a string is kept as "?", so the list keeps its length and
        // order: "A", 5, "B" gives A, ?, B.
        types.push_back(member.IsString() ? member.Get<std::string>() : "?");
        return true;
    });
    return types;
}

} // namespace sv::analytics::test
