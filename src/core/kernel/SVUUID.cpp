/*
 * Makes, parses, prints, logs and hashes 16-byte identifiers. A new value takes its bytes from a
 * pool owned by the calling thread, then gets its version and variant bits; the default
 * constructor also offers it to the process-wide log, which records it only while logging is on.
 * Parsing works on a local copy and touches the target only on success. Nil serves as the answer
 * for unparsable text and for a log index out of range.
 */
#include "core/kernel/SVUUID.h"

#include "core/kernel/SVHexDigit.h"

#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

// Random bytes come from the kernel's generator, fetched a block at a time per thread: one system
// call per 256 identifiers instead of one each. A forked child starts a new generation so that it
// never hands out the bytes its parent buffered.
std::atomic<std::uint64_t> gForkGeneration{0};

// Runs in the child after a fork. It only moves the counter on; the pool notices the difference at
// its next Take.
void NoteFork() { gForkGeneration.fetch_add(1, std::memory_order_relaxed); }

// A buffer of 4096 bytes used from front to back, 16 at a time for identifiers. It has no lock,
// because each thread has its own. mNext starts at the end, so the first Take fills the buffer.
class RandomPool {
public:
    RandomPool() {
        static std::once_flag registered;
        // Registered once per process, however many threads make a pool; the handler serves them
        // all through the shared counter.
        std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, NoteFork); });
    }

    // The count must not exceed the buffer's 4096 bytes: a refill makes no more room than that.
    void Take(std::uint8_t* out, std::size_t count) {
        const std::uint64_t generation = gForkGeneration.load(std::memory_order_relaxed);
        if (mNext + count > sizeof(mBytes) || generation != mGeneration) {
            // The generation is stored only after the refill succeeds. If Refill throws in a
            // forked child, the old generation stays and the next Take tries again instead of
            // handing out inherited bytes.
            Refill();
            mGeneration = generation;
        }
        std::memcpy(out, mBytes + mNext, count);
        // Bytes handed out are not kept.
        std::memset(mBytes + mNext, 0, count);
        mNext += count;
    }

private:
    void Refill() {
        std::size_t filled = 0;
        while (filled < sizeof(mBytes)) {
            // The call may deliver fewer bytes than asked for or be interrupted by a signal, so
            // the loop goes on from what has arrived.
            const ssize_t got = ::getrandom(mBytes + filled, sizeof(mBytes) - filled, 0);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                throw std::system_error(errno, std::generic_category(), "getrandom");
            }
            filled += static_cast<std::size_t>(got);
        }
        mNext = 0;
    }

    std::uint8_t mBytes[4096] = {};
    std::size_t mNext = sizeof(mBytes);
    std::uint64_t mGeneration = 0;
};

// A version 4 (random) identifier.
boost::uuids::uuid RandomBytes() {
    thread_local RandomPool pool;
    boost::uuids::uuid bytes;
    pool.Take(bytes.data, sizeof(bytes.data));
    // The upper half of byte 6 becomes the version, 4: 0xab turns into 0x4b. The top two bits of
    // byte 8 become the variant, binary 10: 0xff turns into 0xbf. The other 122 bits stay random.
    bytes.data[6] = static_cast<std::uint8_t>((bytes.data[6] & 0x0f) | 0x40);
    bytes.data[8] = static_cast<std::uint8_t>((bytes.data[8] & 0x3f) | 0x80);
    return bytes;
}

// The mutex guards values; the flag is atomic so that making an identifier while logging is off
// takes no lock.
struct UUIDLog {
    std::mutex mutex;
    std::vector<SVUUID> values;
    std::atomic<bool> on{false};
};

// Built on first use, so that identifiers made during static initialisation find a ready log.
UUIDLog& TheLog() {
    static UUIDLog log;
    return log;
}

constexpr char kDigits[] = "0123456789abcdef";

// Bytes 3, 5, 7 and 9 end the first four groups, which puts the hyphens at characters 8, 13, 18
// and 23, where FromString expects them.
bool HyphenAfter(std::size_t byteIndex) { return byteIndex == 3 || byteIndex == 5 || byteIndex == 7 || byteIndex == 9; }

} // namespace

