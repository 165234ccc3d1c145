#pragma once

#include "model/script/SVTableSettings.h"

#include <memory>
#include <string>

class SVScript;
class SVXML;

// "TagsNavigatorPreferences" of documents of version 5 and older: the tags table's sort column,
// direction and columns, which the script keeps in fields of its own; reading also stores a
// tags table record. Version-6 documents carry these in "ScriptNavigatorPreferences" instead, so
// the loader reads this node, and asks for its defaults, only below version 6.
class SVXMLTagsNavigatorTabSettingsNode {
public:
    SVXMLTagsNavigatorTabSettingsNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLTagsNavigatorTabSettingsNode(const SVXMLTagsNavigatorTabSettingsNode&) = delete;
    SVXMLTagsNavigatorTabSettingsNode& operator=(const SVXMLTagsNavigatorTabSettingsNode&) = delete;
    ~SVXMLTagsNavigatorTabSettingsNode();

    // False when the element or its "Column" children are missing (the loader then sets the
    // defaults, and the record made so far is dropped with the node).
    bool Read();
    // The columns of that name: an empty name, or one repeated exactly with its user type, is
    // skipped (letter case counts). False without any such child.
    bool ReadTagsNavigatorTabSettingsNode(const std::string& columnName);
    // The tags table's default sort column, direction and columns, and a record of them.
    void SetDefaults();
    // The element with the script's tags fields and, inside it, the version-5 table column
    // settings of the tags table.
    void Write();

private:
    SVXML& mXML;
    SVScript& mScript;
    std::unique_ptr<SVTableSettings> mRecord;
};
