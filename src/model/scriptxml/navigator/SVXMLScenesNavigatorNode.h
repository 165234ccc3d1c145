#pragma once

#include "model/script/SVTableSettings.h"

#include <memory>
#include <string>

class SVScript;
class SVXML;

namespace sv::xml::navigator {

// The settings of the navigator's scenes table, whose element changed with the document version:
// "ScriptNavigatorPreferences" from version 6 (every scenes, then every tags table record),
// "SceneNavigatorPreferences" at 5 (the scenes table's per-key preferences and one record) and
// "CharacterNavigatorPreferences" below 5 (its own attributes and "Column" children). Create
// picks the class by version for reading and writing.
class ScenesNode {
public:
    ScenesNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    ScenesNode(const ScenesNode&) = delete;
    ScenesNode& operator=(const ScenesNode&) = delete;
    virtual ~ScenesNode() = default;

    // The class of the version (a missing or non-numeric version, -1, reads as below 5).
    static std::unique_ptr<ScenesNode> Create(SVXML& xml, SVScript& script, int version);

    // True when the class's element was found under the current node.
    virtual bool Read() = 0;
    virtual void Write() = 0;
    // A scenes table record labelled "Scenes" with the tags table's default columns and sort
    // column, under a new identity; the per-key preferences are not touched.
    virtual void SetDefaults();

protected:
    SVXML& mXML;
    SVScript& mScript;
};

} // namespace sv::xml::navigator

namespace sv::xml::v6::navigator {

class ScenesNode : public sv::xml::navigator::ScenesNode {
public:
    using sv::xml::navigator::ScenesNode::ScenesNode;
    // Every "TableColumnSettings" child with a key becomes a record, whatever its key.
    bool Read() override;
    // The scenes, then the tags table records, then those of any key but the script notes'.
    void Write() override;
};

} // namespace sv::xml::v6::navigator

namespace sv::xml::v5::navigator {

class ScenesNode : public sv::xml::navigator::ScenesNode {
public:
    using sv::xml::navigator::ScenesNode::ScenesNode;
    // An element without key counts as the scenes table, a record without label is "Scenes".
    bool Read() override;
    void Write() override;
};

} // namespace sv::xml::v5::navigator

namespace sv::xml::v4::navigator {

class ScenesNode : public sv::xml::navigator::ScenesNode {
public:
    using sv::xml::navigator::ScenesNode::ScenesNode;
    bool Read() override;
    void Write() override;
    // The per-key columns of the scenes table from the children of that name (an empty name,
    // or one repeated exactly with its user type, is skipped; letter case counts), also when
    // there are none; then the owned record with them, or with every scenes column when there
    // are none, is stored under a new identity.
    void ReadSceneNavigatorTabSettingsNode(const std::string& columnName);

private:
    std::unique_ptr<SVTableSettings> mRecord;
};

} // namespace sv::xml::v4::navigator
