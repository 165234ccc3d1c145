#include "core/services/logs/SVLogStream.h"

#include "core/files/SVAppendFileWriter.h"
#include "core/files/SVDirectory.h"
#include "core/kernel/SVProductIdentity.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/strings/SVDateTime.h"
#include "core/strings/SVTextUtilities.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>

namespace {

// Set on a thread while it makes the log stream, reads the level or writes a line: a log call
// that these steps cause themselves (a throw inside them, traced at a high level) is dropped
// instead of waiting for itself.
thread_local bool tBusy = false;

class BusyScope {
public:
    BusyScope() : mWasBusy(tBusy) { tBusy = true; }
    ~BusyScope() { tBusy = mWasBusy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool mWasBusy;
};

// The local time as the C library's asctime writes it ("Sat Mar  2 14:03:09 2024"), without
// its line end.
std::string AsctimeText() { return sv::FormatLocalTime(std::time(nullptr), "%a %b %e %H:%M:%S %Y"); }

std::atomic<SVLogStream*>& Instance() {
    static std::atomic<SVLogStream*> instance{nullptr};
    return instance;
}

// Waits for another thread reading the level or making the log are bounded: that thread may
// itself be waiting for this one (a throw inside the preference store or the file layer,
// traced here). After the wait the level answers 0 and the line is dropped.
constexpr std::chrono::milliseconds kLongestWait{250};

std::timed_mutex& CreationLock() {
    static std::timed_mutex lock;
    return lock;
}

std::timed_mutex& LevelLock() {
    static std::timed_mutex lock;
    return lock;
}

std::atomic<int>& CachedLevel() {
    static std::atomic<int> level{-1};
    return level;
}

} // namespace

SVLogStream::SVLogStream() {
    try {
        const SVDirectory logs = SVDirectory::GetDataDirectory().GetChild("Logs");
        const std::string folder = logs.GetPath();
        if (folder.empty())
            return;
        const std::string name = sv::GetProductName() + " " + sv::ReplaceAll(AsctimeText(), ":", "-") + ".log";
        const std::string path = folder + name;
        // Only ever appended to: a second run started in the same second shares the file.
        SVAppendFileWriter file(path);
        if (!file.IsOpen())
            return;
        mFile = std::move(file);
        mPath = path;
    } catch (...) {
        // No log this run.
    }
}

SVLogStream::~SVLogStream() = default;

SVLogStream* SVLogStream::MakeInstance(bool wait) {
    if (SVLogStream* made = Instance().load(std::memory_order_acquire))
        return made;
    std::unique_lock<std::timed_mutex> lock(CreationLock(), std::defer_lock);
    if (wait)
        lock.lock();
    else if (!lock.try_lock_for(kLongestWait))
        return nullptr;
    SVLogStream* made = Instance().load(std::memory_order_acquire);
    if (!made) {
        const BusyScope busy;
        made = new SVLogStream();
        Instance().store(made, std::memory_order_release);
    }
    return made;
}

SVLogStream& SVLogStream::GetInstance() { return *MakeInstance(true); }

int SVLogStream::ReadLogLevel() {
    try {
        const SVPreferences preferences;
        bool enabled = false;
        preferences.GetBool(sv::prefs::kLog, enabled);
        if (!enabled)
            return 0;
        std::int32_t level = 1;
        preferences.GetInt(sv::prefs::kLogLevel, level);
        return level;
    } catch (...) {
        return 0;
    }
}

int SVLogStream::GetLogLevel() {
    const int known = CachedLevel().load(std::memory_order_acquire);
    if (known >= 0)
        return known;
    if (tBusy)
        return 0;
    std::unique_lock<std::timed_mutex> lock(LevelLock(), kLongestWait);
    if (!lock)
        return 0;
    const BusyScope busy;
    int level = CachedLevel().load(std::memory_order_acquire);
    if (level < 0) {
        level = ReadLogLevel();
        if (level < 0)
            level = 0;
        CachedLevel().store(level, std::memory_order_release);
    }
    return level;
}

void SVLogStream::Log(const std::string& text) {
    if (tBusy || GetLogLevel() <= 0)
        return;
    if (SVLogStream* stream = MakeInstance(false))
        stream->Write(text);
}

void SVLogStream::Write(const std::string& text) {
    if (tBusy)
        return;
    try {
        const BusyScope busy;
        std::string line = AsctimeText();
        line += ": ";
        line += text;
        line += "\r\n";
        std::lock_guard<std::mutex> lock(mMutex);
        mFile.Write(line);
    } catch (...) {
        // The line is lost.
    }
}

std::string SVLogStream::GetFilePath() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPath;
}
