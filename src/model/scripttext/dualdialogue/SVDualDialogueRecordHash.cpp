#include "model/scripttext/dualdialogue/SVDualDialogueRecordHash.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SV_RECORD_HASH_WIDE 1
#else
#define SV_RECORD_HASH_WIDE 0
#endif

namespace {

constexpr int kHashLanes = 4;
constexpr std::int64_t kHashStripe = 32;
// The stripes between two scrambles of the lanes; stripe n of them mixes its lanes with the
// secret words from n on, so that stripes that trade places give another sum.
constexpr int kStripesPerScramble = 16;

// Where each use of the secret starts: the stripes take words 0 to 18, then come the scramble's,
// the last (zero-padded) stripe's, the lanes' starting values and the final mixing's.
constexpr int kScrambleWords = kStripesPerScramble - 1 + kHashLanes;
constexpr int kLastStripeWords = kScrambleWords + kHashLanes;
constexpr int kStartWords = kLastStripeWords + kHashLanes;
constexpr int kFinalWords = kStartWords + kHashLanes;
constexpr int kSecretWords = kFinalWords + 6;

// The lanes' scramble multiplies by an odd 32-bit constant, so that a 256-bit step can do it.
constexpr std::uint64_t kScramblePrime = 0x9E3779B1u;

// Words that look random, made once at compile time from a fixed seed.
struct HashSecret {
    std::uint64_t words[kSecretWords];
    constexpr HashSecret() : words{}
    {
        std::uint64_t state = 0x6A09E667F3BCC908ull;
        for (std::uint64_t& word : words) {
            state += 0x9E3779B97F4A7C15ull;
            std::uint64_t mixed = state;
            mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
            mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
            word = mixed ^ (mixed >> 31);
        }
    }
};
constexpr HashSecret kHashSecret;

__extension__ using HashProduct = unsigned __int128;

// The two halves of the 128-bit product of two words, one folded into the other: every bit of
// either word reaches most bits of the result.
std::uint64_t HashFold(std::uint64_t a, std::uint64_t b)
{
    const HashProduct product = HashProduct(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t LoadWord(const unsigned char* at)
{
    std::uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// One stripe into the lanes, its words mixed with the secret from `secret` on: each lane takes
// the product of the two halves of its word so mixed, and the neighbouring word as it is, so
// that no word is lost where a half of it mixes to zero.
void PlainStripe(std::uint64_t (&lanes)[kHashLanes], const unsigned char* stripe, const std::uint64_t* secret)
{
    std::uint64_t words[kHashLanes];
    for (int j = 0; j < kHashLanes; ++j)
        words[j] = LoadWord(stripe + 8 * j);
    for (int j = 0; j < kHashLanes; ++j) {
        const std::uint64_t mixed = words[j] ^ secret[j];
        lanes[j] += (mixed & 0xFFFFFFFFu) * (mixed >> 32) + words[j ^ 1];
    }
}

void PlainScramble(std::uint64_t (&lanes)[kHashLanes])
{
    for (int j = 0; j < kHashLanes; ++j) {
        std::uint64_t lane = lanes[j];
        lane ^= lane >> 47;
        lane ^= kHashSecret.words[kScrambleWords + j];
        lanes[j] = lane * kScramblePrime;
    }
}

// The whole stripes of the bytes, the lanes scrambled after every kStripesPerScramble of them.
void PlainStripes(std::uint64_t (&lanes)[kHashLanes], const unsigned char* bytes, std::int64_t stripes)
{
    for (std::int64_t done = 0; done < stripes; done += kStripesPerScramble) {
        const std::int64_t count = stripes - done < kStripesPerScramble ? stripes - done : kStripesPerScramble;
        for (std::int64_t n = 0; n < count; ++n)
            PlainStripe(lanes, bytes + (done + n) * kHashStripe, kHashSecret.words + n);
        if (count == kStripesPerScramble)
            PlainScramble(lanes);
    }
}

#if SV_RECORD_HASH_WIDE

// PlainStripe with the four lanes in one 256-bit value.
__attribute__((target("avx2"))) inline __m256i WideStripe(__m256i sums, const unsigned char* stripe,
                                                          const std::uint64_t* secret)
{
    const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(stripe));
    const __m256i mixed = _mm256_xor_si256(words, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(secret)));
    const __m256i product = _mm256_mul_epu32(mixed, _mm256_srli_epi64(mixed, 32));
    // Each word beside its neighbour: the two 64-bit halves of each 128-bit half trade places.
    const __m256i neighbours = _mm256_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2));
    return _mm256_add_epi64(sums, _mm256_add_epi64(product, neighbours));
}

