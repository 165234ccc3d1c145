/*
 * Turns absolute positions into steps of a progress dialog that lives from Begin to Finish;
 * outside a run, captions and positions are ignored.
 */
#include "platform/progress/SCProgressUpdater.h"

#include "platform/progress/SCProgressDialog.h"

SCProgressUpdater::SCProgressUpdater() = default;

SCProgressUpdater::~SCProgressUpdater() = default;

void SCProgressUpdater::Begin(std::string title, bool, std::int32_t total, bool) {
    mDialog = std::make_unique<SCProgressDialog>(false, nullptr, false);
    // Each run counts its positions from its own start.
    mLastPosition = 0;
    const std::uint32_t end = total > 0 ? static_cast<std::uint32_t>(total) : 0;
    mDialog->StartWithCaption(title, SVGenericRange<std::uint32_t>(0, end));
}

void SCProgressUpdater::Finish() { mDialog.reset(); }

void SCProgressUpdater::SetCaption(const std::string& caption) {
    if (mDialog)
        mDialog->SetCaption(caption);
}

void SCProgressUpdater::SetPosition(std::int32_t position) {
    if (!mDialog)
        return;
    // Step takes an unsigned count, so only a move forward is passed on: 10 to 15 steps by 5,
    // while 15 back to 12 steps nothing and makes 12 the base of the next move.
    if (position > mLastPosition)
        mDialog->Step(static_cast<std::uint32_t>(position - mLastPosition));
    mLastPosition = position;
}
