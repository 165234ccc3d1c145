/*
 * Streams the muted element names and the narrator, reading both into locals first so that a read
 * that throws replaces neither member.
 */
#include "model/speech/SVVoicePrefs.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVSet.h"

void SVVoicePrefs::Read(SVIStream& stream)
{
    SVSet set;
    stream.ReadObject(set);
    SVCharacter narrator;
    stream.ReadObject(narrator);
    std::set<std::string> muted;
    for (const SVSetMember& member : set) {
        // A checked member is passed over: a set with A checked and B unchecked mutes just B.
        if (!member.IsChecked())
            muted.insert(member.GetText());
    }
    mMuted = std::move(muted);
    mNarrator = std::move(narrator);
}

void SVVoicePrefs::Write(SVOStream& stream) const
{
    SVSet set;
    for (const std::string& name : mMuted)
        set.SetChecked(name, false);
    stream.WriteObject(set);
    stream.WriteObject(mNarrator);
}

void SVVoicePrefs::SetNarrator(const SVCharacter& narrator)
{
    mNarrator = narrator;
}
