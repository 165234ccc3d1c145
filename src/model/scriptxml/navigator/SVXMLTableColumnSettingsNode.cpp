/*
 * Moves table settings between "TableColumnSettings" elements and the script, with the XML cursor
 * and the current table key as state shared by the methods. ReadAll walks the sibling elements,
 * ReadTableNode parses one, and ReadRecord gathers it into a buffer that goes to the script once
 * the walk is over. The v6 class reuses that walk and overrides how one element is read and how a
 * key is written. Merging is a separate path that changes per-key columns.
 */
#include "model/scriptxml/navigator/SVXMLTableColumnSettingsNode.h"

#include "core/strings/SVCase.h"
#include "model/script/SVScript.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

#include <algorithm>

namespace {

// Returns the cursor to the parent, also when an exception passes.
class TableSettingsLeaveGuard {
public:
    explicit TableSettingsLeaveGuard(SVXML& xml) : mXML(xml) {}
    ~TableSettingsLeaveGuard() { mXML.MoveToParent(); }
    TableSettingsLeaveGuard(const TableSettingsLeaveGuard&) = delete;
    TableSettingsLeaveGuard& operator=(const TableSettingsLeaveGuard&) = delete;

private:
    SVXML& mXML;
};

// A missing or unreadable id yields a new identity, so such an element becomes a record of its own
// instead of overwriting another.
SVUUID TableSettingsIdentity(const std::string& text) {
    SVUUID id;
    if (text.empty() || !SVUUID::FromString(text, id))
        return SVUUID::Generate();
    return id;
}

} // namespace

