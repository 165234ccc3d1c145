#pragma once

#include "core/services/tables/SCTableColumnInfo.h"

class SVScript;
class SVXML;

namespace sv::xml::v5 {

// "Characters" of a script document: the characters table's column settings ("NavDynCharacters"),
// the character traits ("CharacterTraitData") and the chart options with the filter sets kept
// under "InclusivityAnalysis". The version-5 form carries the table as the script's per-key
// preferences; the version-6 form (below) as the table's records.
class SVXMLCharactersNode {
public:
    static constexpr char kChartIdentifier[] = "InclusivityAnalysis";

    SVXMLCharactersNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLCharactersNode(const SVXMLCharactersNode&) = delete;
    SVXMLCharactersNode& operator=(const SVXMLCharactersNode&) = delete;
    virtual ~SVXMLCharactersNode() = default;

    // What a document without the node starts with: the seven built-in traits and, in this form,
    // the table's default preferences and a record of them.
    virtual void SetDefaults();
    // False when the current node has no "Characters" child. A part the child lacks leaves the
    // script's data of that part as it was; the cursor ends where it started.
    bool Read();
    // Adds "Characters" under the current node.
    void Write();
    // Adds another document's "Characters" to the script: its table columns to the per-key lists,
    // its traits and holders with colliding ids renumbered; its chart options are not taken.
    // False without the child.
    bool Merge();

    // The characters table's default columns: "Character", the seven traits, "Dialogues",
    // "Scenes", "Speaking Scenes", "Non-Speaking Scenes".
    static const SCTableColumnList& GetDefaultColumns();
    // The built-in traits of the default columns, with their fixed ids (traits the script has
    // are left alone): what a document without the node starts with, and a new script's template.
    static void AddDefaultTraits(SVScript& script);

protected:
    virtual void ReadColumnSettings();
    virtual void WriteColumnSettings();

    SVXML& mXML;
    SVScript& mScript;
};

} // namespace sv::xml::v5

namespace sv::xml::v6 {

// The version-6 form: the table's records whole; its defaults are the traits alone.
class SVXMLCharactersNode : public v5::SVXMLCharactersNode {
public:
    using v5::SVXMLCharactersNode::SVXMLCharactersNode;

    void SetDefaults() override;

protected:
    void ReadColumnSettings() override;
    void WriteColumnSettings() override;
};

} // namespace sv::xml::v6
