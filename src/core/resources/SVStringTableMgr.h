#pragma once

#include "core/strings/SVXMLStringMgr.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The application's string tables, read from plain UTF-8 files with one entry a line:
//   key<TAB>text
// The text may hold the escapes of the string lists (\n, \r, \t, \\). Empty lines and lines
// starting with "//" are ignored, and so is a line without a tab; a key given twice in one file
// keeps its first text. Keys are string numbers in decimal ("61603") or names.
class SVStringTableMgr : public SVXMLStringMgr {
public:
    // The extension of table files, and the folder of the application's resources that holds them.
    static constexpr char kTableExtension[] = ".strings";
    static constexpr char kTablesFolder[] = "Strings";

    SVStringTableMgr() = default;
    // Every table file directly in the folder, in byte order of the names.
    static std::unique_ptr<SVStringTableMgr> FromFolder(const std::string& folder);
    // The one file.
    static std::unique_ptr<SVStringTableMgr> FromFile(const std::string& path);
    // The tables the application ships: the "Strings" folder of its resources folder (from the
    // standard-folder factory). Start-up installs this manager before anything asks for a text.
    static std::unique_ptr<SVStringTableMgr> FromApplicationResources();

    // Appends the table of the file. A file that cannot be read is skipped and reported on
    // standard error; answers whether the table was added.
    bool AddTable(const std::string& path);

    // The first non-empty text of the key, in table order: an empty text in one table lets a
    // later table answer. Empty when no table has a text.
    std::string GetString(const std::string& key) override;
    std::string Transcode(const char16_t* xmlText) override;

    std::size_t GetTableCount() const { return mTables.size(); }

private:
    std::vector<std::unordered_map<std::string, std::string>> mTables;
};
