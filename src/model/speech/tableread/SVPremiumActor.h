#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

// One premium voice of the outside speech service: its display name, the service's voice id,
// its labels (keys normalised: "_" as " ", each word capitalised; the first value of a key
// wins), its description and the service it comes from. The sample path is set by a download
// worker while others read it, so it is kept under a lock.
class SVPremiumActor {
public:
    SVPremiumActor() { mLabels.max_load_factor(1.0f); }
    explicit SVPremiumActor(std::string voiceID) : SVPremiumActor() { mVoiceID = std::move(voiceID); }

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& GetVoiceID() const { return mVoiceID; }
    const std::string& GetDescription() const { return mDescription; }
    void SetDescription(std::string description) { mDescription = std::move(description); }
    const std::string& GetService() const { return mService; }
    void SetService(std::string service) { mService = std::move(service); }
    const std::unordered_map<std::string, std::string>& GetLabels() const { return mLabels; }
    // Keeps the first value of a key.
    void AddLabel(const std::string& key, const std::string& value) { mLabels.emplace(key, value); }
    // The label's value; "" without one.
    std::string GetLabel(const std::string& key) const;

    std::string GetSamplePath() const;
    void SetSamplePath(std::string path);

private:
    std::string mName;
    std::string mVoiceID;
    std::unordered_map<std::string, std::string> mLabels;
    std::string mDescription;
    std::string mService;
    mutable std::mutex mSampleMutex;
    std::string mSamplePath;
};
