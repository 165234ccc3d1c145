/*
 * Turns a fatal signal into a JSON crash report on disk and then lets the signal take its earlier
 * course. Install does what may allocate ahead of time: it opens the folder and a memory file,
 * stores the context and id, walks the stack once and sets OnFatalSignal for the listed signals.
 * When one arrives, OnFatalSignal calls WriteReport, which gathers frames and symbol lines and
 * sends the JSON through a fixed buffer to the file. These steps share the record from State:
 * Install and Remove change it under its lock, while the handler goes by two atomics.
 */
#include "core/services/logs/SVFatalSignalHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Same order as kSignals: one index picks the number, the name and the entry in
// HandlerState::previous, so a signal added to one list needs the same place in the other.
constexpr const char* kSignalNames[] = {"SIGSEGV", "SIGBUS", "SIGILL", "SIGFPE", "SIGABRT"};
constexpr int kSignalCount = static_cast<int>(sizeof(kSignals) / sizeof(kSignals[0]));
constexpr int kMaxFrames = 64;
constexpr std::size_t kAlternateStackSize = 128 * 1024;

// A signal handler reaches only what outlives every thread, so the handler's state is one
// process-wide record, set up by Install before the handler can run and left alone meanwhile.
struct HandlerState {
    std::mutex installLock; // Install and Remove; never taken by the handler
    std::atomic<bool> installed{false};
    // Set by the first thread that enters the handler and never cleared, so a process writes at
    // most one report.
    std::atomic_flag reporting = ATOMIC_FLAG_INIT;
    int folder = -1;  // the report folder
    int scratch = -1; // a memory file for the symbol lines
    std::string context; // replaced only while no handler is installed
    char idStem[25] = {};
    // The action each signal had before Install, by its index in kSignals.
    struct sigaction previous[kSignalCount] = {};
    // From here to output lies the working space of the thread that set reporting. It is not in
    // local arrays because symbols alone would take a quarter of the 128 KiB alternate stack.
    void* frames[kMaxFrames] = {};
    char symbols[32768] = {};
    char buffer[4096] = {};
    std::size_t used = 0;
    int output = -1;
    void* alternateStack = nullptr;
};

HandlerState& State() {
    // Never deleted, so the record still exists when a signal comes late in the exit. Install
    // calls this before it sets the handler, so the allocation does not happen inside a signal.
    static HandlerState* const state = new HandlerState();
    return *state;
}

// ---- async-signal-safe output --------------------------------------------------------------

