#pragma once

#include <string>
#include <vector>

// The rows of the combine-scripts window over the caller's own list of script files: one row a
// file, shown by its name without extension, and the reordering a drop of rows makes, done on
// that list in place.
class SCCombineScriptsTableViewController {
public:
    SCCombineScriptsTableViewController() = default;
    SCCombineScriptsTableViewController(const SCCombineScriptsTableViewController&) = delete;
    SCCombineScriptsTableViewController& operator=(const SCCombineScriptsTableViewController&) = delete;

    // The list (not owned; null for none).
    void SetData(std::vector<std::string>* paths) { mPaths = paths; }
    // The list's length; 0 without a list.
    int GetRowCount() const;
    // The row's file name without its extension; empty past the list.
    std::string GetRowText(int row) const;
    // Moves the files of the dragged rows (in drag order) to the drop row: every entry equal to a
    // moved file leaves the list, then the moved files go in, in their order, at the drop row less
    // the moved files that stood above it, or at the end when that lies past it. Rows past the
    // list are ignored. Answers whether anything was moved.
    bool AcceptDrop(const std::vector<int>& rows, int dropRow);

    // The last path component without its extension.
    static std::string NameOfPath(const std::string& path);

private:
    std::vector<std::string>* mPaths = nullptr;
};
