#pragma once

#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"

#include <ostream>
#include <vector>

// What the voices dialog edits of a script text: its actors, its table-read settings and its
// characters, taken at one moment so that a later moment can be compared with it.
struct VoicesSnapshot {
    std::vector<SVActor> actors;
    SVVoicePrefs prefs;
    std::vector<SVCharacter> characters;

    static VoicesSnapshot Of(SVSPText& text)
    {
        return {text.GetTextData().GetActors(), text.GetTextData().GetVoicePrefs(),
                text.GetCuewiseLists().GetCharacters()};
    }
    bool operator==(const VoicesSnapshot& other) const
    {
        return actors == other.actors && prefs == other.prefs && characters == other.characters;
    }
};

// The names that tell two snapshots apart: each actor, each character with its actor, the narrator's actor.
inline std::ostream& operator<<(std::ostream& out, const VoicesSnapshot& snapshot)
{
    for (const SVActor& actor : snapshot.actors)
        out << "[" << actor.GetName() << "]";
    for (const SVCharacter& character : snapshot.characters)
        out << " " << character.GetName() << "=" << character.GetActor();
    return out << " narrator=" << snapshot.prefs.GetNarrator().GetActor();
}
