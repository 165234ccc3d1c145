#pragma once

#include "model/runs/SVParDataFinder.h"

#include <string>

class SVSPParagraphDataMgr;
class SVTextDisplay;

// The edit-bookmarks dialog over a script pane: lists the bookmarks of the pane's script text and
// lets the writer rename, remove and go to them. The list is a working copy read when the dialog
// is made; the script text changes only at Commit. Run shows the window and returns when it
// closes. An index is a row of the list, from 0; one outside it changes nothing.
class SVEditBookmarksDialog {
public:
    // The bookmarks of the pane's script text, in text order (none over another text).
    explicit SVEditBookmarksDialog(SVTextDisplay& pane);
    virtual ~SVEditBookmarksDialog() = default;
    SVEditBookmarksDialog(const SVEditBookmarksDialog&) = delete;
    SVEditBookmarksDialog& operator=(const SVEditBookmarksDialog&) = delete;

    virtual void Run() = 0;

    int GetBookmarkCount() const;
    // Empty for an index outside the list.
    std::string GetBookmarkName(int index) const;
    void RenameBookmark(int index, const std::string& name);
    // The later bookmarks move up.
    void DeleteBookmark(int index);
    // Selects the bookmark's paragraph in the pane and scrolls it into view (hidden outline text
    // is shown first); the dialog stays.
    void GoToBookmark(int index);
    // Writes the list into the script text: every bookmark is cleared, then each one left is set
    // on its paragraph under its name (an empty name is no bookmark). A list that differs from
    // the script's is one undo step of the script and marks the document modified; an unchanged
    // one writes nothing.
    void Commit();

    SVTextDisplay& GetPane() const { return mPane; }

private:
    SVSPParagraphDataMgr* Manager() const;
    bool IsValid(int index) const;

    SVTextDisplay& mPane;
    SVParDataFinder mFinder;
};
