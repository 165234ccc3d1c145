#pragma once

#include "core/services/dialogs/SVProgressUpdaterImp.h"

#include <memory>

class SCProgressDialog;

// The progress updater behind streams and print jobs: each run makes a progress dialog started
// with the title as its caption over the range from 0 to the total, so that only a run without a
// total opens a (busy) window; positions advance its bar, the end deletes it.
class SCProgressUpdater : public SVProgressUpdaterImp {
public:
    SCProgressUpdater();
    ~SCProgressUpdater() override;

    void Begin(std::string title, bool firstFlag, std::int32_t total, bool secondFlag) override;
    void Finish() override;
    void SetCaption(const std::string& caption) override;
    // Steps the bar on by what the position moved since the last one.
    void SetPosition(std::int32_t position) override;

    SCProgressDialog* GetDialog() const { return mDialog.get(); }

private:
    std::unique_ptr<SCProgressDialog> mDialog;
    std::int32_t mLastPosition = 0;
};