void Flush(HandlerState& state) {
    std::size_t written = 0;
    while (written < state.used) {
        // write may take only part of the bytes, so the loop goes on from where the last call
        // stopped.
        const ssize_t count = ::write(state.output, state.buffer + written, state.used - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    // Reset after a failed write too, which drops those bytes: Put counts on an empty buffer after
    // Flush and would otherwise store past its end.
    state.used = 0;
}

void Put(HandlerState& state, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (state.used == sizeof(state.buffer))
            Flush(state);
        state.buffer[state.used++] = text[i];
    }
}

void Put(HandlerState& state, const char* text) { Put(state, text, std::strlen(text)); }

// Digits of the value in the base (10 or 16, lower case), with at least width digits.
std::size_t FormatNumber(char* out, std::uint64_t value, unsigned base, std::size_t width) {
    char digits[32];
    std::size_t count = 0;
    // Digits come lowest first and are turned round at the end. Value 10 in base 16 with width 2
    // gives "a", is padded to "a0" and leaves as "0a". The do loop gives 0 its one digit. No
    // closing null is written; callers use the returned length.
    do {
        digits[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    while (count < width)
        digits[count++] = '0';
    for (std::size_t i = 0; i < count; ++i)
        out[i] = digits[count - 1 - i];
    return count;
}

void PutNumber(HandlerState& state, std::uint64_t value, unsigned base, std::size_t width = 1) {
    char text[32];
    Put(state, text, FormatNumber(text, value, base, width));
}

void PutAddress(HandlerState& state, const void* address) {
    // Quoted, because JSON has no hexadecimal numbers.
    Put(state, "\"0x");
    PutNumber(state, reinterpret_cast<std::uintptr_t>(address), 16);
    Put(state, "\"");
}

// A JSON string of the bytes.
void PutEscaped(HandlerState& state, const char* text, std::size_t length) {
    Put(state, "\"");
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, because where char is signed a byte from 0x80 up would be negative and be
        // taken for a control character below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(c)};
            Put(state, escaped, 2);
        } else if (c < 0x20) {
            Put(state, "\\u00");
            PutNumber(state, c, 16, 2);
        } else {
            Put(state, reinterpret_cast<const char*>(&c), 1);
        }
    }
    Put(state, "\"");
}

// "<prefix><seconds>-<pid><suffix>" into out.
void MakeName(char* out, const char* prefix, std::uint64_t seconds, std::uint64_t pid, const char* suffix) {
    // The caller provides the room. The longest name here is 7 + 20 + 1 + 20 + 10 characters and
    // the null, 59 bytes of the 96 that WriteReport gives.
    std::size_t length = std::strlen(prefix);
    std::memcpy(out, prefix, length);
    length += FormatNumber(out + length, seconds, 10, 1);
    out[length++] = '-';
    length += FormatNumber(out + length, pid, 10, 1);
    const std::size_t suffixLength = std::strlen(suffix);
    std::memcpy(out + length, suffix, suffixLength);
    out[length + suffixLength] = '\0';
}

// The symbol lines of the frames (one a line, as backtrace_symbols_fd writes them).
std::size_t ReadSymbols(HandlerState& state, int frameCount) {
    // backtrace_symbols would allocate its result, so the text takes a detour through the memory
    // file. ftruncate leaves the file offset alone; without the lseek, the new lines would follow
    // a gap left by the lines Install wrote.
    if (state.scratch < 0 || ::ftruncate(state.scratch, 0) != 0 || ::lseek(state.scratch, 0, SEEK_SET) != 0)
        return 0;
    ::backtrace_symbols_fd(state.frames, frameCount, state.scratch);
    if (::lseek(state.scratch, 0, SEEK_SET) != 0)
        return 0;
    std::size_t total = 0;
    // Symbol text beyond the array is left unread; the frames it belongs to get a shortened symbol
    // or none.
    while (total < sizeof(state.symbols)) {
        const ssize_t count = ::read(state.scratch, state.symbols + total, sizeof(state.symbols) - total);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        total += static_cast<std::size_t>(count);
    }
    return total;
}

void WriteReport(HandlerState& state, int index, const siginfo_t* info) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto seconds = static_cast<std::uint64_t>(now.tv_sec < 0 ? 0 : now.tv_sec);
    const auto pid = static_cast<std::uint64_t>(::getpid());
    char partName[96];
    char finalName[96];
    MakeName(partName, ".crash-", seconds, pid, ".json.part");
    MakeName(finalName, "crash-", seconds, pid, ".json");

    // The path is relative to the open folder descriptor. O_EXCL makes an existing file of this
    // name fail the open, and no report is written then.
    state.output = ::openat(state.folder, partName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (state.output < 0)
        return;
    state.used = 0;

    // The innermost frames are those of the handler itself; the interrupted code follows them.
    const int frameCount = ::backtrace(state.frames, kMaxFrames);
    const std::size_t symbolBytes = frameCount > 0 ? ReadSymbols(state, frameCount) : 0;

    Put(state, "{\"event_id\":\"");
    Put(state, state.idStem);
    // Eight digits complete the 24 of idStem to 32: process id 4660 adds "00001234".
    PutNumber(state, pid & 0xffffffffu, 16, 8);
    Put(state, "\",\"timestamp\":");
    PutNumber(state, seconds, 10);
    Put(state, ",\"level\":\"fatal\",");
    // Copied as it stands, without escaping. The commas on both sides need it to hold at least one
    // complete JSON member.
    Put(state, state.context.data(), state.context.size());
    Put(state, ",\"exception\":{\"values\":[{\"type\":\"");
    Put(state, kSignalNames[index]);
    Put(state, "\",\"value\":\"Fatal signal ");
    PutNumber(state, static_cast<std::uint64_t>(kSignals[index]), 10);
    Put(state, "\",\"mechanism\":{\"type\":\"signalhandler\",\"handled\":false");
    // abort sends its signal without a fault, so si_addr holds no address for SIGABRT.
    if (info && kSignals[index] != SIGABRT) {
        Put(state, ",\"address\":");
        PutAddress(state, info->si_addr);
    }
    Put(state, "},\"stacktrace\":{\"frames\":[");
    std::size_t line = 0;
    for (int i = 0; i < frameCount; ++i) {
        if (i > 0)
            Put(state, ",");
        Put(state, "{\"instruction_addr\":");
        PutAddress(state, state.frames[i]);
        // Lines and frames advance together, one line to a frame. A last line without a line feed
        // takes all that is left and moves line past symbolBytes, so later frames carry their
        // address alone.
        if (line < symbolBytes) {
            const char* start = state.symbols + line;
            const void* end = std::memchr(start, '\n', symbolBytes - line);
            const std::size_t length =
                end ? static_cast<std::size_t>(static_cast<const char*>(end) - start) : symbolBytes - line;
            Put(state, ",\"symbol\":");
            PutEscaped(state, start, length);
            line += length + 1;
        }
        Put(state, "}");
    }
    Put(state, "]}}]}}\n");
    Flush(state);
    ::fsync(state.output);
    ::close(state.output);
    state.output = -1;
    ::renameat(state.folder, partName, state.folder, finalName);
}

void OnFatalSignal(int signal, siginfo_t* info, void* /*context*/) {
    const int savedError = errno;
    HandlerState& state = State();
    int index = 0;
    while (index < kSignalCount && kSignals[index] != signal)
        ++index;
    if (index == kSignalCount)
        return;
    if (state.reporting.test_and_set()) {
        // Another thread is writing its report; it ends the process.
        for (;;)
            ::pause();
    }
    // False once Remove has begun, since it closes the descriptors; the signal is then only passed
    // on.
    if (state.installed.load())
        WriteReport(state, index, info);
    ::sigaction(signal, &state.previous[index], nullptr);
    errno = savedError;
    // Delivered as soon as this handler returns (the signal is blocked meanwhile); a fault
    // happens again when the faulting instruction runs again.
    ::raise(signal);
}

void InstallAlternateStack(HandlerState& state) {
    // Mapped once and kept after Remove, as the thread may still have it registered. If mapping
    // fails, the handler is installed all the same and runs on the ordinary stack.
    if (!state.alternateStack) {
        void* memory = ::mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return;
        state.alternateStack = memory;
    }
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_sp)
        return; // the thread has one already
    stack_t stack{};
    stack.ss_sp = state.alternateStack;
    stack.ss_size = kAlternateStackSize;
    stack.ss_flags = 0;
    ::sigaltstack(&stack, nullptr);
}

