/*
 * Asks an idle writer whether the session should go on and closes the question by itself when its
 * time is up. AskStillWorking shows the alert on the calling thread while a second thread waits on
 * a timer that the answer cancels.
 */
#include "model/collab/session/SVCollabIdleQuestion.h"

#include "model/collab/controller/SVCollabContext.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/controller/SVCollabTimer.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"

#include <locale.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace sv::collab {

std::string FormatIdleQuestion(std::time_t now, int seconds) {
    const std::time_t end = now + seconds;
    std::tm local{};
    localtime_r(&end, &local);
    char deadline[64] = {};
    // The C locale's names, as asctime writes them, without its line break.
    if (locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
        // %e pads the day with a space, so the 7th reads "Dec  7". Without a locale the deadline
        // stays empty and the message ends in "().".
        strftime_l(deadline, sizeof deadline, "%a %b %e %H:%M:%S %Y", &local, c);
        freelocale(c);
    }
    char message[256] = {};
    std::snprintf(message, sizeof message, "Are you still working?\nIf not your connection will close in %d seconds \n(%s).",
                  seconds, deadline);
    return message;
}

} // namespace sv::collab

int SVCollabController::AskStillWorking() {
    const auto limit = mContext.timings.idleQuestion;
    const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
    auto timer = std::make_shared<SVCollabTimer>();
    std::atomic<bool> expired{false};
    // The question closes itself when its time runs out; the close is carried to the main thread.
    std::thread closer([this, timer, limit, &expired] {
        if (timer->Wait(limit))
            return;
        // Set before the dismissal is posted, so an alert closed by it is seen as expired whatever
        // answer it returns.
        expired = true;
        mContext.PostToMain([] { DismissCurrentAlert(); });
    });
    const int answer = ShowAlert(sv::collab::FormatIdleQuestion(std::time(nullptr), seconds), std::string(), kAlertOK,
                                 kInformationalDialogType, nullptr, "Keep Working");
    // Cancelled before the join, which would otherwise last the whole limit. The join must come
    // before the return because the thread refers to the local expired.
    timer->Cancel();
    closer.join();
    return answer == 0 && !expired.load() ? 0 : 1;
}
