/*
 * Maps the node names of a script's lists, notes, pictures and navigator tables to the objects
 * that write or read them. Both dispatchers compare the name with a fixed set, build a short-lived
 * node object over the shared XML and the script or its text, run it, and return true. False means
 * the name was not handled here. The element layout changes between versions 5 and 6, so several
 * steps choose their class or their fallback by version: saving asks the XML for it, loading asks
 * the document. Two names are known to the load side only.
 */
#include "model/documents/SVSPXMLDocument.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scriptxml/boards/SVXMLDisplayBoardsNode.h"
#include "model/scriptxml/boards/SVXMLListItemsNode.h"
#include "model/scriptxml/characters/SVXMLCastListNode.h"
#include "model/scriptxml/characters/SVXMLCharacterHighlightingNode.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "model/scriptxml/navigator/SVXMLNavigatorNode.h"
#include "model/scriptxml/notes/SVXMLLegacyScriptNoteReader.h"
#include "model/scriptxml/notes/SVXMLScriptNoteNode.h"
#include "model/scriptxml/navigator/SVXMLScenesNavigatorNode.h"
#include "model/scriptxml/navigator/SVXMLTagsNavigatorTabSettingsNode.h"
#include "model/scriptxml/textdata/SVXMLActorsNode.h"
#include "model/scriptxml/textdata/SVXMLCastNode.h"
#include "model/scriptxml/textdata/SVXMLCuewiseNode.h"
#include "model/scriptxml/textdata/SVXMLMacrosNode.h"
#include "model/xml/SVXMLEncodings.h"

#include <memory>
#include <vector>

bool SVSPXMLDocument::SaveDataNode(const std::string& node) {
    SVXML& xml = GetXML();
    SVSPText& text = GetScriptText();
    if (node == "ListItems") {
        SVXMLListItemsNode(xml, GetScript()).Write();
        return true;
    }
    if (node == "DisplayBoards") {
        SVXMLDisplayBoardsNode(xml, GetScript()).Write();
        return true;
    }
    if (node == "Macros") {
        // The node works on a local list, and on a save that list is simply dropped afterwards;
        // only the load side hands it back to the text.
        std::vector<SVMacroObject> macros = text.GetMacros();
        SVXMLMacrosNode(xml, macros, text.GetElementList()).Write();
        return true;
    }
    if (node == "Cuewise") {
        SVXMLCuewiseNode(xml, text.GetCuewiseLists()).Write();
        return true;
    }
    if (node == "Actors") {
        SVXMLActorsNode(xml, text).Write();
        return true;
    }
    if (node == "Cast") {
        SVXMLCastNode(xml, text).Write();
        return true;
    }
    if (node == "ScriptNavigatorPreferences") {
        sv::xml::navigator::ScenesNode::Create(xml, GetScript(), SVXMLGetDocumentVersion(xml))->Write();
        return true;
    }
    if (node == "TagsNavigatorPreferences") {
        // Version 5 still gets an element of its own. From version 6 on nothing is written under
        // this name and false is returned, which matches the loader's test.
        if (SVXMLGetDocumentVersion(xml) > 5)
            return false;
        SVXMLTagsNavigatorTabSettingsNode(xml, GetScript()).Write();
        return true;
    }
    if (node == "Navigator") {
        SVXMLNavigatorNode(xml, &GetScript()).WriteNode();
        return true;
    }
    if (node == "CastList") {
        SVXMLCastListNode(xml, GetScript()).Write();
        return true;
    }
    if (node == "CharacterHighlighting") {
        SVXMLCharacterHighlightingNode(xml, GetScript()).Write();
        return true;
    }
    if (node == "Characters") {
        // The v5 and v6 classes share a name and differ only by namespace, so the qualifier alone
        // decides which layout is written: version 5 takes the first branch, version 6 the second.
        if (SVXMLGetDocumentVersion(xml) < 6)
            sv::xml::v5::SVXMLCharactersNode(xml, GetScript()).Write();
        else
            sv::xml::v6::SVXMLCharactersNode(xml, GetScript()).Write();
        return true;
    }
    if (node == "ScriptNotes") {
        if (SVXMLGetDocumentVersion(xml) < 6)
            sv::xml::v5::SVXMLScriptNoteNode(xml, text).Write();
        else
            sv::xml::v6::SVXMLScriptNoteNode(xml, text).Write();
        return true;
    }
    // "ScriptNoteDefinitions" and "UnanchoredScriptNotes" also end here, because they have a load
    // step but no save step.
    return false;
}

