#pragma once

#include "core/files/SVFileSpec.h"

#include <string>
#include <vector>

class SVApp;
class SVDocument;

// The documents open at the end of a session, kept for the next launch as the preference entries
// "WorkspaceFile1", "WorkspaceFile2", ... (each the full path of one document file, numbered from 1
// without gaps; the list ends at the first missing number). The session's end saves them while
// the "Workspace" preference is on and clears them otherwise; the after-launch step reopens them.
namespace sv::workspace {

inline constexpr char kKeyPrefix[] = "WorkspaceFile";

// "WorkspaceFile" and the number in decimal.
std::string WorkspaceFileKey(int number);

// Whether the first document ranks higher than the second (the workspace helper's ranks; every
// document ranks alike without a helper).
bool CompareWorkspaceRank(const SVDocument* first, const SVDocument* second);

// The files of the open documents, highest rank first (open order within one rank); documents
// without an existing file are left out.
std::vector<SVFileSpec> CollectWorkspaceFiles();
// Replaces the stored list with the files, numbered from 1.
void StoreWorkspaceFiles(const std::vector<SVFileSpec>& files);
// Removes every "WorkspaceFile<n>" entry, those after a gap in the numbering too.
void ClearWorkspaceFiles();
// The stored files up to the first missing number.
std::vector<SVFileSpec> LoadWorkspaceFiles();

// Stores the files of the open documents.
void SaveWorkspace();
// Opens each stored file that still exists through the application; true when any opened.
bool ReopenWorkspace(SVApp& app);

} // namespace sv::workspace
