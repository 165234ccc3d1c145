#pragma once

#include "core/services/tables/SCTableColumnInfo.h"

#include <string>

// The column layouts the navigator's tables start from, as stored column lists (name, default
// width in points, empty user type). The table delegates show them when a document stores no
// layout; the document's settings nodes store them as a table's defaults.
namespace sv::tables {

inline constexpr char kScenesTableKey[] = "NavDynScenes";
inline constexpr char kTagsTableKey[] = "NavDynTags";
inline constexpr char kCharactersTableKey[] = "NavDynCharacters";
inline constexpr char kScriptNotesTableKey[] = "NavDynScriptNotes";

// Every column of the scenes table: "Order", "Page", "Script", "Title", "Color", "Intro",
// "Location", "Time", "Scene #", "Length".
const SCTableColumnList& SceneTableAllColumns();
// The default layout of the tags table (and of a scenes table a document gives no columns):
// "Order", "Page", "Script", "Color", "Summary" with the tags table's widths.
const SCTableColumnList& TagsTableDefaultColumns();
// The default sort column of the tags table, "Order".
const std::string& TagsTableDefaultSortColumn();
// The default layout of the script-notes table: "Order", "Page", "Title", "Note", "Color", "Type".
const SCTableColumnList& ScriptNotesTableDefaultColumns();

} // namespace sv::tables
