#pragma once

#include "core/kernel/SVUUID.h"
#include "model/script/SVTableSettings.h"

#include <string>
#include <utility>
#include <vector>

class SVScript;
class SVXML;

namespace sv::xml::v5 {

// The "TableColumnSettings" elements of one owning node: one per navigator table, with its key,
// sort column and direction and its "Column" children. The version-5 form also fills the
// script's per-key table preferences; the version-6 form (below) carries each table settings
// record whole, with its identity, label and filter. Every reading operation that enters an
// element leaves it again, also when an exception passes.
class SVXMLTableColumnSettingsNode {
public:
    SVXMLTableColumnSettingsNode(SVXML& xml, SVScript& script, std::string tableKey = {}, std::string defaultLabel = {})
        : mXML(xml), mScript(script), mTableKey(std::move(tableKey)), mDefaultLabel(std::move(defaultLabel)) {}
    SVXMLTableColumnSettingsNode(const SVXMLTableColumnSettingsNode&) = delete;
    SVXMLTableColumnSettingsNode& operator=(const SVXMLTableColumnSettingsNode&) = delete;
    virtual ~SVXMLTableColumnSettingsNode() = default;

    // Reads every "TableColumnSettings" child of the current node and stores the records in the
    // script, in the order their identities first appear; false (nothing changes) without one.
    virtual bool ReadAll();
    // The current "TableColumnSettings" element. An element without "TableIdentifier" takes the
    // key of the one before it (or the node's); without any key it is skipped.
    virtual void ReadTableNode();
    // The "Column" children of the current element into the record, or with a null record into
    // the script's per-key list; without "Column" nothing changes. Empty names are skipped, and
    // so is a name already in the list in another letter case with the same user type.
    virtual void ReadColumnPrefsNodes(SVTableSettings* record);
    // The element of the key from the script's per-key preferences.
    virtual void WriteNode(const std::string& tableKey);
    // Adds the columns of another document's elements to the script's per-key lists (scripts
    // being combined); no record is touched.
    virtual void MergeAll();
    virtual void MergeTableNode();
    virtual void MergeColumnPrefsNodes();

protected:
    // Steps 5 to 8 of reading: the record of the element's identity, filled from the element.
    void ReadRecord(bool useDefaultLabel);
    // Whether the current element's key is known: "TableIdentifier", else the key so far.
    bool TakeTableKey();
    // The "Column" children of the current element appended to the list as the rules allow;
    // false without any.
    bool ReadColumns(SCTableColumnList& columns);
    void WriteColumns(const SCTableColumnList& columns);

    SVXML& mXML;
    SVScript& mScript;
    // The records read by one ReadAll, in the order their identities first appear.
    std::vector<std::pair<SVUUID, SVTableSettings>> mRecords;
    std::string mTableKey;
    std::string mDefaultLabel;
};

} // namespace sv::xml::v5

namespace sv::xml::v6 {

// The version-6 form: each table settings record of a key as one element with its identity,
// label and filter; the per-key preferences are neither read nor written.
class SVXMLTableColumnSettingsNode : public v5::SVXMLTableColumnSettingsNode {
public:
    using v5::SVXMLTableColumnSettingsNode::SVXMLTableColumnSettingsNode;

    void ReadTableNode() override;
    // One element per record of the key, in the script's record order; none without a record.
    void WriteNode(const std::string& tableKey) override;
};

} // namespace sv::xml::v6
