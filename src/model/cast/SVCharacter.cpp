#include "model/cast/SVCharacter.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <utility>

namespace {

SVCharacter::VoiceMap MakeVoiceMap()
{
    SVCharacter::VoiceMap voices;
    voices.max_load_factor(1.0F);
    return voices;
}

} // namespace

SVCharacter::SVCharacter() : mVoices(MakeVoiceMap()) {}

SVCharacter::SVCharacter(std::string name) : SVNameObject(std::move(name)), mVoices(MakeVoiceMap()) {}

SVCharacter::SVCharacter(const SVNameObject& name) : SVNameObject(name.GetName()), mVoices(MakeVoiceMap()) {}

SVCharacter::~SVCharacter() = default;

void SVCharacter::Read(SVIStream& stream)
{
    // Both strings are read into a copy first: a record cut short raises "Corrupted file" and
    // leaves the character as it was. The stream answers a string missing at the end of the data
    // without complaint, so each one's presence is checked here: a record always holds both.
    SVNameObject read(mName);
    if (stream.GetBytesLeft() <= 0)
        sv::ThrowCorruptedFile();
    read.Read(stream);
    std::string actor = mActor;
    if (stream.GetBytesLeft() <= 0)
        sv::ThrowCorruptedFile();
    stream.ReadString(actor);
    mName = read.GetName();
    mActor = std::move(actor);
}

void SVCharacter::Write(SVOStream& stream) const
{
    SVNameObject::Write(stream);
    stream.WriteString(mActor);
}

void SVCharacter::AddVoice(const std::string& service, const std::string& voice)
{
    mVoices.emplace(service, voice);
}

std::string SVCharacter::GetVoice() const
{
    const auto it = mVoices.find(mService);
    return it == mVoices.end() ? std::string() : it->second;
}

bool SVCharacter::operator==(const SVCharacter& other) const
{
    return mActor == other.mActor && mService == other.mService && GetName() == other.GetName() &&
           mVoices == other.mVoices;
}
