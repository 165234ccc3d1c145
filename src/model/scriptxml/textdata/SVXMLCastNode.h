#pragma once

#include <string>

class SVCharacter;
class SVSPText;
class SVXML;

// "Cast" of a script document: the narrator ("Narrator": its actor, its speech service with its
// voices, and one "Element" per element it reads) and, per cast member, its actor, service and
// voices ("Member"). The cast members are the script text's character list; this node never adds
// or removes one. Reading runs after "Actors": actor names are checked against that list. Every
// operation leaves the cursor where it found it, also when an exception passes.
class SVXMLCastNode {
public:
    static constexpr char kDefaultActor[] = "Man 1";

    SVXMLCastNode(SVXML& xml, SVSPText& text) : mXML(xml), mText(text) {}

    void Write();
    // Without "Cast" the narrator, its elements and the members keep their state.
    void Read();

private:
    void WriteNarratorNode();
    void WriteMemberNode(const SVCharacter& member);
    void WriteVoicesNode(const SVCharacter& character);
    void ReadNarratorNode();
    void ReadCharacterListNodes(const std::string& itemName);
    // The service and voices of the narrator (kind "Narrator") or of the member the element's
    // "Character" names (kind "Character"), read from the current element.
    void ReadVoicesNode(const std::string& kind);
    SVCharacter* FindMember(const std::string& name) const;

    SVXML& mXML;
    SVSPText& mText;
};
