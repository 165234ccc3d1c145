#pragma once

#include <set>
#include <string>
#include <vector>

class SVActor;
class SVElementList;
class SVVoicePrefs;

// The part of the voices dialog that knows no window: the script's element list, the script
// text's actors and its table-read settings (none of them owned), and the per-element flags of
// the settings' muted set (an element whose flag is set is not read aloud).
class SVSpeechEditNarratorPanel {
public:
    SVSpeechEditNarratorPanel(SVElementList& elements, std::vector<SVActor>& actors, SVVoicePrefs& prefs)
        : mElements(&elements), mActors(&actors), mPrefs(&prefs) {}
    SVSpeechEditNarratorPanel(const SVSpeechEditNarratorPanel&) = delete;
    SVSpeechEditNarratorPanel& operator=(const SVSpeechEditNarratorPanel&) = delete;
    virtual ~SVSpeechEditNarratorPanel() = default;

    // Gives the flag to the element at the index of the element list.
    virtual void AddElementFlag(int index, bool flag) = 0;
    virtual bool GetElementFlag(int index) const = 0;

    // The upper-cased names of the elements whose flag is set.
    std::set<std::string> GetFlaggedElementNames() const;
    // Stores those names as the settings' muted set, in place of the old one.
    void Apply();

protected:
    SVElementList& GetElements() const { return *mElements; }
    std::vector<SVActor>& GetActorList() const { return *mActors; }
    SVVoicePrefs& GetPrefs() const { return *mPrefs; }

private:
    SVElementList* mElements;
    std::vector<SVActor>* mActors;
    SVVoicePrefs* mPrefs;
};
