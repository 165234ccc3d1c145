#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/xml/collections/SVXMLCollectionReader.h"

#include <memory>
#include <optional>
#include <string>

class SVScriptNote;
class SVScriptNoteMgr;
class SVSPScrapNoteScrapItem;
class SVSPText;
class SVXML;

// "ScriptNoteDefinitions" of older documents (read only): the note types with their identity,
// marker and colour, and the active one. Without any, one default definition.
class SVXMLScriptNoteDefinitionsNode : public SVXMLCollectionReader {
public:
    SVXMLScriptNoteDefinitionsNode(SVXML& xml, SVScriptNoteMgr& manager) : SVXMLCollectionReader(xml), mManager(manager) {}

    void Read();
    // A definition without a usable "ID" is dropped; one of an identity read before replaces it
    // in place.
    void ReadItem() override;

private:
    SVScriptNoteMgr& mManager;
};

namespace sv::xml::v5 {

// "ScriptNotes": the script-notes table's column settings, then every note anchored in the
// script text in run order, each followed by its replies with the same "Range", and the notes of
// the dual dialogues' columns with the dual dialogue's place as "Range" and their place in the
// columns as "Subrange", each also followed by its replies. The version-5 class keeps the table
// settings in the version-5 form; the version-6 class (below) in the version-6 form.
//
// Reading registers every note with the note manager and is strict about what it takes: a note
// range outside the text is dropped, a repeated "Id" gets a fresh one, a reply whose note never
// came becomes a note of its own at its "Range", and a note with a "Subrange" that no column of
// a dual dialogue at its "Range" takes stays in the script text at its "Range".
class SVXMLScriptNoteNode {
public:
    SVXMLScriptNoteNode(SVXML& xml, SVSPText& text) : mXML(xml), mText(text) {}
    SVXMLScriptNoteNode(const SVXMLScriptNoteNode&) = delete;
    SVXMLScriptNoteNode& operator=(const SVXMLScriptNoteNode&) = delete;
    virtual ~SVXMLScriptNoteNode() = default;

    virtual void ReadTableSettings();
    virtual void WriteTableSettings();
    virtual void SetDefaultTableSettings();

    void Write();
    void Read();

protected:
    void WriteNote(const SVScriptNote& note, const SVGenericRange<int>& range,
                   const std::optional<SVGenericRange<int>>& subrange, const SVSPScrapNoteScrapItem* item);
    // Puts the note into the column of the dual dialogue at the range's start that holds the
    // subrange; false when there is no dual dialogue there or no column takes it.
    bool PlaceInDualDialogue(const std::shared_ptr<SVScriptNote>& note, int at, SVGenericRange<int> subrange,
                             const std::string& created, const std::string& modified);

    SVXML& mXML;
    SVSPText& mText;
};

} // namespace sv::xml::v5

namespace sv::xml::v6 {

class SVXMLScriptNoteNode : public v5::SVXMLScriptNoteNode {
public:
    using v5::SVXMLScriptNoteNode::SVXMLScriptNoteNode;
    void ReadTableSettings() override;
    void WriteTableSettings() override;
    // Nothing: a current document without column settings keeps the script's.
    void SetDefaultTableSettings() override {}
};

} // namespace sv::xml::v6
