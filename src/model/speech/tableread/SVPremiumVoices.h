#pragma once

#include "core/files/SVPathUtilities.h"
#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/net/SVIORequestDictionary.h"
#include "model/speech/tableread/SVPremiumActor.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SVJson;


// The premium voices of the outside speech service, reached only through the project's
// gateway ("https://<host>/stg/TextToSpeech"): the voice list with its indexes, a cached sample
// of each voice in the data folder's "Samples/<service>", and the audio of one line as an MP3
// file. Nothing leaves the machine until the writer has chosen premium voices
// ("tableRead.voices.level" is "premium") and a gateway host is set ("tableRead.voices.gateway");
// the service's name is a setting too ("tableRead.voices.service"). No key is held here: the
// gateway holds it. Requests carry a random per-install id, never the writer's name.
//
// The first GetInstance starts the voice list loading on a thread of its own and returns at once: until it
// has loaded there are no voices. A failure to load is shown through the main-thread queue.
class SVPremiumVoices : public SVAbstractSingleton<SVPremiumVoices> {
public:
    static constexpr char kLevelKey[] = "tableRead.voices.level";
    static constexpr char kGatewayKey[] = "tableRead.voices.gateway";
    static constexpr char kServiceKey[] = "tableRead.voices.service";
    // Hosts besides the gateway's that samples may come from, separated by commas.
    static constexpr char kSampleHostsKey[] = "tableRead.voices.sampleHosts";
    static constexpr char kIdentityKey[] = "tableRead.voices.identity";
    static constexpr char kGatewayPath[] = "/stg/TextToSpeech";
    static constexpr char kPoolName[] = "example.scrivora.voice";
    static constexpr char kAlertTitle[] = "Premium Voices - Table Read";
    static constexpr std::size_t kMaxAnswerBytes = 20u * 1024u * 1024u;
    static constexpr std::size_t kMaxSampleBytes = 5u * 1024u * 1024u;

    using ActorCallback = std::function<bool(const std::shared_ptr<SVPremiumActor>&)>;
    using LabelFilter = std::pair<std::string, std::string>;

    SVPremiumVoices();
    ~SVPremiumVoices() override;

    static std::unique_ptr<SVPremiumVoices> CreateInstance();

    // Whether the writer chose premium voices.
    static bool IsPremiumLevel();
    // The gateway's address; "" while no host is set.
    static std::string GetGatewayURL();
    // Whether premium requests may be sent at all: premium chosen and a gateway set.
    static bool IsEnabled() { return IsPremiumLevel() && !GetGatewayURL().empty(); }

    // Whether the voice list has finished loading (with voices or without).
    bool IsLoaded() const { return mLoaded.load(); }
    // Blocks until the list has loaded. Never on the main thread.
    void WaitUntilLoaded() const;

    std::shared_ptr<SVPremiumActor> FindActorByName(const std::string& name) const;
    std::vector<std::shared_ptr<SVPremiumActor>> GetActors() const;
    std::map<std::string, std::vector<std::string>> GetLabelValues() const;
    // The audio of the line spoken by the voice, in a new file (0600) of this run's private
    // folder (0700, removed at exit) that is deleted with the pointer; null on any failure. A
    // worker's call.
    static sv::fs::TemporaryFileSpec RequestAudio(const std::string& line, const SVPremiumActor& actor);
    std::string GetActorDescription(const SVPremiumActor& actor) const;
    void ForEachActor(const std::string& search, const std::vector<LabelFilter>& filters,
                      const ActorCallback& callback) const;
    std::shared_ptr<SVPremiumActor> GetSampleActor(const std::string& defaultActorName) const;

    // The voices of a voice-list answer's body, in order (skipping entries without a text
    // "voice_id" that matches [A-Za-z0-9_-]{1,64} or without a text "name").
    static std::vector<std::shared_ptr<SVPremiumActor>> ParseVoiceList(const std::string& body, const std::string& service);
    // The bytes of an audio answer's body ("body"."data", an array of integers 0 to 255); false
    // when the answer is anything else.
    static bool ParseAudio(const std::string& body, std::string& bytes);
    // "_" as " ", then each word capitalised.
    static std::string NormalizeLabelKey(const std::string& key);
    // Whether bytes begin as an MP3 file does (an ID3 tag or an MPEG frame sync).
    static bool LooksLikeMp3(const std::string& bytes);

private:
    void Load();
    void Install(std::vector<std::shared_ptr<SVPremiumActor>> actors);
    void AttachSamples(const std::string& service);
    // "userId" (this installation's random id) and "sessionId" (this run's).
    static std::string IdentityJSON();
    // The answer is a failure: a transfer failure (alerted), a status outside 2xx, an empty or
    // unparsable body, an "errorType", a "statusCode" other than 200.
    static bool HasError(const sv::IORequest::Response& response, bool alert);

    mutable std::mutex mMutex;
    std::vector<std::shared_ptr<SVPremiumActor>> mActors;
    std::map<std::string, std::weak_ptr<SVPremiumActor>> mByName;
    std::map<std::string, std::weak_ptr<SVPremiumActor>> mByVoiceID;
    std::map<std::string, std::vector<std::string>> mLabelValues;
    std::atomic<bool> mLoaded{false};
    mutable std::condition_variable mLoadedSignal;
    std::thread mLoader;
};
