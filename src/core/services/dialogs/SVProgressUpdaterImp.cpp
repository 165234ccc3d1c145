/*
 * Stands between callers and the platform's Begin, SetPosition and Finish: mNesting decides which
 * starts and ends pass, mLast which positions do.
 */
#include "core/services/dialogs/SVProgressUpdaterImp.h"

#include <algorithm>

void SVProgressUpdaterImp::Start(const std::string& title, bool firstFlag, std::int32_t total, bool secondFlag) {
    if (mNesting++ != 0)
        return;
    mLast = 0;
    mTotal = total;
    Begin(title, firstFlag, total, secondFlag);
}

void SVProgressUpdaterImp::Update(std::int32_t position) {
    if (mNesting <= 0 || mTotal <= 0)
        return;
    // With a total of 200 and mLast at 50, position 52 gives 0.01 and is held back, while 53 gives
    // 0.015 and is shown. A move backwards gives a negative change and is not shown.
    const double change = (static_cast<double>(position) - mLast) / mTotal;
    if (change > 0.01) {
        const std::int32_t shown = std::min(mTotal, position);
        SetPosition(shown);
        mLast = shown;
    }
}

void SVProgressUpdaterImp::End() {
    if (mNesting <= 0)
        return;
    if (--mNesting == 0)
        Finish();
}
