/*
 * Tallies the characters of a script: a walk over its paragraphs feeds cues and silent cast
 * members to Count, which finds or adds the entry and credits it with the current scene. Entries
 * live in a list that keeps their addresses stable, while an order vector and two name maps point
 * into it, so adding or dropping an entry has to update all of them. Each slot also stores its own
 * index in the order, which CountDialogue and OrderItems rely on.
 */
#include "model/cuewise/SVCharacterDataMgr.h"

#include "core/strings/SVCase.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <map>

namespace {

constexpr int kParagraphsPerStep = 100;

bool IsASCII(const std::string& text) {
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// The key under which names equal ignoring case (by full case folding) meet. ASCII folds to its
// lower case in every locale.
std::string Folded(const std::string& name) {
    std::string key;
    if (IsASCII(name)) {
        key = name;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; });
        return key;
    }
    icu::UnicodeString::fromUTF8(name).foldCase().toUTF8String(key);
    return key;
}

// The lists' upper-casing (sv::ToUpper). ASCII without "i" upper-cases the same in every
// locale, byte by byte, which spares the conversions for the names typed in capitals.
std::string Upper(std::string name) {
    if (IsASCII(name) && name.find('i') == std::string::npos) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte; });
        return name;
    }
    sv::ToUpper(name);
    return name;
}

// The cue name of a paragraph's text: before its first "(", trimmed, upper-cased.
std::string CueName(const std::string& paragraph) { return Upper(sv::CueNameOf(paragraph, true)); }

// A paragraph's text without its end mark (the walk hands whole paragraphs, which is cheaper
// than clipping each).
std::string ParagraphText(const SVGalleyText& text, const SVGenericRange<int>& range) {
    std::string paragraph = text.GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
    while (!paragraph.empty() && (paragraph.back() == '\r' || paragraph.back() == '\n'))
        paragraph.pop_back();
    return paragraph;
}

bool ByName(const SVCharacterDataMgr::Entry& a, const SVCharacterDataMgr::Entry& b) { return a.name < b.name; }

// The name breaks ties, so two entries with 3 dialogues each stand in byte order of their names.
bool ByDialoguesThenName(const SVCharacterDataMgr::Entry& a, const SVCharacterDataMgr::Entry& b) {
    if (a.dialogues != b.dialogues)
        return a.dialogues > b.dialogues;
    return a.name < b.name;
}

} // namespace

// Answers a copy, so a tally keeps the preferences it was made with even when the manager's change
// later.
SVCuewisePreferences SVCharacterDataMgr::PreferencesInUse() {
    if (SVCuewiseMgr* manager = SVCuewiseMgr::GetInstance().get())
        return *manager;
    return SVCuewisePreferences();
}

SVCharacterDataMgr::SVCharacterDataMgr(const std::shared_ptr<SVSPText>& text)
    : SVCharacterDataMgr(text, PreferencesInUse()) {}

SVCharacterDataMgr::SVCharacterDataMgr(const std::shared_ptr<SVSPText>& text, const SVCuewisePreferences& preferences)
    : mText(text), mPreferences(preferences) {
    Scan();
    // The sort by dialogues wins when both settings ask for an order. With neither, the entries
    // stay as Add appended them.
    if (mPreferences.sortCharactersByDialogues)
        Sort();
    else if (mPreferences.listSortOrder == SVCuewisePreferences::kSortByName)
        SortBy(ByName);
}

SVCharacterDataMgr::~SVCharacterDataMgr() = default;

void SVCharacterDataMgr::Clear() {
    mStore.clear();
    mOrder.clear();
    mByFolded.clear();
    mByUpper.clear();
    mCurrentScene = -1;
    mSortedByDialogues = false;
}

void SVCharacterDataMgr::Scan() {
    const std::shared_ptr<SVSPText> text = mText.lock();
    if (!text)
        return;
    const int size = text->GetTextSize();
    int position = 0;
    // The body runs once even for an empty text, so the tally is cleared in that case too.
    do {
        if (position == 0)
            Clear();
        position = ScanStep(*text, position);
    } while (position < size);
}

// Carries the current scene over from the step before, so a cue at the start of one step is
// credited to a heading read in an earlier one. Steps therefore have to be taken in order, each
// from the position the last one answered. New entries are appended unsorted; the caller picks a
// sort at the end.
int SVCharacterDataMgr::GatherStep(int position) {
    const std::shared_ptr<SVSPText> text = mText.lock();
    if (!text)
        return position;
    if (position <= 0)
        Clear();
    return ScanStep(*text, std::max(position, 0));
}

void SVCharacterDataMgr::SortByName() { SortBy(ByName); }

