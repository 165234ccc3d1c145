/*
 * Reads the analytics addresses and key from the environment or the preferences, and keeps the
 * random identity in the preferences. EnsureAnalyticsIdentity has to store a secret before
 * HashIdentifier gives anything but an empty text. No function here holds a copy of a setting;
 * each call asks for it again.
 */
#include "model/analytics/SVAnalyticsSettings.h"

#include "core/services/prefs/SVPreferences.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string Setting(const char* variable, const char* key) {
    // A variable that is set but empty counts as unset, so the preference still applies.
    if (const char* value = std::getenv(variable); value && *value)
        return value;
    std::string value;
    SVPreferences().GetString(key, value);
    return value;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string RandomHex(std::size_t bytes) {
    std::array<unsigned char, 32> buffer{};
    // Throws rather than returning digits of the zeroed buffer, which holds at most 32 bytes.
    if (bytes > buffer.size() || RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("No random bytes for the analytics identity");
    return Hex(buffer.data(), bytes);
}

// The id in the form of a random (version 4) UUID.
std::string RandomId() {
    std::string hex = RandomHex(16);
    hex[12] = '4';
    // This digit must be 8, 9, a or b. The character code picks it: 'a' is 97, 97 % 4 is 1, so it
    // becomes '9'.
    hex[16] = "89ab"[static_cast<unsigned char>(hex[16]) % 4];
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
           hex.substr(20);
}

std::string Stored(const char* key) {
    std::string value;
    SVPreferences().GetString(key, value);
    return value;
}

} // namespace

std::string sv::analytics::GetEndpoint() { return Setting(kEndpointVariable, kEndpointKey); }

std::string sv::analytics::GetApiKey() { return Setting(kApiKeyVariable, kApiKeyKey); }

std::string sv::analytics::GetCollectorBase() { return Setting(kCollectorVariable, kCollectorKey); }

bool sv::analytics::IsValidApiKey(const std::string& key) {
    if (key.size() != 32)
        return false;
    for (const char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::string sv::analytics::GetAnalyticsId() { return Stored(kAnalyticsIdKey); }

void sv::analytics::EnsureAnalyticsIdentity() {
    SVPreferences preferences;
    if (Stored(kAnalyticsIdKey).empty())
        preferences.SetString(kAnalyticsIdKey, RandomId());
    // 32 bytes make 64 digits, so a secret of another length is replaced; hashes made under the
    // old one then no longer match. The id is tested separately and kept.
    if (Stored(kInstallSecretKey).size() != 64)
        preferences.SetString(kInstallSecretKey, RandomHex(32));
}

void sv::analytics::DeleteAnalyticsIdentity() {
    SVPreferences preferences;
    preferences.Remove(kAnalyticsIdKey);
    preferences.Remove(kInstallSecretKey);
}

std::string sv::analytics::HashIdentifier(const std::string& text) {
    const std::string secret = Stored(kInstallSecretKey);
    if (secret.empty() || text.empty())
        return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The HMAC key is the stored hexadecimal text itself, not the bytes it spells; decoding it
    // first would change every hash.
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &length))
        return {};
    return Hex(digest.data(), length);
}
