/*
 * Keeps a vector of texts with flags and looks entries up by linear search on the upper-cased
 * name. The calls that may add go through Member, which appends a missing name as checked; the
 * const queries go through Find and leave the vector as it is. For storage the vector is wrapped
 * in a temporary SVStreamObjectVector, which handles each element through SVSetMember.
 */
#include "core/streams/objects/SVSet.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/strings/SVCase.h"

#include <algorithm>

namespace {

std::string Upper(const std::string& name) {
    std::string text = name;
    sv::ToUpper(text);
    return text;
}

} // namespace

void SVSetMember::Read(SVIStream& stream) {
    stream.ReadString(mText);
    stream.ReadBool(mChecked);
}

void SVSetMember::Write(SVOStream& stream) const {
    stream.WriteString(mText);
    stream.WriteBool(mChecked);
}

SVSetMember* SVSet::Find(const std::string& upperText) {
    auto it = std::find_if(mMembers.begin(), mMembers.end(), [&](const SVSetMember& m) { return m.GetText() == upperText; });
    return it == mMembers.end() ? nullptr : &*it;
}

const SVSetMember* SVSet::Find(const std::string& upperText) const {
    // The cast is sound because the other Find only searches and changes no member.
    return const_cast<SVSet*>(this)->Find(upperText);
}

SVSetMember& SVSet::Member(const std::string& name) {
    std::string text = Upper(name);
    if (SVSetMember* member = Find(text))
        return *member;
    // Appending can move the whole vector, so a reference from an earlier call, or an iterator,
    // must not be kept across this one.
    mMembers.emplace_back(std::move(text), true);
    return mMembers.back();
}

void SVSet::Add(const std::string& name) { Member(name); }

bool SVSet::IsChecked(const std::string& name) { return Member(name).IsChecked(); }

void SVSet::SetChecked(const std::string& name, bool checked) { Member(name).SetChecked(checked); }

bool SVSet::Contains(const std::string& name) const { return Find(Upper(name)) != nullptr; }

bool SVSet::IsMemberChecked(const std::string& name) const {
    const SVSetMember* member = Find(Upper(name));
    return member && member->IsChecked();
}

void SVSet::Read(SVIStream& stream) {
    SVStreamObjectVector<SVSetMember> members(mMembers);
    stream.ReadObject(members);
}

void SVSet::Write(SVOStream& stream) const {
    const SVStreamObjectVector<SVSetMember> members(mMembers);
    stream.WriteObject(members);
}
