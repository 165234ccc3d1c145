#include "core/services/logs/SVErrorHandler.h"

#include "core/services/logs/SVErrorLogger.h"
#include "core/services/logs/SVProductLog.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"

void SVErrorHandler::LogError(const std::string& title, const std::string& description) const {
    try {
        if (sv::HasMainThread() && !sv::IsMainThread()) {
            if (SVErrorLogger::IsActive())
                SVProductLog::Append(title, [&description] { return description; });
            return;
        }
        const SVLogErrorMessage message(title, [description] { return description; });
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    } catch (...) {
        // An error report never becomes a failure of its own.
    }
}
