#pragma once

#include "core/kernel/SVUUID.h"

#include <map>

class SVScript;
class SVXML;

// "TagData": the script's tag categories, the definitions with their links, and the tag
// instances that say which definitions each tag number of the text stands for. Reads into and
// writes from the script's tag manager; made for one read or write. Every operation leaves the
// cursor where it found it.
class SVXMLTagDataNode {
public:
    SVXMLTagDataNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    virtual ~SVXMLTagDataNode() = default;
    SVXMLTagDataNode(const SVXMLTagDataNode&) = delete;
    SVXMLTagDataNode& operator=(const SVXMLTagDataNode&) = delete;

    // Reads the "TagData" child of the current node (categories, definitions, then tags), then
    // lets the manager finish loading (older tagger data, unused instances pruned, the built-in
    // categories for a script left without any) whatever happened. False when the child or a
    // part is missing or something was skipped.
    virtual bool Read();
    // The three parts below the "TagData" element, the cursor on it. False when the part is
    // missing or empty, or when an element of it was skipped. Reading is lenient, so that one bad
    // element costs no other tag: a category whose name another has is added under a unique name
    // ("_1" …); a definition whose text another of its category has stands for that one in the
    // tags read after it; a definition of no category, a refused link, a tag whose number is not
    // 1 to 65535 or that names no definition, and a refused tag are skipped. Every skip is logged.
    virtual bool ReadCategories();
    virtual bool ReadDefinitions();
    virtual bool ReadTags();
    // Adds "TagData" below the current node with the three parts. Instances whose numbers no
    // text carries are left out of the file but stay in the manager: an undo may bring their text
    // back.
    virtual void Write();
    virtual void WriteCategories();
    virtual void WriteDefinitions();
    virtual void WriteTags();

private:
    // The definition read under the identifier, which the tags name.
    SVUUID ReadDefinitionId(const SVUUID& id) const;

    SVXML& mXML;
    SVScript& mScript;
    // Definitions refused for a text their category already had, to the one that has it.
    std::map<SVUUID, SVUUID> mDefinitionAliases;
};