namespace sv::xml::v5 {

bool SVXMLTableColumnSettingsNode::ReadAll() {
    if (!mXML.MoveToChild("TableColumnSettings"))
        return false;
    {
        // The inner scope ends before the script receives the records, so the cursor is back on
        // the owning node by then. If parsing throws, no record is stored, though v5 per-key
        // preferences from earlier elements have already been set.
        const TableSettingsLeaveGuard leave(mXML);
        mRecords.clear();
        do {
            ReadTableNode();
        } while (mXML.MoveToNextSibling("TableColumnSettings"));
    }
    for (auto& [id, record] : mRecords)
        mScript.SetTableSettings(id, record);
    mRecords.clear();
    return true;
}

// The key sticks between elements: with a starting key S, three children keyed none, B, none are
// read as S, B, B.
bool SVXMLTableColumnSettingsNode::TakeTableKey() {
    if (std::string key = mXML.GetAttribute("TableIdentifier"); !key.empty())
        mTableKey = std::move(key);
    return !mTableKey.empty();
}

void SVXMLTableColumnSettingsNode::ReadTableNode() {
    if (!TakeTableKey())
        return;
    if (mXML.HasAttribute("SortColumn")) {
        if (const std::string column = mXML.GetAttribute("SortColumn"); !column.empty())
            mScript.SetTableSortColumn(mTableKey, column);
    }
    if (const std::string ascending = mXML.GetAttribute("IsSortAscending"); SVXMLIsBoolString(ascending))
        mScript.SetTableSortAscending(mTableKey, SVXMLStringToBool(ascending, true));
    // The columns are parsed here for the preferences and again in ReadRecord for the record; this
    // works because ReadColumns returns the cursor to the element.
    ReadColumnPrefsNodes(nullptr);
    ReadRecord(true);
}

void SVXMLTableColumnSettingsNode::ReadRecord(bool useDefaultLabel) {
    const SVUUID id = TableSettingsIdentity(mXML.GetAttribute("id"));
    // Elements sharing an id end up in one record at the first one's position: ids A, B, A give A
    // then B, with A's sort column, label and filter from the third element. A's direction and
    // columns change only if that element supplies them.
    auto found = std::find_if(mRecords.begin(), mRecords.end(), [&](const auto& entry) { return entry.first == id; });
    if (found == mRecords.end()) {
        mRecords.emplace_back(id, SVTableSettings{});
        // The iterator is taken anew because emplace_back may reallocate and invalidate the old
        // one.
        found = mRecords.end() - 1;
    }
    SVTableSettings& record = found->second;
    record.mID = id;
    record.mTableKey = mTableKey;
    record.mSortColumn = mXML.GetAttribute("SortColumn");
    if (const std::string ascending = mXML.GetAttribute("IsSortAscending"); SVXMLIsBoolString(ascending))
        record.mSortAscending = SVXMLStringToBool(ascending, true);
    record.mLabel = mXML.GetAttribute("Label");
    if (useDefaultLabel && record.mLabel.empty())
        record.mLabel = mDefaultLabel;
    record.mFilter = mXML.GetAttribute("Filter");
    ReadColumnPrefsNodes(&record);
}

bool SVXMLTableColumnSettingsNode::ReadColumns(SCTableColumnList& columns) {
    if (!mXML.MoveToChild("Column"))
        return false;
    const TableSettingsLeaveGuard leave(mXML);
    do {
        std::string name = mXML.GetText();
        // In a do-while loop, continue still evaluates the condition, so the cursor moves on to
        // the next sibling.
        if (name.empty())
            continue;
        std::string userType = mXML.GetAttribute("UserType");
        const bool repeated = std::any_of(columns.begin(), columns.end(), [&](const SCTableColumnInfo& column) {
            return column.mUserType == userType && sv::EqualsIgnoreCase(column.mName, name);
        });
        if (!repeated)
            columns.emplace_back(std::move(name), mXML.GetAttributeInt("Width"), std::move(userType));
    } while (mXML.MoveToNextSibling("Column"));
    return true;
}

void SVXMLTableColumnSettingsNode::ReadColumnPrefsNodes(SVTableSettings* record) {
    SCTableColumnList columns;
    if (!ReadColumns(columns))
        return;
    if (record)
        record->mColumns = std::move(columns);
    else
        mScript.SetTableColumns(mTableKey, std::move(columns));
}

void SVXMLTableColumnSettingsNode::WriteColumns(const SCTableColumnList& columns) {
    for (const SCTableColumnInfo& column : columns) {
        SVXMLNewNode node(mXML, "Column");
        node.SetAttribute("Width", column.mWidth);
        if (!column.mUserType.empty())
            node.SetAttribute("UserType", column.mUserType);
        node.AddText(column.mName);
    }
}

void SVXMLTableColumnSettingsNode::WriteNode(const std::string& tableKey) {
    mTableKey = tableKey;
    SVXMLNewNode node(mXML, "TableColumnSettings");
    node.SetAttribute("TableIdentifier", tableKey);
    node.SetAttribute("IsSortAscending", SVXMLBoolToString(mScript.IsTableSortAscending(tableKey)));
    node.SetAttribute("SortColumn", mScript.GetTableSortColumn(tableKey));
    WriteColumns(mScript.GetTableColumns(tableKey));
}

void SVXMLTableColumnSettingsNode::MergeAll() {
    if (!mXML.MoveToChild("TableColumnSettings"))
        return;
    const TableSettingsLeaveGuard leave(mXML);
    do {
        MergeTableNode();
    } while (mXML.MoveToNextSibling("TableColumnSettings"));
}

// Unlike reading, merging does not carry a key over from the element before.
void SVXMLTableColumnSettingsNode::MergeTableNode() {
    if (!mXML.HasAttribute("TableIdentifier"))
        return;
    mTableKey = mXML.GetAttribute("TableIdentifier");
    MergeColumnPrefsNodes();
}

// Starting from the script's own list makes its entries win: "Name" at 100 merged with "NAME" at
// 50 and "Date" at 70, all without user type, gives "Name" at 100 and "Date" at 70.
void SVXMLTableColumnSettingsNode::MergeColumnPrefsNodes() {
    SCTableColumnList columns = mScript.GetTableColumns(mTableKey);
    if (ReadColumns(columns))
        mScript.SetTableColumns(mTableKey, std::move(columns));
}

} // namespace sv::xml::v5

namespace sv::xml::v6 {

void SVXMLTableColumnSettingsNode::ReadTableNode() {
    if (!TakeTableKey())
        return;
    // An empty label is kept as it is here, even if the node was given a default label.
    ReadRecord(false);
}

void SVXMLTableColumnSettingsNode::WriteNode(const std::string& tableKey) {
    mTableKey = tableKey;
    mScript.VisitTableSettings([&](const SVTableSettings& record) {
        if (record.mTableKey != tableKey)
            return;
        SVXMLNewNode node(mXML, "TableColumnSettings");
        node.SetAttribute("id", record.mID.ToString());
        node.SetAttribute("TableIdentifier", record.mTableKey);
        node.SetAttribute("IsSortAscending", SVXMLBoolToString(record.mSortAscending));
        node.SetAttribute("SortColumn", record.mSortColumn);
        node.SetAttribute("Label", record.mLabel);
        node.SetAttribute("Filter", record.mFilter);
        WriteColumns(record.mColumns);
    });
}

} // namespace sv::xml::v6
