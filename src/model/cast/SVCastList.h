#pragma once

#include "model/cast/SVCastMember.h"

#include <list>
#include <string>
#include <vector>

// The ordered cast list of a scene or of a whole script, passed around by value. Names added
// through it are upper-cased and kept unique without regard to case; after an add or a rename the
// list sorts itself by the sort option of the script that owns it, which the caller passes.
class SVCastList {
public:
    // The script's cast-list sort options. The list sorts for the first two only; a custom order
    // is applied by the caller with SortByOrder.
    enum SortOption { kAlphabetical = 0, kSpeakingFirst = 1, kCustomOrder = 2 };

    using const_iterator = std::list<SVCastMember>::const_iterator;

    SVCastList() = default;
    // One member per name, in order, with the name as given, an empty display text and the flag.
    SVCastList(const std::vector<std::string>& names, bool speaking);

    int Size() const { return static_cast<int>(mCastMembers.size()); }
    bool IsEmpty() const { return mCastMembers.empty(); }
    // The member at the index, which must be below Size.
    const SVCastMember& At(int index) const;
    const_iterator begin() const { return mCastMembers.begin(); }
    const_iterator end() const { return mCastMembers.end(); }

    // Whether a member's name equals the name ignoring case.
    bool Contains(const std::string& name) const;
    // Appends the upper-cased name unless a member has it (ignoring case), which then stays as it
    // is; sorts by the option in both cases.
    void AddName(const std::string& name, const SVAttributedString& displayText, bool speaking, int sortOption);
    // Gives every member named exactly so the display text; without one, adds the name as a
    // non-speaking member.
    void SetDisplayText(const std::string& name, const SVAttributedString& displayText, int sortOption);
    // Replaces every member named exactly as the member by one with the new name. When the new
    // name is already there (ignoring case), its non-speaking members take over the member's flag
    // instead. The member may be one of this list's own.
    void RenameMember(const SVCastMember& member, const std::string& newName, int sortOption);
    // Removes the first non-speaking member whose name equals the name ignoring case.
    void RemoveNonSpeaking(const std::string& name);
    // Appends a copy of the member as it is, in no particular order and without the checks of
    // AddName (the builders of a scene's list keep names unique themselves).
    void Append(const SVCastMember& member) { mCastMembers.push_back(member); }
    // The first member named exactly so, or null.
    SVCastMember* FindExact(const std::string& name);
    const SVCastMember* FindExact(const std::string& name) const;
    // Moves the member at from to just before the member now at to (to the end when to is at or
    // past the count); nothing for a negative index or a from at or past the count.
    void Move(int from, int to);
    // 0 alphabetical (byte order), 1 speaking members first in their order and the others
    // alphabetical; other options leave the list as it is. Stable.
    void Sort(int option);
    // Orders the members by the position of their names in the list of names (exact); names not
    // in it go last, keeping their order.
    void SortByOrder(const std::vector<std::string>& names);
    void Clear() { mCastMembers.clear(); }

    bool operator==(const SVCastList& other) const { return mCastMembers == other.mCastMembers; }
    bool operator!=(const SVCastList& other) const { return !(*this == other); }

private:
    std::list<SVCastMember> mCastMembers;
};
