#pragma once

#include "platform/speech/SCSpeechVoices.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// Voice descriptions once asked for, kept for the life of the cache: a voice found once is not
// looked up again; a voice that was not found is asked for again next time.
class SCVoiceDescriptionCache {
public:
    using Lookup = std::function<int(const SCVoiceSpec&, SCVoiceDescription&)>;

    explicit SCVoiceDescriptionCache(Lookup lookup);

    // The description of the voice; the lookup's status when it fails (and nothing kept).
    int Get(const SCVoiceSpec& voice, SCVoiceDescription& description);

private:
    Lookup mLookup;
    std::mutex mMutex;
    std::vector<std::pair<SCVoiceSpec, SCVoiceDescription>> mEntries;
};

namespace sv::platform {
// The process-wide cache over the system's voices (GetVoiceDescription); never trimmed.
int GetCachedVoiceDescription(const SCVoiceSpec& voice, SCVoiceDescription& description);
} // namespace sv::platform
