/*
 * Collects the upper-cased names of the flagged elements, and on Apply hands that set to the
 * table-read settings.
 */
#include "model/speech/tableread/SVSpeechEditNarratorPanel.h"

#include "core/strings/SVCase.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/speech/SVVoicePrefs.h"

std::set<std::string> SVSpeechEditNarratorPanel::GetFlaggedElementNames() const
{
    std::set<std::string> names;
    for (int index = 0; index < mElements->GetCount(); ++index) {
        const SVElement* element = mElements->GetElement(index);
        if (!element || !GetElementFlag(index))
            continue;
        // The player's ShouldSpeak upper-cases the name it looks up, so names differing only in
        // case share one entry.
        std::string name = element->GetName();
        sv::ToUpper(name);
        names.insert(std::move(name));
    }
    return names;
}

void SVSpeechEditNarratorPanel::Apply() { mPrefs->SetMutedElements(GetFlaggedElementNames()); }
