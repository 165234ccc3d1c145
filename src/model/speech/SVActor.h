#pragma once

#include "core/streams/objects/SVNameObject.h"
#include "model/speech/SVVoiceSpec.h"

#include <string>
#include <vector>

// A named voice of the table read: the actor's name (unique in a document, compared byte for
// byte) and the voice it speaks with. Stream form: the name as the name object writes it, then
// the voice as one nested object.
class SVActor : public SVNameObject {
public:
    SVActor() = default;
    explicit SVActor(std::string name) : SVNameObject(std::move(name)) {}
    SVActor(std::string name, const SVVoiceSpec& voice) : SVNameObject(std::move(name)), mVoice(voice) {}
    SVActor(const SVActor&) = default;
    SVActor& operator=(const SVActor&) = default;
    SVActor(SVActor&& other);
    SVActor& operator=(SVActor&& other);
    ~SVActor() override = default;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    SVVoiceSpec GetVoiceSpec() const { return mVoice; }
    void SetVoiceSpec(const SVVoiceSpec& voice) { mVoice = voice; }

    // Names byte for byte and voices by the voice's equality.
    bool operator==(const SVActor& other) const { return GetName() == other.GetName() && mVoice == other.mVoice; }
    bool operator!=(const SVActor& other) const { return !(*this == other); }

    // The ten actors a new script starts with, each on the installed voice that best fits its
    // row; none when speech is not available.
    static std::vector<SVActor> GetDefaultActors();
    // The identifier of the installed system voice named exactly so, else of the voice of the
    // wanted gender (1 male, 2 female) whose age is nearest the wanted years (the earlier on a
    // tie; a voice without an age counts as an adult), else of the first voice; "" when no
    // voice is installed or speech is not installed at all.
    static std::string FindSystemVoice(const std::string& preferredName, int gender, int age);

private:
    SVVoiceSpec mVoice;
};
