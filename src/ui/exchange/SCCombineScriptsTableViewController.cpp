/*
 * Rows are never stored: their text is derived from the caller's paths on each request, and a drop
 * rewrites that same vector. Row numbers are therefore positions in it, good only until the next
 * change.
 */
#include "ui/exchange/SCCombineScriptsTableViewController.h"

#include "platform/documents/SCNSDocument.h"

#include <algorithm>

std::string SCCombineScriptsTableViewController::NameOfPath(const std::string& path)
{
    // "/s/Pilot.svx" gives "Pilot"; a path without a slash is taken whole.
    const std::size_t slash = path.rfind('/');
    return SCNSDocument::NameWithoutExtension(slash == std::string::npos ? path : path.substr(slash + 1));
}

int SCCombineScriptsTableViewController::GetRowCount() const
{
    return mPaths ? static_cast<int>(mPaths->size()) : 0;
}

std::string SCCombineScriptsTableViewController::GetRowText(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return {};
    return NameOfPath((*mPaths)[static_cast<std::size_t>(row)]);
}

bool SCCombineScriptsTableViewController::AcceptDrop(const std::vector<int>& rows, int dropRow)
{
    if (!mPaths)
        return false;
    std::vector<std::string>& paths = *mPaths;
    // Copies are taken before the erase, which shifts the positions.
    std::vector<std::string> moved;
    for (const int row : rows)
        if (row >= 0 && row < GetRowCount())
            moved.push_back(paths[static_cast<std::size_t>(row)]);
    if (moved.empty())
        return false;
    // How many of the moved files stood above the drop row before they were taken out.
    int above = 0;
    for (int row = 0; row < std::min(dropRow, GetRowCount()); ++row)
        if (std::find(moved.begin(), moved.end(), paths[static_cast<std::size_t>(row)]) != moved.end())
            ++above;
    std::erase_if(paths, [&moved](const std::string& path) {
        return std::find(moved.begin(), moved.end(), path) != moved.end();
    });
    // With A B C D, rows {0, 2} and drop row 3, two moved files stood above, so they go into B D
    // at 3 - 2 = 1: B A C D.
    const int at = std::max(dropRow - above, 0);
    if (at >= static_cast<int>(paths.size()))
        paths.insert(paths.end(), moved.begin(), moved.end());
    else
        paths.insert(paths.begin() + at, moved.begin(), moved.end());
    return true;
}
