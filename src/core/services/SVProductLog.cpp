#include "core/services/SVProductLog.h"

#include "core/files/SVDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>

namespace {

std::mutex& WriteLock() {
    static std::mutex lock;
    return lock;
}

// "%Y-%m-%d %X" of the current local time in the classic locale.
std::string FormatTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%Y-%m-%d %X");
    return text.str();
}

bool WriteAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

int OpenForAppending(const std::string& path) {
    int descriptor;
    do
        descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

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
        int descriptor = OpenForAppending(path);
        if (descriptor < 0)
            return;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_size > kMaxSize) {
            ::close(descriptor);
            const std::string rotated = path + kRotatedSuffix;
            if (std::rename(path.c_str(), rotated.c_str()) != 0)
                return;
            descriptor = OpenForAppending(path);
            if (descriptor < 0)
                return;
        }
        // One write per line, so that a line is never split between two writers.
        WriteAll(descriptor, line);
        ::close(descriptor);
    } catch (...) {
        // Reporting an error must never fail its caller.
    }
}
