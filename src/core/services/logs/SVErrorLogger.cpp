#include "core/services/logs/SVErrorLogger.h"

#include "core/services/logs/SVProductLog.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"

#include <atomic>

namespace {

constexpr char kLogErrorName[] = "Log Error";

std::atomic<int>& LiveLoggers() {
    static std::atomic<int> count{0};
    return count;
}

} // namespace

SVErrorLogger::SVErrorLogger() {
    SVNotificationCenter::GetInstance().AddObserver(this, kLogErrorName);
    ++LiveLoggers();
}

SVErrorLogger::~SVErrorLogger() {
    --LiveLoggers();
    SVNotificationCenter::GetInstance().RemoveObserver(this, kLogErrorName);
}

void SVErrorLogger::Notify(const SVNotification& notification) {
    const auto* message = dynamic_cast<const SVLogErrorMessage*>(notification.GetMessage());
    if (!message || message->GetName() != kLogErrorName)
        return;
    SVProductLog::Append(message->GetTitle(), [message] { return message->GetText(); });
}

bool SVErrorLogger::IsActive() { return LiveLoggers().load() > 0; }
