#include "core/services/SVErrorHandler.h"

#include "core/services/SVApplicationMessages.h"
#include "core/services/SVErrorLogger.h"
#include "core/services/SVMainThread.h"
#include "core/services/SVNotification.h"
#include "core/services/SVNotificationCenter.h"
#include "core/services/SVProductLog.h"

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
