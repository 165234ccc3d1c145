/*
 * Reads and writes the scenes table's view settings in three document layouts, one class per
 * layout behind a shared base. Read moves the shared XML cursor into the layout's element and
 * fills the script; v5 and v6 delegate the inner elements to a table column settings node, while
 * v4 parses its own. The script holds the settings in two stores, per-key preferences and table
 * settings records: v6 reads and writes records, while v4 and v5 fill both and write from the
 * preferences.
 */
#include "model/scriptxml/navigator/SVXMLScenesNavigatorNode.h"

#include "core/services/tables/SVDefaultTableColumns.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/navigator/SVXMLTableColumnSettingsNode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kScenesLabel[] = "Scenes";

// Returns the cursor to the parent, also when an exception passes.
class ScenesLeaveGuard {
public:
    // Build it only after a MoveToChild that succeeded: the destructor moves up unconditionally,
    // so a guard made after a failed move would leave the cursor one level too high.
    explicit ScenesLeaveGuard(SVXML& xml) : mXML(xml) {}
    ~ScenesLeaveGuard() { mXML.MoveToParent(); }
    ScenesLeaveGuard(const ScenesLeaveGuard&) = delete;
    ScenesLeaveGuard& operator=(const ScenesLeaveGuard&) = delete;

private:
    SVXML& mXML;
};

} // namespace

namespace sv::xml::navigator {

std::unique_ptr<ScenesNode> ScenesNode::Create(SVXML& xml, SVScript& script, int version) {
    // Versions above 6 share the v6 layout: 7 gives the v6 class, 5 the v5 class, and 4 or less
    // the v4 class.
    if (version >= 6)
        return std::make_unique<v6::navigator::ScenesNode>(xml, script);
    if (version == 5)
        return std::make_unique<v5::navigator::ScenesNode>(xml, script);
    return std::make_unique<v4::navigator::ScenesNode>(xml, script);
}

void ScenesNode::SetDefaults() {
    SVTableSettings record;
    record.mLabel = kScenesLabel;
    record.mTableKey = sv::tables::kScenesTableKey;
    record.mColumns = sv::tables::TagsTableDefaultColumns();
    record.mSortColumn = sv::tables::TagsTableDefaultSortColumn();
    record.mSortAscending = true;
    mScript.SetTableSettings(SVUUID::Generate(), std::move(record));
}

} // namespace sv::xml::navigator

namespace sv::xml::v6::navigator {

bool ScenesNode::Read() {
    if (!mXML.MoveToChild("ScriptNavigatorPreferences"))
        return false;
    const ScenesLeaveGuard leave(mXML);
    // The result is ignored: an element without any table settings still counts as found. No
    // starting key is passed, so keyless children are skipped until one names its table.
    v6::SVXMLTableColumnSettingsNode(mXML, mScript).ReadAll();
    return true;
}

void ScenesNode::Write() {
    SVXMLNewNode node(mXML, "ScriptNavigatorPreferences");
    v6::SVXMLTableColumnSettingsNode(mXML, mScript).WriteNode(sv::tables::kScenesTableKey);
    v6::SVXMLTableColumnSettingsNode(mXML, mScript).WriteNode(sv::tables::kTagsTableKey);
    // Records of any other key (read from a file, here or under the notes) have no element of
    // their own; they follow here, where every key is read back, so that a save loses none. The
    // script notes' records are the notes element's.
    std::vector<std::string> others;
    // Keys are gathered before anything is written because WriteNode itself visits the records and
    // writes all those of a key. With two records under one further key, the key is gathered once
    // and yields two elements; gathering it twice would yield four.
    mScript.VisitTableSettings([&](const SVTableSettings& record) {
        const std::string& key = record.mTableKey;
        if (key != sv::tables::kScenesTableKey && key != sv::tables::kTagsTableKey &&
            key != sv::tables::kScriptNotesTableKey && std::find(others.begin(), others.end(), key) == others.end())
            others.push_back(key);
    });
    for (const std::string& key : others)
        v6::SVXMLTableColumnSettingsNode(mXML, mScript).WriteNode(key);
}

} // namespace sv::xml::v6::navigator

