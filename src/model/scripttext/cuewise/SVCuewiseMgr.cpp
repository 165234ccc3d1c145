/*
 * Keeps the Cuewise name lists in step with the script, by adding names that are not there yet and
 * by carrying a find and replace into them. The character route rewrites the characters first and
 * goes on to the five other lists only if a name really changed, while ReplaceInLists rewrites
 * those five unconditionally. Both edit the text's own lists in place through one shared helper.
 */
#include "model/scripttext/cuewise/SVCuewiseMgr.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVWordReplacement.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseCase.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

// Entries keep their number and order; names that become equal are not merged.
void ReplaceInEntries(std::vector<SVNameObject>& entries, const std::string& find, const std::string& replace) {
    for (SVNameObject& entry : entries) {
        std::string name = entry.GetName();
        sv::ReplaceWordIgnoringCase(name, find, replace, false, true, true);
        entry.SetName(std::move(name));
    }
}

} // namespace

bool SVCuewiseMgr::AddIfAbsent(const std::string& name, SVBaseListAdapter<SVNameObject>& list) {
    if (name.empty())
        return false;
    const int count = list.GetCount();
    // A linear scan: with "Anna" in the list, "ANNA" is refused. Otherwise a list of 3 gets the
    // new entry at index 3, its end.
    for (int i = 0; i < count; ++i) {
        if (sv::EqualsIgnoreCase(list.GetAt(i)->GetName(), name))
            return false;
    }
    list.Insert(count, SVNameObject(name));
    return true;
}

void SVCuewiseMgr::ReplaceInCharacterList(const std::string& find, const std::string& replace, SVSPText& text,
                                          std::vector<SVCharacter>& characters) {
    if (find.empty())
        return;
    bool renamed = false;
    for (SVCharacter& character : characters) {
        const std::string name = character.GetName();
        if (!sv::cuewise::ContainsIgnoringCase(name, find))
            continue;
        std::string changed = name;
        sv::ReplaceWordIgnoringCase(changed, find, replace, false, true, true);
        // Containing the text does not guarantee a replacement, so the names are compared; this
        // test is case-sensitive, and a change of case alone counts as a rename.
        if (changed != name) {
            character.SetName(std::move(changed));
            renamed = true;
        }
    }
    if (!renamed)
        return;
    // Once for the whole rename, however many characters it touched.
    SVCuewiseLists& lists = text.GetCuewiseLists();
    // A second pass could alter text just inserted: replacing "ANN" by "ANN LEE" twice can give
    // "ANN LEE LEE". ReplaceInLists covers the same lists, so it should not also run for the same
    // rename.
    for (SVCuewiseListIndex index : {SVCuewiseListIndex::kExtensions, SVCuewiseListIndex::kSceneIntros,
                                     SVCuewiseListIndex::kLocations, SVCuewiseListIndex::kTransitions,
                                     SVCuewiseListIndex::kTimesOfDay})
        ReplaceInEntries(lists.Names(index), find, replace);
    // Names equal but for case keep their relative order. Sorting moves characters within the
    // vector, so indexes and references taken earlier may now mean another character.
    std::stable_sort(characters.begin(), characters.end(), [](const SVCharacter& a, const SVCharacter& b) {
        return sv::CompareIgnoreCase(a.GetName(), b.GetName()) < 0;
    });
}

void SVCuewiseMgr::ReplaceInLists(const std::string& find, const std::string& replace, SVSPText& text) {
    SVCuewiseLists& lists = text.GetCuewiseLists();
    for (SVCuewiseListIndex index : {SVCuewiseListIndex::kSceneIntros, SVCuewiseListIndex::kLocations,
                                     SVCuewiseListIndex::kTransitions, SVCuewiseListIndex::kTimesOfDay,
                                     SVCuewiseListIndex::kExtensions})
        ReplaceInEntries(lists.Names(index), find, replace);
}
