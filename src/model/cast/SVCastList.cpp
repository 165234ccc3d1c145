/*
 * Holds the cast members in a linked list and reorders it in place, by a sort option, by an
 * outside list of names or by single moves. Contains, RemoveNonSpeaking and the check for the new
 * name in RenameMember ignore case, while FindExact, SetDisplayText and the removal in
 * RenameMember compare bytes. AddName and RenameMember end in Sort, so a new entry stays at the
 * end only under an option that Sort ignores.
 */
#include "model/cast/SVCastList.h"

#include "core/strings/SVCase.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <stdexcept>

SVCastList::SVCastList(const std::vector<std::string>& names, bool speaking)
{
    for (const std::string& name : names)
        mCastMembers.emplace_back(name, SVAttributedString(), speaking);
}

const SVCastMember& SVCastList::At(int index) const
{
    // std::next does no bounds check on a list, so the index is tested first. The walk takes index
    // steps, which makes iterating cheaper than calling At in a loop.
    if (index < 0 || index >= Size())
        throw std::out_of_range("Cast list index out of range.");
    return *std::next(mCastMembers.begin(), index);
}

bool SVCastList::Contains(const std::string& name) const
{
    return std::any_of(mCastMembers.begin(), mCastMembers.end(),
                       [&](const SVCastMember& member) { return sv::EqualsIgnoreCase(member.GetName(), name); });
}

void SVCastList::AddName(const std::string& name, const SVAttributedString& displayText, bool speaking,
                         int sortOption)
{
    std::string upper = name;
    sv::ToUpper(upper);
    if (!Contains(upper))
        mCastMembers.emplace_back(upper, displayText, speaking);
    Sort(sortOption);
}

void SVCastList::SetDisplayText(const std::string& name, const SVAttributedString& displayText, int sortOption)
{
    bool found = false;
    for (SVCastMember& member : mCastMembers) {
        if (member == name) {
            member.SetDisplayText(displayText);
            found = true;
        }
    }
    if (!found)
        AddName(name, displayText, false, sortOption);
}

void SVCastList::RenameMember(const SVCastMember& member, const std::string& newName, int sortOption)
{
    // The member may live in this list: take a copy before its entries are removed.
    const SVCastMember renamed = member;
    // Removing first lets a change of case alone work: with a single entry John renamed to JOHN,
    // nothing is left to count as present below, and JOHN is added afresh.
    mCastMembers.remove_if([&](const SVCastMember& m) { return m == renamed.GetName(); });
    bool present = false;
    for (SVCastMember& m : mCastMembers) {
        if (!sv::EqualsIgnoreCase(m.GetName(), newName))
            continue;
        present = true;
        // A speaking entry never turns silent here. When a speaking ROB is renamed to an existing
        // silent BOB, BOB becomes speaking and keeps its own display text.
        if (!m.IsSpeaking())
            m.SetSpeaking(renamed.IsSpeaking());
    }
    if (!present) {
        std::string upper = newName;
        sv::ToUpper(upper);
        mCastMembers.emplace_back(upper, renamed.GetDisplayText(), renamed.IsSpeaking());
    }
    Sort(sortOption);
}

SVCastMember* SVCastList::FindExact(const std::string& name)
{
    // Only the name is compared. The pointer leads into a list node, so it survives sorting, moves
    // and additions until that member is removed.
    const auto found = std::find(mCastMembers.begin(), mCastMembers.end(), name);
    return found == mCastMembers.end() ? nullptr : &*found;
}

const SVCastMember* SVCastList::FindExact(const std::string& name) const
{
    const auto found = std::find(mCastMembers.begin(), mCastMembers.end(), name);
    return found == mCastMembers.end() ? nullptr : &*found;
}

void SVCastList::RemoveNonSpeaking(const std::string& name)
{
    const auto it = std::find_if(mCastMembers.begin(), mCastMembers.end(), [&](const SVCastMember& m) {
        return !m.IsSpeaking() && sv::EqualsIgnoreCase(m.GetName(), name);
    });
    if (it != mCastMembers.end())
        mCastMembers.erase(it);
}

void SVCastList::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= Size())
        return;
    const auto moving = std::next(mCastMembers.begin(), from);
    const auto before = to >= Size() ? mCastMembers.end() : std::next(mCastMembers.begin(), to);
    // Splicing relinks the node without copying the member. In A B C D, moving 0 to 2 gives B A C
    // D, and moving 0 to 1 changes nothing.
    mCastMembers.splice(before, mCastMembers, moving);
}

void SVCastList::Sort(int option)
{
    if (option == kAlphabetical) {
        mCastMembers.sort([](const SVCastMember& a, const SVCastMember& b) { return a.GetName() < b.GetName(); });
    } else if (option == kSpeakingFirst) {
        // Speaking members keep their order (the sort is stable); the others follow by name.
        mCastMembers.sort([](const SVCastMember& a, const SVCastMember& b) {
            // Silent BOB, speaking ZED, silent AMY, speaking CAL become ZED, CAL, AMY, BOB.
            if (a.IsSpeaking() != b.IsSpeaking())
                return a.IsSpeaking();
            return !a.IsSpeaking() && a.GetName() < b.GetName();
        });
    }
}

void SVCastList::SortByOrder(const std::vector<std::string>& names)
{
    const auto rank = [&](const SVCastMember& member) {
        const auto it = std::find(names.begin(), names.end(), member.GetName());
        // Unlisted names tie at the largest rank, which the stable sort leaves in order: names B,
        // A turn members A, C, B, D into B, A, C, D. A name listed twice counts at its first
        // position.
        return it == names.end() ? LLONG_MAX : static_cast<long long>(it - names.begin());
    };
    mCastMembers.sort([&](const SVCastMember& a, const SVCastMember& b) { return rank(a) < rank(b); });
}
