#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "model/cast/SVCharacter.h"

#include <set>
#include <string>

// The table read's settings of one script document: the names of the elements that are not read
// aloud (upper case, compared byte for byte) and the narrator, a character without a name whose
// actor, voices and service say how non-dialogue text is read. Stream form: a set object holding
// every muted name as an unchecked member, then the narrator as one nested object.
class SVVoicePrefs : public SVStreamObject {
public:
    SVVoicePrefs() = default;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    SVCharacter GetNarrator() const { return mNarrator; }
    SVCharacter& GetNarratorForChange() { return mNarrator; }
    // Takes the narrator's stream versions, name, actor, voices and service.
    void SetNarrator(const SVCharacter& narrator);
    std::set<std::string> GetMutedElements() const { return mMuted; }
    void SetMutedElements(const std::set<std::string>& muted) { mMuted = muted; }

    bool operator==(const SVVoicePrefs& other) const { return mNarrator == other.mNarrator && mMuted == other.mMuted; }
    bool operator!=(const SVVoicePrefs& other) const { return !(*this == other); }

private:
    std::set<std::string> mMuted;
    SVCharacter mNarrator;
};
