/*
 * Saves and restores the actor, speech service and voices of the narrator and the cast members,
 * along with the narrator's element set. The narrator and that set live in the voice preferences,
 * the members in the character list. On reading, both kinds go through ReadVoicesNode, which picks
 * its target by kind and then fills in service and voices. A reading method that enters an element
 * makes a guard right after the move, so nested reads hand the cursor back at each exit.
 */
#include "model/scriptxml/textdata/SVXMLCastNode.h"

#include "core/strings/SVCase.h"
#include "model/cast/SVCharacter.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Returns the cursor to the parent of the element entered, also when an exception passes.
class CastLeaveGuard {
public:
    // To be built after a successful MoveToChild, not before it: the destructor steps up once in
    // any case, so a guard made for a failed move would leave the cursor one level too high.
    explicit CastLeaveGuard(SVXML& xml) : mXML(xml) {}
    ~CastLeaveGuard() { mXML.MoveToParent(); }
    CastLeaveGuard(const CastLeaveGuard&) = delete;
    CastLeaveGuard& operator=(const CastLeaveGuard&) = delete;

private:
    SVXML& mXML;
};

} // namespace

// The result points into the character vector and is valid just until that vector changes size. Of
// several names that differ in case alone, the first wins.
SVCharacter* SVXMLCastNode::FindMember(const std::string& name) const {
    std::vector<SVCharacter>& members = mText.GetCuewiseLists().Characters();
    const auto found = std::find_if(members.begin(), members.end(), [&](const SVCharacter& member) {
        return sv::EqualsIgnoreCase(member.GetName(), name);
    });
    return found == members.end() ? nullptr : &*found;
}

void SVXMLCastNode::Write() {
    SVXMLNewNode cast(mXML, "Cast");
    WriteNarratorNode();
    for (const SVCharacter& member : mText.GetCuewiseLists().GetCharacters())
        WriteMemberNode(member);
}

void SVXMLCastNode::WriteNarratorNode() {
    SVVoicePrefs& prefs = mText.GetTextData().GetVoicePrefs();
    const SVCharacter narrator = prefs.GetNarrator();
    SVXMLNewNode node(mXML, "Narrator");
    // A narrator without an actor reads back with the default one: that is what is written, so
    // that the first save of such a script is what every later save writes.
    node.SetAttribute("Actor", narrator.GetActor().empty() ? std::string(kDefaultActor) : narrator.GetActor());
    if (!narrator.GetService().empty()) {
        node.SetAttribute("Service", narrator.GetService());
        WriteVoicesNode(narrator);
    }
    const std::set<std::string> elements = prefs.GetMutedElements();
    const SVElementList& list = mText.GetElementList();
    // The set holds names in upper case, so a copy of the name is raised for the lookup while the
    // file gets the element's own spelling. Walking the element list and not the set writes them
    // in list order and leaves out entries that match no element.
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::string name = list.GetElement(i)->GetName();
        std::string upper = name;
        sv::ToUpper(upper);
        if (elements.count(upper) == 0)
            continue;
        SVXMLNewNode element(mXML, "Element");
        element.SetAttribute("Type", name);
    }
}

void SVXMLCastNode::WriteMemberNode(const SVCharacter& member) {
    SVXMLNewNode node(mXML, "Member");
    node.SetAttribute("Character", member.GetName());
    // Unlike the narrator's, an empty actor is written as it is; on reading it matches no named
    // actor, and the member keeps the one it has.
    node.SetAttribute("Actor", member.GetActor());
    if (!member.GetService().empty()) {
        node.SetAttribute("Service", member.GetService());
        WriteVoicesNode(member);
    }
}

void SVXMLCastNode::WriteVoicesNode(const SVCharacter& character) {
    if (character.GetVoices().empty())
        return;
    SVXMLNewNode voices(mXML, "Voices");
    for (const auto& [service, name] : character.GetVoices()) {
        SVXMLNewNode voice(mXML, "Voice");
        voice.SetAttribute("Service", service);
        voice.SetAttribute("Name", name);
    }
}

void SVXMLCastNode::Read() {
    if (!mXML.MoveToChild("Cast"))
        return;
    const CastLeaveGuard leaveCast(mXML);
    ReadNarratorNode();
    ReadCharacterListNodes("Member");
}

void SVXMLCastNode::ReadNarratorNode() {
    if (!mXML.MoveToChild("Narrator"))
        return;
    const CastLeaveGuard leaveNarrator(mXML);
    const std::vector<SVActor>& actors = mText.GetTextData().GetActors();
    SVCharacter narrator("Narrator");
    const std::string actor = mXML.GetAttribute("Actor");
    const bool known = !actor.empty() && std::any_of(actors.begin(), actors.end(),
                                                     [&](const SVActor& a) { return a.GetName() == actor; });
    // The comparison is exact here, whereas members are matched to actors without regard to case.
    narrator.SetActor(known ? actor : std::string(kDefaultActor));
    SVVoicePrefs& prefs = mText.GetTextData().GetVoicePrefs();
    // Has to come before ReadVoicesNode, which changes the narrator stored in the preferences; set
    // afterwards, this object would overwrite the service and voices just read.
    prefs.SetNarrator(narrator);
    ReadVoicesNode("Narrator");
    std::set<std::string> elements;
    if (mXML.MoveToChild("Element")) {
        const CastLeaveGuard leaveElement(mXML);
        do {
            std::string type = mXML.GetAttribute("Type");
            sv::ToUpper(type);
            if (!type.empty())
                elements.insert(type);
        } while (mXML.MoveToNextSibling("Element"));
    } else {
        // A set that matches no element.
        elements.insert(std::string());
    }
    prefs.SetMutedElements(elements);
}

void SVXMLCastNode::ReadCharacterListNodes(const std::string& itemName) {
    if (!mXML.MoveToChild(itemName))
        return;
    const CastLeaveGuard leaveMember(mXML);
    const std::vector<SVActor>& actors = mText.GetTextData().GetActors();
    do {
        const std::string actor = mXML.GetAttribute("Actor");
        const bool known = std::any_of(actors.begin(), actors.end(),
                                       [&](const SVActor& a) { return sv::EqualsIgnoreCase(a.GetName(), actor); });
        // An unknown actor or character leaves the actor assignment alone, but the service and
        // voices are still read, since they depend on the character's name and not on the actor.
        if (known) {
            if (SVCharacter* member = FindMember(mXML.GetAttribute("Character")))
                member->SetActor(actor);
        }
        ReadVoicesNode("Character");
    } while (mXML.MoveToNextSibling(itemName));
}

void SVXMLCastNode::ReadVoicesNode(const std::string& kind) {
    if (!mText.GetScript())
        return;
    SVCharacter* target = nullptr;
    if (kind == "Character")
        target = FindMember(mXML.GetAttribute("Character"));
    else
        target = &mText.GetTextData().GetVoicePrefs().GetNarratorForChange();
    if (!target)
        return;
    // Read before the cursor enters Voices, because each Voice has a Service attribute of its own.
    target->SetService(mXML.GetAttribute("Service"));
    if (!mXML.MoveToChild("Voices"))
        return;
    const CastLeaveGuard leaveVoices(mXML);
    if (!mXML.MoveToChild("Voice"))
        return;
    const CastLeaveGuard leaveVoice(mXML);
    do {
        const std::string service = mXML.GetAttribute("Service");
        // The first voice for a service wins: one the target already holds stays, and a later
        // entry for the same service is passed over.
        if (target->GetVoices().count(service) == 0)
            target->GetVoices().emplace(service, mXML.GetAttribute("Name"));
    } while (mXML.MoveToNextSibling("Voice"));
}
