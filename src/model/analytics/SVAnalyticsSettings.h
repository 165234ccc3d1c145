#pragma once

#include <string>

// Where usage data may go and under which identity. The addresses and the key are the
// packager's settings: the environment (SCRIVORA_ANALYTICS_URL, SCRIVORA_ANALYTICS_KEY,
// SCRIVORA_TELEMETRY_URL) when set, else the preferences of the same meaning; there is no
// built-in value, and none means nothing is sent. They are never logged.
//
// The identity is the writer's analytics id: a random value made when the writer agrees, kept in
// the preferences and deleted when consent is withdrawn. It stands for the device in every event
// and for the user in the telemetry; nothing of the machine or the writer goes into it. Document
// identities leave the machine only as an HMAC-SHA256 under an install secret made with the id
// and deleted with it.
namespace sv::analytics {

inline constexpr char kEndpointKey[] = "Analytics Endpoint";
inline constexpr char kApiKeyKey[] = "Analytics API Key";
inline constexpr char kCollectorKey[] = "Telemetry Collector";
inline constexpr char kEndpointVariable[] = "SCRIVORA_ANALYTICS_URL";
inline constexpr char kApiKeyVariable[] = "SCRIVORA_ANALYTICS_KEY";
inline constexpr char kCollectorVariable[] = "SCRIVORA_TELEMETRY_URL";
inline constexpr char kAnalyticsIdKey[] = "Analytics ID";
inline constexpr char kInstallSecretKey[] = "Analytics Secret";

// The product-analytics address (ending in "/2/httpapi"), its key and the telemetry collector's
// base address (ending in "/").
std::string GetEndpoint();
std::string GetApiKey();
std::string GetCollectorBase();
// 32 lower-case hexadecimal characters.
bool IsValidApiKey(const std::string& key);

// The analytics id; empty when there is none.
std::string GetAnalyticsId();
// Makes and stores the id and the secret unless they exist.
void EnsureAnalyticsIdentity();
// Deletes the id and the secret.
void DeleteAnalyticsIdentity();
// Lower-case hexadecimal HMAC-SHA256 of the text under the install secret; empty without a
// secret or for an empty text.
std::string HashIdentifier(const std::string& text);

} // namespace sv::analytics
