/*
 * Writes the paths of the open documents' files to numbered preferences and opens them again
 * later. SaveWorkspace collects the files by rank and stores them; ReopenWorkspace loads the list
 * in the same order and opens each file. The preferences are the only state between the two, so
 * loading depends on the unbroken numbering that storing produces.
 */
#include "model/app/SVWorkspaceFiles.h"

#include "core/services/app/SVApp.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVWorkspaceHelper.h"
#include "core/services/prefs/SVPreferences.h"

#include <algorithm>
#include <string_view>

namespace sv::workspace {

namespace {

int Rank(const SVDocument* document) {
    const SVWorkspaceHelper::Holder& helper = SVWorkspaceHelper::GetInstance();
    return helper ? helper->GetDocumentRank(document) : 0;
}

// Whether the key is "WorkspaceFile" followed by a decimal number alone.
bool IsWorkspaceFileKey(const std::string& key) {
    const std::string_view prefix(kKeyPrefix);
    // The bare prefix is refused by its length, because all_of is true for an empty range.
    // "WorkspaceFile12" passes; the "Workspace" preference does not, so clearing the list leaves
    // it alone.
    if (key.size() <= prefix.size() || !key.starts_with(prefix))
        return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string WorkspaceFileKey(int number) { return kKeyPrefix + std::to_string(number); }

bool CompareWorkspaceRank(const SVDocument* first, const SVDocument* second) {
    // Strictly greater, so equal ranks compare false both ways, as stable_sort requires.
    return Rank(first) > Rank(second);
}

std::vector<SVFileSpec> CollectWorkspaceFiles() {
    std::vector<SVDocument*> documents = SVDocument::GetDocuments();
    std::stable_sort(documents.begin(), documents.end(), CompareWorkspaceRank);
    std::vector<SVFileSpec> files;
    for (const SVDocument* document : documents) {
        if (!document->HasFile())
            continue;
        SVFileSpec file = document->GetFileSpec();
        if (file.Exists())
            files.push_back(std::move(file));
    }
    return files;
}

void StoreWorkspaceFiles(const std::vector<SVFileSpec>& files) {
    // Clearing comes first, or the tail of a longer old list would follow the new one: storing two
    // files over five would leave entries 3 to 5 to be loaded again.
    ClearWorkspaceFiles();
    SVPreferences prefs;
    int number = 1;
    for (const SVFileSpec& file : files)
        prefs.SetString(WorkspaceFileKey(number++), file.GetPath());
}

void ClearWorkspaceFiles() {
    SVPreferences prefs;
    for (const std::string& key : prefs.GetKeys()) {
        if (IsWorkspaceFileKey(key))
            prefs.Remove(key);
    }
}

std::vector<SVFileSpec> LoadWorkspaceFiles() {
    const SVPreferences prefs;
    std::vector<SVFileSpec> files;
    for (int number = 1;; ++number) {
        const std::string key = WorkspaceFileKey(number);
        if (!prefs.HasKey(key))
            break;
        std::string path;
        prefs.GetString(key, path);
        files.emplace_back(path);
    }
    return files;
}

void SaveWorkspace() { StoreWorkspaceFiles(CollectWorkspaceFiles()); }

bool ReopenWorkspace(SVApp& app) {
    bool opened = false;
    for (const SVFileSpec& file : LoadWorkspaceFiles()) {
        // A file that is gone or does not open does not stop the rest.
        if (file.Exists() && app.OpenDocument(file))
            opened = true;
    }
    return opened;
}

} // namespace sv::workspace
