#include "core/services/logs/SVProductLog.h"

#include "core/files/SVAppendFileWriter.h"
#include "core/files/SVDirectory.h"
#include "core/strings/SVDateTime.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

std::mutex& WriteLock() {
    static std::mutex lock;
    return lock;
}

// "%Y-%m-%d %X" of the current local time in the classic locale.
std::string FormatTimeStamp() { return sv::FormatLocalTime(std::time(nullptr), "%Y-%m-%d %X"); }

} // namespace

std::string SVProductLog::GetPath() {
    try {
        const std::string folder = SVDirectory::GetDataDirectory().GetPath();
        return folder.empty() ? std::string() : folder + kFileName;
    } catch (...) {
        return std::string();
    }
}

void SVProductLog::Append(const std::string& title, const std::function<std::string()>& describe) noexcept {
    try {
        const std::string path = GetPath();
        if (path.empty())
            return;
        std::string line = FormatTimeStamp();
        line += '\t';
        line += title;
        line += "\t- ";
        line += describe();
        line += '\n';

        std::lock_guard<std::mutex> lock(WriteLock());
        SVAppendFileWriter file(path);
        if (!file.IsOpen())
            return;
        if (file.GetSize() > kMaxSize) {
            file.Close();
            const std::string rotated = path + kRotatedSuffix;
            if (std::rename(path.c_str(), rotated.c_str()) != 0)
                return;
            file = SVAppendFileWriter(path);
        }
        // One write per line, so that a line is never split between two writers.
        file.Write(line);
    } catch (...) {
        // Reporting an error must never fail its caller.
    }
}
