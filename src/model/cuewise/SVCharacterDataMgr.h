#pragma once

#include "model/cuewise/base/SVCuewisePreferences.h"

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class SVCuewiseListItem;
class SVSPText;

// The character dialogue tally of one script text: every character with its number of
// dialogues and the scenes (heading positions) where it speaks and where it is present, read
// from the whole text when the tally is made. It orders the Characters list window by number of
// dialogues and feeds the cast report. It holds its text weakly: once the text is gone its
// operations change nothing and it answers with the entries it has.
class SVCharacterDataMgr {
public:
    struct Entry {
        std::string name; // upper-cased when made
        std::int32_t dialogues = 0;
        std::set<std::int32_t> speakingScenes;
        std::set<std::int32_t> presentScenes;
    };

    // Reads the text in steps of 100 paragraphs, then orders itself by the preferences (the
    // Cuewise manager's fields): by dialogues when that sort is on, else by name when the list
    // sort order sorts by name, else in order of first appearance.
    SVCharacterDataMgr(const std::shared_ptr<SVSPText>& text, const SVCuewisePreferences& preferences);
    // The same with the preferences of the installed Cuewise manager (the defaults without one).
    explicit SVCharacterDataMgr(const std::shared_ptr<SVSPText>& text);
    SVCharacterDataMgr(const SVCharacterDataMgr&) = delete;
    SVCharacterDataMgr& operator=(const SVCharacterDataMgr&) = delete;
    ~SVCharacterDataMgr();

    // By name (byte order), then stably by dialogues, most first.
    void Sort();
    // One dialogue for the name in the current scene, then Sort.
    void CountDialogue(const std::string& name);
    // Adds the names of the text's Characters list the tally lacks (without a dialogue), drops
    // the entries no longer in it, then Sort; names are matched upper-cased.
    void Synchronize();
    // Puts the entries of the Characters list window in tally order: the names the tally knows
    // first, in its order and its upper-case spelling, then the others (added to the tally
    // without a dialogue) in byte order of their upper-cased names. Entries whose upper-cased
    // names are equal are shown once.
    void OrderItems(std::vector<SVCuewiseListItem>& items);

    // One step of a tally made again in steps: from the position (0 empties the tally first)
    // reads up to 100 paragraphs and answers where the next step starts, the text's size at its
    // end. Once the text is gone nothing changes and the position is answered as it came.
    int GatherStep(int position);
    // By name in byte order (the names are upper-cased), stable.
    void SortByName();
    // The cast report's orders (stable).
    void SortByPresentScenesMostFirst();
    void SortByPresentScenesFewestFirst();
    void SortBySpeakingScenesMostFirst();
    void SortBySpeakingScenesFewestFirst();

    int GetCount() const { return static_cast<int>(mOrder.size()); }
    const Entry& GetEntry(int index) const { return mOrder.at(static_cast<std::size_t>(index))->entry; }
    // The entry of the name ignoring case; null when there is none.
    const Entry* Find(const std::string& name) const;
    std::int32_t GetCurrentScene() const { return mCurrentScene; }

    // The preferences of the installed Cuewise manager, or the defaults without one.
    static SVCuewisePreferences PreferencesInUse();

private:
    struct Slot {
        Entry entry;
        std::size_t rank = 0; // the position in the order
    };
    void Scan();
    // Reads up to 100 paragraphs from the position; answers where the next step starts (the
    // text's size at the end).
    int ScanStep(SVSPText& text, int start);
    void Clear();
    // Counts the name (nothing when it is empty): with a dialogue or present only.
    Slot* Count(const std::string& name, bool dialogue);
    Slot* Add(const std::string& name);
    void SortBy(bool (*less)(const Entry&, const Entry&));
    void Rank();

    std::weak_ptr<SVSPText> mText;
    SVCuewisePreferences mPreferences;
    // Stable storage, the order, and the entries by folded and by upper-cased name.
    std::list<Slot> mStore;
    std::vector<Slot*> mOrder;
    std::unordered_map<std::string, Slot*> mByFolded;
    std::unordered_map<std::string, Slot*> mByUpper;
    std::int32_t mCurrentScene = -1;
    // Whether the order is the one Sort gives.
    bool mSortedByDialogues = false;
};
