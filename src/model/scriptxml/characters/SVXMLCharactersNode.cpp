/*
 * Handles "Characters": the character table's column settings, the character traits and the chart
 * options, each passed to a node class of its own in that order. SetDefaults supplies the built-in
 * traits, taken from GetDefaultColumns; in v5 it also stores table settings, in v6 it adds the
 * traits only. Read and Merge return false when the element is missing.
 */
#include "model/scriptxml/characters/SVXMLCharactersNode.h"

#include "core/kernel/SVUUID.h"
#include "core/services/tables/SVDefaultTableColumns.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/characters/SVXMLCharacterTraitsDataNode.h"
#include "model/scriptxml/characters/SVXMLChartOptionsNode.h"
#include "model/scriptxml/navigator/SVXMLTableColumnSettingsNode.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <vector>

namespace {

// Names the first of the default columns, so renaming that column needs the same change here.
constexpr char kSortColumn[] = "Character";

} // namespace

namespace sv::xml::v5 {

const SCTableColumnList& SVXMLCharactersNode::GetDefaultColumns()
{
    // One list serves two uses: the default table layout and, through AddDefaultTraits, the
    // built-in traits, so a changed row changes both. Each row holds name, width and user type.
    static const SCTableColumnList columns = {
        {"Character", 150, ""},
        {"Role", 50, "TraitColumnType"},
        {"Gender", 63, "TraitColumnType"},
        {"Ethnicity", 70, "TraitColumnType"},
        {"Orientation", 83, "TraitColumnType"},
        {"Disability", 80, "TraitColumnType"},
        {"Age", 50, "TraitColumnType"},
        {"Occupation", 85, "TraitColumnType"},
        {"Dialogues", 73, ""},
        {"Scenes", 60, ""},
        {"Speaking Scenes", 111, ""},
        {"Non-Speaking Scenes", 138, ""},
    };
    return columns;
}

void SVXMLCharactersNode::AddDefaultTraits(SVScript& script)
{
    std::vector<SVCharacterTraitColumn> columns;
    for (const SCTableColumnInfo& column : GetDefaultColumns())
        columns.push_back({column.mName, column.mWidth, column.mUserType});
    script.GetCharacterTraits()->AddBuiltInTraits(columns);
}

void SVXMLCharactersNode::SetDefaults()
{
    AddDefaultTraits(mScript);
    const std::string key = sv::tables::kCharactersTableKey;
    mScript.SetTableColumns(key, GetDefaultColumns());
    mScript.SetTableSortColumn(key, kSortColumn);
    mScript.SetTableSortAscending(key, true);
    // The same defaults go in twice: under the table key above, and here as a whole record under a
    // newly generated id. Both must be changed together.
    SVTableSettings record;
    record.mTableKey = key;
    record.mColumns = GetDefaultColumns();
    record.mSortColumn = kSortColumn;
    record.mSortAscending = true;
    mScript.SetTableSettings(SVUUID::Generate(), std::move(record));
}

bool SVXMLCharactersNode::Read()
{
    const SVXMLReadNode node(mXML, "Characters");
    if (!node.Exists())
        return false;
    ReadColumnSettings();
    SVXMLCharacterTraitsDataNode(mXML, mScript).Read();
    SVXMLChartOptionsNode(mXML, mScript).Read(kChartIdentifier);
    return true;
}

void SVXMLCharactersNode::Write()
{
    const SVXMLNewNode node(mXML, "Characters");
    WriteColumnSettings();
    SVXMLCharacterTraitsDataNode(mXML, mScript).Write();
    SVXMLChartOptionsNode(mXML, mScript).Write(kChartIdentifier);
}

bool SVXMLCharactersNode::Merge()
{
    const SVXMLReadNode node(mXML, "Characters");
    if (!node.Exists())
        return false;
    // Merging takes in columns and traits; the chart options are left out, unlike in Read.
    SVXMLTableColumnSettingsNode(mXML, mScript).MergeAll();
    SVXMLCharacterTraitsDataNode(mXML, mScript).Merge();
    return true;
}

void SVXMLCharactersNode::ReadColumnSettings()
{
    SVXMLTableColumnSettingsNode(mXML, mScript).ReadAll();
}

void SVXMLCharactersNode::WriteColumnSettings()
{
    // Writes the settings under the characters table's key alone, whereas ReadColumnSettings calls
    // ReadAll without a key.
    SVXMLTableColumnSettingsNode(mXML, mScript).WriteNode(sv::tables::kCharactersTableKey);
}

} // namespace sv::xml::v5

namespace sv::xml::v6 {

void SVXMLCharactersNode::SetDefaults()
{
    AddDefaultTraits(mScript);
}

void SVXMLCharactersNode::ReadColumnSettings()
{
    SVXMLTableColumnSettingsNode(mXML, mScript).ReadAll();
}

void SVXMLCharactersNode::WriteColumnSettings()
{
    SVXMLTableColumnSettingsNode(mXML, mScript).WriteNode(sv::tables::kCharactersTableKey);
}

} // namespace sv::xml::v6