// Walks from the start position and counts the text's own paragraphs against the limit; paragraphs
// inside columns do not use it up. With 250 paragraphs, the first step answers the start of the
// 101st, the second that of the 201st, and the third the text's size.
int SVCharacterDataMgr::ScanStep(SVSPText& text, int start) {
    int paragraphs = 0;
    int next = text.GetTextSize();
    // The column text whose first paragraph was counted last.
    const SVGalleyText* column = nullptr;
    text.VisitNestedElementParagraphs(
        SV::kForward, SVGenericRange<int>(start, text.GetTextSize()),
        [&](const std::vector<SVGenericRange<int>>& path, SVGalleyText& in, SVElement::ClassType type,
            const SVElement&) {
            if (path.size() > 1) {
                // A dual dialogue's column: its first paragraph names a speaker.
                if (&in != column) {
                    column = &in;
                    Count(CueName(ParagraphText(in, path.back())), true);
                }
                return kVisitorContinue;
            }
            const SVGenericRange<int>& paragraph = path.front();
            // Tested before the paragraph is counted, so the 101st is left whole to the next step
            // and no cue is tallied twice.
            if (paragraphs == kParagraphsPerStep) {
                next = paragraph.start;
                return kVisitorStop;
            }
            ++paragraphs;
            // Each of the text's own paragraphs ends the run of a column, so the next column met
            // is read as a new one.
            column = nullptr;
            if (type == SVElement::kCharacter) {
                Count(CueName(ParagraphText(text, paragraph)), true);
            } else if (type == SVElement::kSceneHeading) {
                // Set before the cast is read, so that its silent members are marked present in
                // this scene and not in the previous one.
                mCurrentScene = paragraph.start;
                const SVCastList cast = SVScene(&text, paragraph.start).GetCastList();
                // The speaking members are counted at their cues.
                for (const SVCastMember& member : cast) {
                    if (!member.IsSpeaking())
                        Count(member.GetName(), false);
                }
            }
            return kVisitorContinue;
        },
        false);
    return next;
}

// Expects a name the tally lacks: emplace would leave an existing key pointing at the old slot
// while the order gained a second one. The new slot goes last, so its rank is the size of the
// order before the push.
SVCharacterDataMgr::Slot* SVCharacterDataMgr::Add(const std::string& name) {
    Slot& slot = mStore.emplace_back();
    slot.entry.name = Upper(name);
    slot.rank = mOrder.size();
    mOrder.push_back(&slot);
    mByFolded.emplace(Folded(name), &slot);
    mByUpper.emplace(slot.entry.name, &slot);
    return &slot;
}

// Dialogues count every cue, while the scene sets take a scene once: two cues in the scene at 40
// give 2 dialogues and speaking scenes {40}. Before the first heading the current scene is -1, and
// a cue adds a dialogue but no scene.
SVCharacterDataMgr::Slot* SVCharacterDataMgr::Count(const std::string& name, bool dialogue) {
    if (name.empty())
        return nullptr;
    const auto found = mByFolded.find(Folded(name));
    Slot* slot = found != mByFolded.end() ? found->second : Add(name);
    if (mCurrentScene >= 0) {
        slot->entry.presentScenes.insert(mCurrentScene);
        if (dialogue)
            slot->entry.speakingScenes.insert(mCurrentScene);
    }
    if (dialogue)
        ++slot->entry.dialogues;
    return slot;
}

const SVCharacterDataMgr::Entry* SVCharacterDataMgr::Find(const std::string& name) const {
    const auto found = mByFolded.find(Folded(name));
    return found != mByFolded.end() ? &found->second->entry : nullptr;
}

// Restores the rule that mOrder[i]->rank equals i, which has to hold again after any reordering or
// removal.
void SVCharacterDataMgr::Rank() {
    for (std::size_t i = 0; i < mOrder.size(); ++i)
        mOrder[i]->rank = i;
}

void SVCharacterDataMgr::SortBy(bool (*less)(const Entry&, const Entry&)) {
    std::stable_sort(mOrder.begin(), mOrder.end(), [less](const Slot* a, const Slot* b) { return less(a->entry, b->entry); });
    Rank();
    // Cleared for every order; Sort sets it again after this call, and setting it earlier would be
    // lost.
    mSortedByDialogues = false;
}

// Names are unique ignoring case, so dialogues then name is a total order: one stable sort
// gives what sorting by name and then stably by dialogues gives.
void SVCharacterDataMgr::Sort() {
    SortBy(ByDialoguesThenName);
    mSortedByDialogues = true;
}

