#pragma once

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVObserver.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class SVSubject;

// One delivery as an observer saw it.
struct SVDelivery {
    std::string observer;
    std::string name;
    std::string info;
    SVSubject* sender = nullptr;
};

// An observer that appends each notification it receives, under its tag, to a shared log, then
// runs an optional reaction (which may post, register, unregister or throw).
class SVRecordingObserver : public SVObserver {
public:
    using Log = std::vector<SVDelivery>;
    using Reaction = std::function<void(const SVNotification&)>;

    SVRecordingObserver() = default;
    SVRecordingObserver(std::string tag, Log* log) : mTag(std::move(tag)), mLog(log) {}

    void SetTag(std::string tag, Log* log) {
        mTag = std::move(tag);
        mLog = log;
    }
    void SetReaction(Reaction reaction) { mReaction = std::move(reaction); }

    void Notify(const SVNotification& notification) override {
        if (mLog)
            mLog->push_back(SVDelivery{mTag, notification.GetName(), notification.GetInfo(), notification.GetSender()});
        if (mReaction)
            mReaction(notification);
    }

    const std::string& GetTag() const { return mTag; }

private:
    std::string mTag;
    Log* mLog = nullptr;
    Reaction mReaction;
};

// The deliveries of a log as "observer:name" strings, in order.
inline std::vector<std::string> Describe(const SVRecordingObserver::Log& log) {
    std::vector<std::string> out;
    for (const SVDelivery& d : log)
        out.push_back(d.observer + ":" + d.name);
    return out;
}
