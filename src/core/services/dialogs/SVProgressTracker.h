#pragma once

#include <cstdint>
#include <memory>
#include <string>

class SVProgressUpdaterImp;

// The progress of a stream, print job or text object: drives a platform progress updater made by
// the dialog factory. Without a factory, or when it makes no updater, the tracker shows nothing.
class SVProgressTracker {
public:
    SVProgressTracker();
    ~SVProgressTracker();
    SVProgressTracker(const SVProgressTracker&) = delete;
    SVProgressTracker& operator=(const SVProgressTracker&) = delete;

    void Start(const std::string& title, bool firstFlag, std::int32_t total, bool secondFlag);
    void Update(std::int32_t position);
    void End();

    // A position kept for the owner's use; the tracker does not read it.
    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }

    SVProgressUpdaterImp* GetUpdater() const { return mUpdater.get(); }

private:
    std::int32_t mPosition = 0;
    std::unique_ptr<SVProgressUpdaterImp> mUpdater;
};
