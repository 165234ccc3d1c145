#include "core/services/SVUUID.h"

#include "core/strings/SVTextUtilities.h"

#include <boost/uuid/random_generator.hpp>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// One generator per thread: the generator is not safe to share between threads.
boost::uuids::uuid RandomBytes() {
    thread_local boost::uuids::random_generator generator;
    return generator();
}

struct UUIDLog {
    std::mutex mutex;
    std::vector<SVUUID> values;
    std::atomic<bool> on{false};
};

UUIDLog& TheLog() {
    static UUIDLog log;
    return log;
}

constexpr char kDigits[] = "0123456789abcdef";

bool HyphenAfter(std::size_t byteIndex) { return byteIndex == 3 || byteIndex == 5 || byteIndex == 7 || byteIndex == 9; }

} // namespace

SVUUID::SVUUID() : boost::uuids::uuid(RandomBytes()) { Log(*this); }

SVUUID::SVUUID(NilTag) : boost::uuids::uuid() { std::fill(begin(), end(), 0); }

SVUUID::SVUUID(const boost::uuids::uuid& bytes) : boost::uuids::uuid(bytes) {}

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
    std::fill(id.begin(), id.end(), static_cast<std::uint8_t>(value * 16 + value));
    return id;
}

void SVUUID::ToStringInto(std::string& out) const {
    out.clear();
    out.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t b = data[i];
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
        if (HyphenAfter(i))
            out.push_back('-');
    }
}

std::string SVUUID::ToString() const {
    std::string out;
    ToStringInto(out);
    return out;
}

bool SVUUID::FromString(const std::string& text, SVUUID& target, bool logIt) {
    if (text.size() < 36)
        return false;
    boost::uuids::uuid bytes{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = sv::HexDigitValue(text[pos]);
        const int low = sv::HexDigitValue(text[pos + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.data[i] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
        if (HyphenAfter(i)) {
            if (text[pos] != '-')
                return false;
            ++pos;
        }
    }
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
    if (index < 0 || static_cast<std::size_t>(index) >= log.values.size())
        return Nil();
    return log.values[static_cast<std::size_t>(index)];
}

std::size_t SVUUIDHash::operator()(const SVUUID& id) const noexcept {
    std::uint64_t hash = 0;
    for (std::uint8_t b : id)
        hash ^= (hash << 6) + (hash >> 2) + b + 0x9e3779b9ULL;
    return static_cast<std::size_t>(hash);
}