SVUUID::SVUUID() : boost::uuids::uuid(RandomBytes()) { Log(*this); }

SVUUID::SVUUID(NilTag) : boost::uuids::uuid() { std::fill(begin(), end(), 0); }

SVUUID::SVUUID(const boost::uuids::uuid& bytes) : boost::uuids::uuid(bytes) {}

// Starts as nil and stays so if parsing fails, since FromString leaves its target alone then.
// Parsed values are not logged here.
SVUUID::SVUUID(const std::string& text) : SVUUID(NilTag{}) {
    if (!text.empty())
        FromString(text, *this, false);
}

SVUUID SVUUID::Nil() { return SVUUID(NilTag{}); }

SVUUID SVUUID::Generate() { return SVUUID(RandomBytes()); }

SVUUID SVUUID::Repeated(char digit) {
    const int value = sv::HexDigitValue(digit);
    SVUUID id(NilTag{});
    if (value < 0)
        return id;
    // Both halves of each byte get the digit: 'a' has value 10, and 10 * 16 + 10 is 170, or 0xaa.
    std::fill(id.begin(), id.end(), static_cast<std::uint8_t>(value * 16 + value));
    return id;
}

void SVUUID::ToStringInto(std::string& out) const {
    // Made in place and copied once: a character at a time costs a check of the room each.
    char text[36];
    std::size_t at = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t b = data[i];
        text[at++] = kDigits[b >> 4];
        text[at++] = kDigits[b & 0x0f];
        if (HyphenAfter(i))
            text[at++] = '-';
    }
    out.assign(text, at);
}

std::string SVUUID::ToString() const {
    std::string out;
    ToStringInto(out);
    return out;
}

bool SVUUID::FromString(std::string_view text, SVUUID& target, bool logIt) {
    // Must precede the fixed-position reads below, which reach up to character 35.
    if (text.size() < 36)
        return false;
    const char* digits = text.data();
    if (digits[8] != '-' || digits[13] != '-' || digits[18] != '-' || digits[23] != '-')
        return false;
    // Every digit is looked up before any is judged: a character that is no digit makes the
    // union of the values negative.
    static constexpr std::uint8_t kDigitAt[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    boost::uuids::uuid bytes{};
    int all = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = sv::kHexDigitValues[static_cast<unsigned char>(digits[kDigitAt[i]])];
        const int low = sv::kHexDigitValues[static_cast<unsigned char>(digits[kDigitAt[i] + 1])];
        all |= high | low;
        bytes.data[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    if (all < 0)
        return false;
    // Only the base part is assigned, and only now that all 32 digits have passed.
    static_cast<boost::uuids::uuid&>(target) = bytes;
    if (logIt)
        Log(target);
    return true;
}

void SVUUID::Log(const SVUUID& value) {
    UUIDLog& log = TheLog();
    if (!log.on.load())
        return;
    std::lock_guard<std::mutex> lock(log.mutex);
    log.values.push_back(value);
}

void SVUUID::SetLogging(bool on, bool clear) {
    UUIDLog& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.on.store(on);
    if (clear)
        log.values.clear();
}

void SVUUID::ClearLog() {
    UUIDLog& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.values.clear();
}

bool SVUUID::IsLogging() { return TheLog().on.load(); }

int SVUUID::GetLogCount() {
    UUIDLog& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return static_cast<int>(log.values.size());
}

SVUUID SVUUID::FromLog(int index) {
    UUIDLog& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= log.values.size())
        return Nil();
    return log.values[static_cast<std::size_t>(index)];
}

// Each byte is mixed with the hash so far, so byte order matters. The added constant keeps leading
// zero bytes from leaving the hash at 0: a first byte of 1 gives 0x9e3779ba.
std::size_t SVUUIDHash::operator()(const SVUUID& id) const noexcept {
    std::uint64_t hash = 0;
    for (std::uint8_t b : id)
        hash ^= (hash << 6) + (hash >> 2) + b + 0x9e3779b9ULL;
    return static_cast<std::size_t>(hash);
}