void SVCharacterDataMgr::CountDialogue(const std::string& name) {
    if (mText.expired())
        return;
    const std::size_t count = mOrder.size();
    Slot* slot = Count(name, true);
    // The short move below needs a known entry in an order that was already sorted by dialogues.
    // An empty name, a newly added entry or another order takes the full sort.
    if (!slot || !mSortedByDialogues || mOrder.size() != count) {
        Sort();
        return;
    }
    // One more dialogue only moves the entry up, past those it now goes before: the order that
    // sorting again gives.
    std::size_t rank = slot->rank;
    // With A 5, B 3 and C 3, one more for C makes it 4: B shifts from rank 1 to 2, A stops the
    // loop, and C lands at rank 1. The entry's pointer is written back after the loop, once its
    // final place is known.
    while (rank > 0 && ByDialoguesThenName(slot->entry, mOrder[rank - 1]->entry)) {
        mOrder[rank] = mOrder[rank - 1];
        mOrder[rank]->rank = rank;
        --rank;
    }
    mOrder[rank] = slot;
    slot->rank = rank;
}

void SVCharacterDataMgr::Synchronize() {
    const std::shared_ptr<SVSPText> text = mText.lock();
    if (!text)
        return;
    std::set<std::string> names;
    for (const SVCharacter& character : text->GetCuewiseLists().GetCharacters())
        names.insert(Upper(character.GetName()));
    for (const std::string& name : names) {
        if (!mByUpper.count(name))
            Count(name, false);
    }
    for (auto slot = mStore.begin(); slot != mStore.end();) {
        if (names.count(slot->entry.name)) {
            ++slot;
            continue;
        }
        // The maps and the order let go of the slot before the list frees it; otherwise they would
        // hold a dangling pointer. The ranks after the gap are stale until the Sort below
        // renumbers them.
        mByFolded.erase(Folded(slot->entry.name));
        mByUpper.erase(slot->entry.name);
        mOrder.erase(std::find(mOrder.begin(), mOrder.end(), &*slot));
        slot = mStore.erase(slot);
    }
    Sort();
}

void SVCharacterDataMgr::OrderItems(std::vector<SVCuewiseListItem>& items) {
    if (mText.expired())
        return;
    // The entries by upper-cased name, in byte order; the first of equal names is kept.
    std::map<std::string, const SVCuewiseListItem*> byName;
    // The map points into items, which therefore must stay unchanged until the new list is moved
    // in at the end.
    for (const SVCuewiseListItem& item : items)
        byName.emplace(Upper(item.GetName()), &item);

    std::vector<std::pair<std::size_t, std::string>> known;
    std::vector<std::pair<std::string, SVCuewiseListItem>> others;
    for (const auto& [upper, item] : byName) {
        const auto found = mByUpper.find(upper);
        if (found != mByUpper.end())
            known.emplace_back(found->second->rank, upper);
        else
            others.emplace_back(upper, *item);
    }
    std::sort(known.begin(), known.end());

    std::vector<SVCuewiseListItem> ordered;
    ordered.reserve(byName.size());
    for (const auto& [rank, upper] : known) {
        SVCuewiseListItem item = *byName[upper];
        // The rank is still a valid index here, because the unknown names are added to the tally
        // after this loop, and appending would not shift the known ones either.
        item.SetName(mOrder[rank]->entry.name);
        ordered.push_back(std::move(item));
    }
    for (auto& [upper, item] : others) {
        Count(upper, false);
        item.SetName(upper);
        ordered.push_back(std::move(item));
    }
    // The result list is already filled, so this settles the tally's own order, in which the added
    // names may now stand elsewhere.
    if (!others.empty())
        Sort();
    items = std::move(ordered);
}

namespace {

// These four comparisons look at the number of scenes alone. Entries with equal numbers keep the
// order they had before, so running SortByName first puts ties in name order.
bool PresentMost(const SVCharacterDataMgr::Entry& a, const SVCharacterDataMgr::Entry& b) {
    return a.presentScenes.size() > b.presentScenes.size();
}
bool PresentFewest(const SVCharacterDataMgr::Entry& a, const SVCharacterDataMgr::Entry& b) {
    return a.presentScenes.size() < b.presentScenes.size();
}
bool SpeakingMost(const SVCharacterDataMgr::Entry& a, const SVCharacterDataMgr::Entry& b) {
    return a.speakingScenes.size() > b.speakingScenes.size();
}
bool SpeakingFewest(const SVCharacterDataMgr::Entry& a, const SVCharacterDataMgr::Entry& b) {
    return a.speakingScenes.size() < b.speakingScenes.size();
}

} // namespace

void SVCharacterDataMgr::SortByPresentScenesMostFirst() { SortBy(PresentMost); }
void SVCharacterDataMgr::SortByPresentScenesFewestFirst() { SortBy(PresentFewest); }
void SVCharacterDataMgr::SortBySpeakingScenesMostFirst() { SortBy(SpeakingMost); }
void SVCharacterDataMgr::SortBySpeakingScenesFewestFirst() { SortBy(SpeakingFewest); }
