#include "model/speech/SVActor.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <utility>

SVActor::SVActor(SVActor&& other) : SVNameObject(other), mVoice(other.mVoice)
{
    // A move leaves the source's texts empty.
    other.SetName(std::string());
    other.mVoice.SetWinVoice(std::string());
    other.mVoice.SetMacVoice(std::string());
}

SVActor& SVActor::operator=(SVActor&& other)
{
    if (this != &other) {
        SVNameObject::operator=(other);
        mVoice = other.mVoice;
        other.SetName(std::string());
        other.mVoice.SetWinVoice(std::string());
        other.mVoice.SetMacVoice(std::string());
    }
    return *this;
}

void SVActor::Read(SVIStream& stream)
{
    SVNameObject name;
    name.Read(stream);
    SVVoiceSpec voice;
    stream.ReadObject(voice);
    SetName(name.GetName());
    mVoice = voice;
}

void SVActor::Write(SVOStream& stream) const
{
    SVNameObject::Write(stream);
    stream.WriteObject(mVoice);
}