bool SVSPXMLDocument::LoadDataNode(const std::string& node) {
    SVXML& xml = GetXML();
    SVSPText& text = GetScriptText();
    if (node == "ListItems") {
        SVXMLListItemsNode(xml, GetScript()).Read();
        return true;
    }
    if (node == "DisplayBoards") {
        SVXMLDisplayBoardsNode(xml, GetScript()).Read();
        return true;
    }
    if (node == "Macros") {
        // Reading starts from the macros the text already has and changes this local list. The
        // text sees the result only through SetMacros, so an exception in Read leaves its macros
        // as they were.
        std::vector<SVMacroObject> macros = text.GetMacros();
        SVXMLMacrosNode(xml, macros, text.GetElementList()).Read();
        text.SetMacros(std::move(macros));
        return true;
    }
    if (node == "Cuewise") {
        SVXMLCuewiseNode(xml, text.GetCuewiseLists()).Read();
        return true;
    }
    if (node == "Actors") {
        SVXMLActorsNode(xml, text).Read();
        return true;
    }
    if (node == "Cast") {
        SVXMLCastNode(xml, text).Read();
        return true;
    }
    if (node == "ScriptNavigatorPreferences") {
        const int version = GetVersion();
        const auto scenes = sv::xml::navigator::ScenesNode::Create(xml, GetScript(), version);
        // Defaults are applied only when the node could not be read and the file is version 5 or
        // older. In a version 6 file a failed read leaves the settings untouched, yet the step
        // still counts as handled.
        if (!scenes->Read() && version <= 5)
            scenes->SetDefaults();
        return true;
    }
    if (node == "TagsNavigatorPreferences") {
        // A current file carries the tags table in "ScriptNavigatorPreferences"; an element of
        // this name there is not read (and is kept as it came).
        if (GetVersion() > 5)
            return false;
        SVXMLTagsNavigatorTabSettingsNode tags(xml, GetScript());
        // Reached for versions up to 5 only, so an older file without readable tag settings ends
        // up with the defaults instead of whatever the script held before.
        if (!tags.Read())
            tags.SetDefaults();
        return true;
    }
    if (node == "Navigator") {
        SVXMLNavigatorNode(xml, &GetScript()).ReadNode();
        return true;
    }
    if (node == "CastList") {
        SVXMLCastListNode(xml, GetScript()).Read();
        return true;
    }
    if (node == "CharacterHighlighting") {
        SVXMLCharacterHighlightingNode(xml, GetScript()).Read();
        return true;
    }
    if (node == "Characters") {
        // The v6 node is held through a pointer to the v5 class, which lets one fallback serve
        // both layouts. Unlike the scenes navigator, a failed read sets the defaults whatever the
        // version.
        std::unique_ptr<sv::xml::v5::SVXMLCharactersNode> characters;
        if (GetVersion() < 6)
            characters = std::make_unique<sv::xml::v5::SVXMLCharactersNode>(xml, GetScript());
        else
            characters = std::make_unique<sv::xml::v6::SVXMLCharactersNode>(xml, GetScript());
        if (!characters->Read())
            characters->SetDefaults();
        return true;
    }
    if (node == "ScriptNoteDefinitions") {
        // The shared pointer lives to the end of the if statement, so the manager outlasts the
        // node that refers to it. Without a manager nothing is read, but the step still reports
        // true.
        if (const std::shared_ptr<SVScriptNoteMgr> manager = text.GetScriptNoteMgr())
            SVXMLScriptNoteDefinitionsNode(xml, *manager).Read();
        return true;
    }
    if (node == "ScriptNotes") {
        if (GetVersion() < 6)
            sv::xml::v5::SVXMLScriptNoteNode(xml, text).Read();
        else
            sv::xml::v6::SVXMLScriptNoteNode(xml, text).Read();
        return true;
    }
    if (node == "UnanchoredScriptNotes") {
        // Handled by a free function instead of a node class, and without a version test: whether
        // it runs depends only on the load order naming it.
        ReadUnanchoredScriptNotes(xml, text);
        return true;
    }
    return false;
}
