/*
 * Keeps, for each thread, the stack of its latest captured throw and turns it into text on demand.
 * CaptureFirstChanceTrace fills a Record held in a pthread slot, replacing what the thread had
 * there. GetFirstChanceFrames copies the raw addresses and leaves the record in place, while
 * FlushFirstChanceTrace logs it and removes it. No lock is needed, as a thread reaches only its
 * own record.
 */
#include "core/services/logs/SVFirstChanceTrace.h"

#include "core/services/logs/SVLogStream.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <cstdint>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

// The thread's last capture. Frames are kept raw and named only when the trace is written, so
// that a throw costs one stack walk.
struct Record {
    std::string text;
    sv::trace::Frames frames{};
    // How many entries of frames are valid, from 0 to kMaxFrames.
    int count = 0;
};

void FreeRecord(void* record) { delete static_cast<Record*>(record); }

// The slot of the thread's record; the key frees the record when its thread ends.
pthread_key_t RecordKey() {
    // Made once for the process. If the creation throws, the static stays unset and the next call
    // tries again.
    static const pthread_key_t key = [] {
        pthread_key_t made{};
        if (pthread_key_create(&made, FreeRecord) != 0)
            throw std::runtime_error("no thread slot for first-chance traces");
        return made;
    }();
    return key;
}

// Null until the thread's first successful capture, and again after a flush.
Record* CurrentRecord() { return static_cast<Record*>(pthread_getspecific(RecordKey())); }

std::string BuildTrace(const std::string& text, void* const* frames, int count) {
    std::ostringstream trace;
    // Another global locale could put grouping marks into the numbers.
    trace.imbue(std::locale::classic());
    trace << text << " stack trace:\n";
    WriteFrameLines(trace, frames, count);
    return trace.str();
}

std::string_view FileName(const char* path) {
    // The result points into path and is valid only as long as path is: "/usr/lib/libm.so" gives
    // "libm.so".
    const std::string_view whole(path);
    const std::size_t slash = whole.rfind('/');
    return slash == std::string_view::npos ? whole : whole.substr(slash + 1);
}

} // namespace

void WriteFrameLines(std::ostream& out, void* const* frames, int count) {
    for (int i = 0; i < count; ++i) {
        Dl_info info{};
        const bool known = ::dladdr(frames[i], &info) != 0 && info.dli_fname && info.dli_fname[0] != '\0';
        out << "  " << std::dec << (count - 1 - i) << ": " << (known ? FileName(info.dli_fname) : "???") << " 0x"
            << std::hex << reinterpret_cast<std::uintptr_t>(known ? info.dli_fbase : nullptr) << " 0x"
            << reinterpret_cast<std::uintptr_t>(frames[i]) << std::dec << '\n';
    }
}

void WriteBacktrace(std::ostream& out, sv::trace::Frames& frames, int& count) {
    count = ::backtrace(frames.data(), sv::trace::kMaxFrames);
    if (count < 0)
        count = 0;
    WriteFrameLines(out, frames.data(), count);
}

void CaptureFirstChanceTrace(const std::string& text) noexcept {
    try {
        sv::trace::Frames frames{};
        int count = ::backtrace(frames.data(), sv::trace::kMaxFrames);
        if (count < 0)
            count = 0;
        // Logged before the record is stored, so the trace is written even if the slot cannot be
        // set.
        if (SVLogStream::GetLogLevel() >= 2)
            SVLogStream::Log(BuildTrace(text, frames.data(), count));
        Record* record = CurrentRecord();
        if (!record) {
            auto made = std::make_unique<Record>();
            if (pthread_setspecific(RecordKey(), made.get()) != 0)
                throw std::runtime_error("the thread slot cannot be set");
            // Given up only after the slot has accepted the pointer; on failure the unique_ptr
            // still frees the record.
            record = made.release();
        }
        // The text goes first because its copy may throw; the frames and count then still match
        // the earlier text.
        record->text = text;
        record->frames = frames;
        record->count = count;
    } catch (...) {
        // Logging may fail as well, and an exception leaving this noexcept function would end the
        // program.
        try {
            SVLogStream::Log("Failed to capture stack trace.");
        } catch (...) {
            // Nothing more can be done.
        }
    }
}

int GetFirstChanceFrames(void** frames, int capacity) noexcept {
    try {
        const Record* record = CurrentRecord();
        if (!record || !frames || capacity <= 0)
            return 0;
        // The innermost frames win: of 40 kept frames, a capacity of 16 gets the first 16.
        const int copied = record->count < capacity ? record->count : capacity;
        for (int i = 0; i < copied; ++i)
            frames[i] = record->frames[static_cast<std::size_t>(i)];
        return copied;
    } catch (...) {
        return 0;
    }
}

void FlushFirstChanceTrace() noexcept {
    try {
        std::unique_ptr<Record> record(CurrentRecord());
        if (!record)
            return;
        // The slot is emptied before logging, because the unique_ptr now owns the record and the
        // thread's end would free it a second time. A throw during the logging then starts a new
        // record instead of changing this one.
        pthread_setspecific(RecordKey(), nullptr);
        SVLogStream::Log(BuildTrace(record->text, record->frames.data(), record->count));
    } catch (...) {
        // Flushing is best effort.
    }
}
