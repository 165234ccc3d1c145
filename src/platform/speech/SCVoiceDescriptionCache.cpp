/*
 * Answers voice descriptions from a list that grows with each successful lookup, so a voice asked
 * for before costs no further lookup and no wait for the library lock.
 */
#include "platform/speech/SCVoiceDescriptionCache.h"

SCVoiceDescriptionCache::SCVoiceDescriptionCache(Lookup lookup) : mLookup(std::move(lookup)) {}

int SCVoiceDescriptionCache::Get(const SCVoiceSpec& voice, SCVoiceDescription& description) {
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& [spec, known] : mEntries)
        if (spec == voice) {
            description = known;
            return 0;
        }
    SCVoiceDescription found;
    const int status = mLookup ? mLookup(voice, found) : sv::platform::kVoiceNotFound;
    // A failure is not remembered: the next call looks again, and the caller's description stays
    // as it was.
    if (status != 0)
        return status;
    mEntries.emplace_back(voice, found);
    description = std::move(found);
    return 0;
}

namespace sv::platform {

int GetCachedVoiceDescription(const SCVoiceSpec& voice, SCVoiceDescription& description) {
    static SCVoiceDescriptionCache cache(&GetVoiceDescription);
    return cache.Get(voice, description);
}

} // namespace sv::platform
