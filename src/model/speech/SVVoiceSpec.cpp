#include "model/speech/SVVoiceSpec.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVVoiceSpec::Read(SVIStream& stream)
{
    // Into temporaries: a record cut short changes nothing.
    std::string winVoice;
    std::string macVoice;
    int speed = 0;
    int pitch = 0;
    int gender = 0;
    int age = 0;
    stream.ReadString(winVoice);
    stream.ReadString(macVoice);
    stream.ReadInt(speed).ReadInt(pitch).ReadInt(gender).ReadInt(age);
    mWinVoice = std::move(winVoice);
    mMacVoice = std::move(macVoice);
    mSpeed = speed;
    mPitch = pitch;
    mGender = gender;
    mAge = age;
}

void SVVoiceSpec::Write(SVOStream& stream) const
{
    stream.WriteString(mWinVoice);
    stream.WriteString(mMacVoice);
    stream.WriteInt(mSpeed).WriteInt(mPitch).WriteInt(mGender).WriteInt(mAge);
}

bool SVVoiceSpec::operator==(const SVVoiceSpec& other) const
{
    return mMacVoice == other.mMacVoice && mSpeed == other.mSpeed && mPitch == other.mPitch &&
           mGender == other.mGender && mAge == other.mAge;
}