// PlainStripes with the four lanes in one 256-bit value: the same sums, products and scrambles.
__attribute__((target("avx2"))) void WideStripes(std::uint64_t (&lanes)[kHashLanes], const unsigned char* bytes,
                                                 std::int64_t stripes)
{
    __m256i sums = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
    const __m256i prime = _mm256_set1_epi64x(static_cast<long long>(kScramblePrime));
    const __m256i scrambleSecret =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kHashSecret.words + kScrambleWords));
    std::int64_t done = 0;
    for (; done + kStripesPerScramble <= stripes; done += kStripesPerScramble) {
        // Eight stripes a pass: all sixteen at once are summed as a tree that keeps more values than
        // there are registers.
#pragma GCC unroll 8
        for (int n = 0; n < kStripesPerScramble; ++n)
            sums = WideStripe(sums, bytes + (done + n) * kHashStripe, kHashSecret.words + n);
        __m256i lane = _mm256_xor_si256(sums, _mm256_srli_epi64(sums, 47));
        lane = _mm256_xor_si256(lane, scrambleSecret);
        // The 64-bit product with a 32-bit constant: the low half's product and the high half's
        // shifted up.
        const __m256i low = _mm256_mul_epu32(lane, prime);
        const __m256i high = _mm256_slli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(lane, 32), prime), 32);
        sums = _mm256_add_epi64(low, high);
    }
    for (std::int64_t n = 0; done + n < stripes; ++n)
        sums = WideStripe(sums, bytes + (done + n) * kHashStripe, kHashSecret.words + n);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), sums);
}

bool HasWideVectors()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

#endif

// The lanes started, the whole stripes taken by `stripes`, then the last bytes zero-padded into
// one more stripe of a secret of its own, and everything folded with the count and the version.
template <class Stripes>
std::uint64_t HashWith(const unsigned char* bytes, std::int64_t size, std::int64_t version, Stripes stripes)
{
    const std::uint64_t* secret = kHashSecret.words;
    std::uint64_t lanes[kHashLanes];
    for (int j = 0; j < kHashLanes; ++j)
        lanes[j] = secret[kStartWords + j];
    const std::int64_t whole = size > 0 ? size / kHashStripe : 0;
    stripes(lanes, bytes, whole);
    const std::int64_t rest = size > 0 ? size - whole * kHashStripe : 0;
    if (rest > 0) {
        unsigned char last[kHashStripe] = {};
        std::memcpy(last, bytes + whole * kHashStripe, static_cast<std::size_t>(rest));
        PlainStripe(lanes, last, secret + kLastStripeWords);
    }
    std::uint64_t hash = HashFold(lanes[0] ^ secret[kFinalWords], lanes[1] ^ secret[kFinalWords + 1]);
    hash = HashFold(hash ^ lanes[2] ^ secret[kFinalWords + 2], lanes[3] ^ secret[kFinalWords + 3]);
    hash = HashFold(hash ^ secret[kFinalWords + 4], static_cast<std::uint64_t>(size) ^ secret[kFinalWords + 5]);
    hash = HashFold(hash ^ secret[kFinalWords + 1], static_cast<std::uint64_t>(version) ^ secret[kFinalWords + 2]);
    return hash == 0 ? 1 : hash;
}

} // namespace

std::uint64_t SVDualDialogueRecordHash::Of(const unsigned char* bytes, std::int64_t size, std::int64_t version)
{
#if SV_RECORD_HASH_WIDE
    if (HasWideVectors())
        return HashWith(bytes, size, version, WideStripes);
#endif
    return Plain(bytes, size, version);
}

std::uint64_t SVDualDialogueRecordHash::Plain(const unsigned char* bytes, std::int64_t size, std::int64_t version)
{
    return HashWith(bytes, size, version, PlainStripes);
}
