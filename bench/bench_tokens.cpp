// A delegate token is built, asked and destroyed for every typed character. Outside a
// collaboration session, with three arguments, one token must cost at most 1 µs and at most one
// allocation per argument ("allocs/token" reports the measured count).
#include "core/services/tokens/SVObjectDelegateToken.h"
#include "core/services/tokens/SVTokenCommandDelegate.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long> gAllocations{0};

class Publisher;
class BaseDelegate : public SVTokenCommandDelegate<Publisher> {};

class Publisher {
public:
    explicit Publisher(BaseDelegate* delegate) : mDelegate(delegate) {}
    BaseDelegate* GetCommandDelegate() const { return mDelegate; }

private:
    BaseDelegate* mDelegate;
};

// The token of a typed character: the text, the range it replaces, and whether it was typed.
void TypedCharacter(benchmark::State& state, BaseDelegate* delegate) {
    Publisher publisher(delegate);
    const SVGenericRange<int> range(120, 120);
    std::string typed = "e";
    long tokens = 0;
    const long before = gAllocations.load();
    for (auto _ : state) {
        SVObjectDelegateToken<Publisher, std::string, const SVGenericRange<int>&, bool> token(&publisher, "CharTyped",
                                                                                             true, typed, range, true);
        benchmark::DoNotOptimize(token.TryAcquire());
        benchmark::ClobberMemory();
        ++tokens;
    }
    state.counters["allocs/token"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(tokens));
}

void BM_TokenWithoutDelegate(benchmark::State& state) { TypedCharacter(state, nullptr); }
void BM_TokenWithBaseDelegate(benchmark::State& state) {
    BaseDelegate delegate;
    TypedCharacter(state, &delegate);
}

BENCHMARK(BM_TokenWithoutDelegate);
BENCHMARK(BM_TokenWithBaseDelegate);

} // namespace

// Counting replacements of the global allocation functions. g++ warns that free() does not match
// operator new once it sees both inlined here; for these replacements it does.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
