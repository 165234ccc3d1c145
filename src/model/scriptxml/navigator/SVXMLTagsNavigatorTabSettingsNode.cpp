/*
 * Reads and writes the tags table's sort order and columns for older documents, and stores a
 * matching table settings record when reading or setting defaults. Read takes the sort attributes
 * first, then the column step finishes the record and hands it to the script under a new identity.
 * Write uses the script's tags fields and leaves the nested settings element to the v5 table
 * column settings node.
 */
#include "model/scriptxml/navigator/SVXMLTagsNavigatorTabSettingsNode.h"

#include "core/services/tables/SVDefaultTableColumns.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/navigator/SVXMLTableColumnSettingsNode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

#include <algorithm>

namespace {

// Returns the cursor to the parent, also when an exception passes.
class TagsLeaveGuard {
public:
    // Belongs right after a successful MoveToChild, since the destructor moves up whatever
    // happened before.
    explicit TagsLeaveGuard(SVXML& xml) : mXML(xml) {}
    ~TagsLeaveGuard() { mXML.MoveToParent(); }
    TagsLeaveGuard(const TagsLeaveGuard&) = delete;
    TagsLeaveGuard& operator=(const TagsLeaveGuard&) = delete;

private:
    SVXML& mXML;
};

} // namespace

SVXMLTagsNavigatorTabSettingsNode::~SVXMLTagsNavigatorTabSettingsNode() = default;

bool SVXMLTagsNavigatorTabSettingsNode::Read() {
    if (!mXML.MoveToChild("TagsNavigatorPreferences"))
        return false;
    const TagsLeaveGuard leave(mXML);
    if (!mRecord)
        mRecord = std::make_unique<SVTableSettings>();
    // The sort values reach the script before the columns are known to exist. When Read then
    // returns false, they stay set until SetDefaults replaces them.
    if (mXML.HasAttribute("SortColumn")) {
        mRecord->mSortColumn = mXML.GetAttribute("SortColumn");
        mScript.SetTagsTableSortColumn(mRecord->mSortColumn);
    }
    if (const std::string ascending = mXML.GetAttribute("IsSortAscending"); SVXMLIsBoolString(ascending)) {
        mRecord->mSortAscending = SVXMLStringToBool(ascending, true);
        mScript.SetTagsTableSortAscending(mRecord->mSortAscending);
    }
    return ReadTagsNavigatorTabSettingsNode("Column");
}

bool SVXMLTagsNavigatorTabSettingsNode::ReadTagsNavigatorTabSettingsNode(const std::string& columnName) {
    // Returning before the script is touched keeps its column list and leaves the pending record
    // with this node.
    if (!mXML.MoveToChild(columnName))
        return false;
    SCTableColumnList columns;
    {
        const TagsLeaveGuard leave(mXML);
        do {
            std::string name = mXML.GetText();
            std::string userType = mXML.GetAttribute("UserType");
            // Name and user type must both match: "Name" with types "A" and "B" gives two columns,
            // while a second "Name" with "A" is dropped and the first one's width stays.
            const bool repeated = std::any_of(columns.begin(), columns.end(), [&](const SCTableColumnInfo& column) {
                return column.mName == name && column.mUserType == userType;
            });
            if (!name.empty() && !repeated)
                columns.emplace_back(std::move(name), mXML.GetAttributeInt("Width"), std::move(userType));
        } while (mXML.MoveToNextSibling(columnName));
    }
    mScript.SetTagsTableColumns(columns);
    if (mRecord) {
        mRecord->mTableKey = sv::tables::kTagsTableKey;
        mRecord->mColumns = std::move(columns);
        // Moving the record out first leaves mRecord null, so another Read starts a new one.
        const std::unique_ptr<SVTableSettings> record = std::move(mRecord);
        mScript.SetTableSettings(SVUUID::Generate(), *record);
    }
    return true;
}

void SVXMLTagsNavigatorTabSettingsNode::SetDefaults() {
    mScript.SetTagsTableSortColumn(sv::tables::TagsTableDefaultSortColumn());
    mScript.SetTagsTableSortAscending(true);
    mScript.SetTagsTableColumns(sv::tables::TagsTableDefaultColumns());
    SVTableSettings record;
    record.mTableKey = sv::tables::kTagsTableKey;
    record.mColumns = sv::tables::TagsTableDefaultColumns();
    record.mSortColumn = sv::tables::TagsTableDefaultSortColumn();
    record.mSortAscending = true;
    mScript.SetTableSettings(SVUUID::Generate(), std::move(record));
}

void SVXMLTagsNavigatorTabSettingsNode::Write() {
    SVXMLNewNode node(mXML, "TagsNavigatorPreferences");
    node.SetAttribute("SortColumn", mScript.GetTagsTableSortColumn());
    node.SetAttribute("IsSortAscending", SVXMLBoolToString(mScript.IsTagsTableSortAscending()));
    for (const SCTableColumnInfo& column : mScript.GetTagsTableColumns()) {
        SVXMLNewNode child(mXML, "Column");
        child.SetAttribute("Width", column.mWidth);
        if (!column.mUserType.empty())
            child.SetAttribute("UserType", column.mUserType);
        child.AddText(column.mName);
    }
    // Written while the outer node is still open, which nests it. Its values come from the
    // preferences under the tags key, not from the getters used above.
    sv::xml::v5::SVXMLTableColumnSettingsNode(mXML, mScript).WriteNode(sv::tables::kTagsTableKey);
}
