#pragma once

#include <cstdint>
#include <string>

// The platform's progress updater behind a progress tracker. This base counts nested starts,
// so that only the outermost start opens the platform dialog and only the outermost end closes
// it, and thins position updates out to changes of more than one per cent of the total.
class SVProgressUpdaterImp {
public:
    SVProgressUpdaterImp() = default;
    virtual ~SVProgressUpdaterImp() = default;
    SVProgressUpdaterImp(const SVProgressUpdaterImp&) = delete;
    SVProgressUpdaterImp& operator=(const SVProgressUpdaterImp&) = delete;

    // Opens a run. Only a start while idle begins the platform dialog, with this total; nested
    // starts keep the outer total.
    void Start(const std::string& title, bool firstFlag, std::int32_t total, bool secondFlag);
    // Reports the position (capped at the total) when it moved by more than one per cent of the
    // total since the last report. Nothing is reported while idle or without a total.
    void Update(std::int32_t position);
    // Closes one start; the end of the outermost one finishes the platform dialog. An end without
    // an open start does nothing.
    void End();

    std::int32_t GetTotal() const { return mTotal; }
    std::int32_t GetNesting() const { return mNesting; }
    std::int32_t GetLast() const { return mLast; }

    // The platform's side. What the two flags mean is the platform dialog's.
    virtual void Begin(std::string title, bool firstFlag, std::int32_t total, bool secondFlag) = 0;
    virtual void Finish() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetPosition(std::int32_t position) = 0;

private:
    std::int32_t mTotal = 0;
    std::int32_t mNesting = 0;
    std::int32_t mLast = 0;
};
