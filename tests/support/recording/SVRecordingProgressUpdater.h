/*
 * Records progress reporting as text in a vector owned by the caller. The factory hands each
 * updater it makes a reference to that one vector, so calls from several updaters interleave in
 * the order they happen.
 */
#pragma once

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressUpdaterImp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A progress updater that records, one line each, what the platform would be told.
class SVRecordingProgressUpdater : public SVProgressUpdaterImp {
public:
    // The vector is held by reference and must outlive this updater; the factory need not.
    explicit SVRecordingProgressUpdater(std::vector<std::string>& calls) : mCalls(calls) {}
    void Begin(std::string title, bool firstFlag, std::int32_t total, bool secondFlag) override {
        // The flags are written as 1 or 0: title "Save", true, 20, false gives "Begin Save 1 20
        // 0".
        mCalls.push_back("Begin " + title + " " + std::to_string(firstFlag) + " " + std::to_string(total) + " " +
                         std::to_string(secondFlag));
    }
    void Finish() override { mCalls.push_back("Finish"); }
    void SetCaption(const std::string& caption) override { mCalls.push_back("Caption " + caption); }
    void SetPosition(std::int32_t position) override { mCalls.push_back("Position " + std::to_string(position)); }

private:
    std::vector<std::string>& mCalls;
};

// A dialog factory whose progress updaters record into the calls, counting the updaters made;
// alerts show nothing and answer 0.
class SVRecordingProgressDialogFactory : public SVDialogFactory {
public:
    explicit SVRecordingProgressDialogFactory(std::vector<std::string>& calls, int* updatersMade = nullptr)
        : mCalls(calls), mUpdatersMade(updatersMade) {}
    int ShowAlert(const std::string&, const std::string&, int, const std::shared_ptr<SVDialogTypeImp>&, SVWindow*,
                  const std::string&, const std::string&, const std::string&) override {
        // The alert leaves no line in the calls either.
        return 0;
    }
    std::unique_ptr<SVProgressUpdaterImp> NewProgressUpdater() override {
        // The counter is optional; when given, it is raised in place and must live as long as the
        // factory makes updaters.
        if (mUpdatersMade)
            ++*mUpdatersMade;
        return std::make_unique<SVRecordingProgressUpdater>(mCalls);
    }

protected:
    std::vector<std::string>& mCalls;

private:
    int* mUpdatersMade;
};
