#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

// One usage event as it waits to be sent: field name to text (numbers as decimal text).
using SVAnalyticsEvent = std::unordered_map<std::string, std::string>;

// A queued event, its batch mark (set when it went into an upload batch) and the identity by
// which an answered upload removes exactly the events it carried.
struct SVAnalyticsQueueEntry {
    SVAnalyticsEvent event;
    bool batched = false;
    std::uint64_t identity = 0;
};

using SVAnalyticsQueue = std::list<SVAnalyticsQueueEntry>;

namespace sv::analytics {

inline constexpr char kNow[] = "Now";
inline constexpr char kCategory[] = "Category";
inline constexpr char kName[] = "Name";
inline constexpr char kUser[] = "User";
inline constexpr char kHardware[] = "Hardware";
inline constexpr char kProperties[] = "Properties";
inline constexpr char kTraits[] = "Traits";
inline constexpr char kSessionId[] = "SessionId";
inline constexpr char kVersion[] = "SVVersion";
// Kept in memory only: the key by which a later message changes the event's properties.
inline constexpr char kEventId[] = "eventId";

// The stored fields, in the column order of the events table.
inline constexpr std::array<const char*, 9> kColumns{kNow,    kCategory, kName,      kUser,   kHardware,
                                                      kProperties, kTraits, kSessionId, kVersion};

// Whether the name is one of the nine stored fields.
bool IsColumnName(const std::string& name);

// The value of a field; empty when the event lacks it.
const std::string& FieldOf(const SVAnalyticsEvent& event, const char* field);

} // namespace sv::analytics