void CloseDescriptors(HandlerState& state) {
    if (state.folder >= 0)
        ::close(state.folder);
    if (state.scratch >= 0)
        ::close(state.scratch);
    state.folder = -1;
    state.scratch = -1;
}

void RemoveLocked(HandlerState& state) {
    // Cleared before the descriptors are closed, so that a handler starting later does not use
    // them. A repeated call ends here.
    if (!state.installed.exchange(false))
        return;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        // Only signals that still lead to OnFatalSignal are given back; a handler that other code
        // has since put in its place stays.
        if (::sigaction(kSignals[i], nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) &&
            current.sa_sigaction == OnFatalSignal)
            ::sigaction(kSignals[i], &state.previous[i], nullptr);
    }
    CloseDescriptors(state);
}

} // namespace

bool SVFatalSignalHandler::Install(const std::string& folder, const std::string& context, const std::string& idStem) {
    HandlerState& state = State();
    std::lock_guard<std::mutex> lock(state.installLock);
    // Must come before the sigaction calls below: they would otherwise save OnFatalSignal itself
    // as the previous action, and the signal would be handed back to this handler.
    RemoveLocked(state);

    state.folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    state.scratch = ::memfd_create("scrivora-crash-symbols", MFD_CLOEXEC);
    if (state.folder < 0 || state.scratch < 0) {
        CloseDescriptors(state);
        return false;
    }
    state.context = context;
    std::size_t stem = 0;
    for (char c : idStem) {
        if (stem == 24)
            break;
        // Other characters are skipped, upper-case digits included, and zeros fill the rest:
        // "12ab-34" gives "12ab34" and 18 zeros.
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
            state.idStem[stem++] = c;
    }
    while (stem < 24)
        state.idStem[stem++] = '0';
    state.idStem[24] = '\0';

    // The first stack walk loads the unwinder, which allocates: do it now, not in the handler.
    void* warmUp[2];
    const int warmCount = ::backtrace(warmUp, 2);
    if (warmCount > 0 && ::ftruncate(state.scratch, 0) == 0)
        ::backtrace_symbols_fd(warmUp, warmCount, state.scratch);

    InstallAlternateStack(state);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_NODEFER is left out, so the signal stays blocked while its handler runs; OnFatalSignal
    // relies on this when it raises the signal again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &state.previous[i]);
    // Set last, when everything the report needs is in place. A signal that arrives earlier is
    // passed on without a report.
    state.installed = true;
    return true;
}

void SVFatalSignalHandler::Remove() {
    HandlerState& state = State();
    std::lock_guard<std::mutex> lock(state.installLock);
    RemoveLocked(state);
}

bool SVFatalSignalHandler::IsInstalled() { return State().installed.load(); }