namespace sv::xml::v5::navigator {

bool ScenesNode::Read() {
    if (!mXML.MoveToChild("SceneNavigatorPreferences"))
        return false;
    const ScenesLeaveGuard leave(mXML);
    v5::SVXMLTableColumnSettingsNode(mXML, mScript, sv::tables::kScenesTableKey, kScenesLabel).ReadAll();
    return true;
}

void ScenesNode::Write() {
    SVXMLNewNode node(mXML, "SceneNavigatorPreferences");
    v5::SVXMLTableColumnSettingsNode(mXML, mScript).WriteNode(sv::tables::kScenesTableKey);
}

} // namespace sv::xml::v5::navigator

namespace sv::xml::v4::navigator {

bool ScenesNode::Read() {
    if (!mXML.MoveToChild("CharacterNavigatorPreferences"))
        return false;
    const ScenesLeaveGuard leave(mXML);
    if (!mRecord)
        mRecord = std::make_unique<SVTableSettings>();
    // A SortColumn that is present but empty is taken over too; an absent one leaves the script's
    // preference as it was.
    if (mXML.HasAttribute("SortColumn")) {
        mRecord->mSortColumn = mXML.GetAttribute("SortColumn");
        mScript.SetTableSortColumn(sv::tables::kScenesTableKey, mRecord->mSortColumn);
    }
    if (const std::string ascending = mXML.GetAttribute("IsSortAscending"); SVXMLIsBoolString(ascending)) {
        mRecord->mSortAscending = SVXMLStringToBool(ascending, true);
        mScript.SetTableSortAscending(sv::tables::kScenesTableKey, mRecord->mSortAscending);
    }
    ReadSceneNavigatorTabSettingsNode("Column");
    return true;
}

// Runs after the sort attributes are read, because it completes and gives away the record that
// holds them. Called without such a record, it sets the per-key columns and stops.
void ScenesNode::ReadSceneNavigatorTabSettingsNode(const std::string& columnName) {
    SCTableColumnList columns;
    if (mXML.MoveToChild(columnName)) {
        const ScenesLeaveGuard leave(mXML);
        do {
            std::string name = mXML.GetText();
            std::string userType = mXML.GetAttribute("UserType");
            // The first of two equal entries wins, along with its width: "Name" at 80 followed by
            // "Name" at 120 with the same user type keeps 80, while "name" is added as a further
            // column.
            const bool repeated = std::any_of(columns.begin(), columns.end(), [&](const SCTableColumnInfo& column) {
                return column.mName == name && column.mUserType == userType;
            });
            if (!name.empty() && !repeated)
                columns.emplace_back(std::move(name), mXML.GetAttributeInt("Width"), std::move(userType));
        } while (mXML.MoveToNextSibling(columnName));
    }
    mScript.SetTableColumns(sv::tables::kScenesTableKey, columns);
    if (!mRecord)
        return;
    mRecord->mLabel = kScenesLabel;
    mRecord->mTableKey = sv::tables::kScenesTableKey;
    mRecord->mColumns = columns.empty() ? sv::tables::SceneTableAllColumns() : std::move(columns);
    // Ownership leaves the member first, so mRecord is null again even if storing throws, and a
    // later Read begins with a fresh record.
    const std::unique_ptr<SVTableSettings> record = std::move(mRecord);
    mScript.SetTableSettings(SVUUID::Generate(), *record);
}

void ScenesNode::Write() {
    SVXMLNewNode node(mXML, "CharacterNavigatorPreferences");
    node.SetAttribute("SortColumn", mScript.GetTableSortColumn(sv::tables::kScenesTableKey));
    node.SetAttribute("IsSortAscending", SVXMLBoolToString(mScript.IsTableSortAscending(sv::tables::kScenesTableKey)));
    for (const SCTableColumnInfo& column : mScript.GetTableColumns(sv::tables::kScenesTableKey)) {
        SVXMLNewNode child(mXML, "Column");
        child.SetAttribute("Width", column.mWidth);
        child.AddText(column.mName);
        if (!column.mUserType.empty())
            child.SetAttribute("UserType", column.mUserType);
    }
}

} // namespace sv::xml::v4::navigator
