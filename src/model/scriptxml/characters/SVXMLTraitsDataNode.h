#pragma once

#include <string>

class SVCharacterTraits;
class SVScript;
class SVXML;

// A traits store in a child of the current node: "Traits" (each "Trait" with "Name", "ID",
// "Type" and its values as "Attributes" > "Attribute" with "ID" and the text) and "Holders"
// (each "Holder" with "Name" and the ids of its values). A derived node names the child and the
// store.
class SVXMLTraitsDataNode {
public:
    SVXMLTraitsDataNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLTraitsDataNode(const SVXMLTraitsDataNode&) = delete;
    SVXMLTraitsDataNode& operator=(const SVXMLTraitsDataNode&) = delete;
    virtual ~SVXMLTraitsDataNode() = default;

    virtual std::string GetNodeName() const = 0;
    virtual SVCharacterTraits& GetTraits() const = 0;

    // The traits and holders of the child into the store, as the file has them: a trait whose
    // name the store has (in any case), or whose id is nil, is not added, its values still filed
    // under its id. Missing or unparsable ids become new ones; a holder's value of no known value
    // is filed under the nil trait. Nothing without the child.
    void Read();
    // The child, always; inside it the traits (by name ignoring case, values by id) when there is
    // one, and then the holders (by name byte for byte, values by trait id).
    void Write();
    // Another document's traits and holders added to the store: its traits of names the store
    // has join them, and ids that collide with the store's are given new ones. Nothing without
    // the child.
    void Merge();

protected:
    void ReadTraits();
    void ReadHolders();
    // False (writing nothing) for an empty store.
    bool WriteTraits();
    void WriteHolders();
    void MergeTraits();
    void MergeHolders();

    SVXML& mXML;
    SVScript& mScript;
};
