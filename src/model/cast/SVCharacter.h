#pragma once

#include "core/streams/objects/SVNameObject.h"

#include <string>
#include <unordered_map>

// A character of the script's cast as speech sees it: the character's name (the base's), the
// voice actor (the system voice) that reads it, the speech service in use for it and, per
// service, the voice chosen there. The binary form holds the name and the actor only; the
// document's cast node carries the service and the voices.
class SVCharacter : public SVNameObject {
public:
    using VoiceMap = std::unordered_map<std::string, std::string>;

    SVCharacter();
    explicit SVCharacter(std::string name);
    explicit SVCharacter(const SVNameObject& name);
    SVCharacter(const SVCharacter& other) = default;
    SVCharacter& operator=(const SVCharacter& other) = default;
    ~SVCharacter() override;

    // The name, then the actor as a length-prefixed string.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    const std::string& GetActor() const { return mActor; }
    void SetActor(std::string actor) { mActor = std::move(actor); }
    const std::string& GetService() const { return mService; }
    void SetService(std::string service) { mService = std::move(service); }
    VoiceMap& GetVoices() { return mVoices; }
    const VoiceMap& GetVoices() const { return mVoices; }
    // Keeps a voice the service already has.
    void AddVoice(const std::string& service, const std::string& voice);
    // The voice of the current service; empty when the map has none for it.
    std::string GetVoice() const;

    // Name, actor and service byte for byte, and the same voice for every service.
    bool operator==(const SVCharacter& other) const;
    bool operator!=(const SVCharacter& other) const { return !(*this == other); }

private:
    std::string mActor;
    VoiceMap mVoices;
    std::string mService;
};
