#include "model/scrap/SVScrapSourceIdentity.h"

#include "core/kernel/SVUUID.h"

#include <atomic>

namespace {

std::uint32_t ProcessPart()
{
    // Drawn from a random UUID; never all zeros or all ones, which stand for "none".
    static const std::uint32_t part = [] {
        const SVUUID id = SVUUID::Generate();
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | id.data[i];
        return value == 0 || value == 0xffffffffU ? 0x5ca1ab1eU : value;
    }();
    return part;
}

} // namespace

std::uint64_t SVScrapSourceIdentity::Next()
{
    static std::atomic<std::uint32_t> serial{0};
    std::uint32_t next = serial.fetch_add(1, std::memory_order_relaxed) + 1;
    if (next == 0)
        next = serial.fetch_add(1, std::memory_order_relaxed) + 1;
    return (std::uint64_t{ProcessPart()} << 32) | next;
}
