#pragma once

#include <string>

class SVScript;
class SVSPText;
class SVTextDisplay;

// The script pane's bookmark and scene commands: add a bookmark, edit them, move to the next or
// previous one, select the scene of the selection, the mores-and-continueds dialog. The pane is
// borrowed; on a pane without a script text nothing happens.
class SVScriptPaneCommandHandler {
public:
    // The longest default bookmark name before "..." is added, in UTF-16 units.
    static constexpr int kLongestBookmarkName = 28;
    static constexpr char kBookmarkPrompt[] = "Bookmark name:";
    static constexpr char kBookmarkTitle[] = "Add Bookmark";

    explicit SVScriptPaneCommandHandler(SVTextDisplay* pane) : mPane(pane) {}
    SVScriptPaneCommandHandler(const SVScriptPaneCommandHandler&) = default;
    SVScriptPaneCommandHandler& operator=(const SVScriptPaneCommandHandler&) = default;
    virtual ~SVScriptPaneCommandHandler() = default;

    // Asks for a name (proposing DefaultBookmarkName) and stores it as the bookmark of the
    // paragraph at the selection start; a cancelled dialog changes nothing.
    virtual void AddBookmark();
    // Runs the edit-bookmarks dialog over the pane (SVEditBookmarksDialogFactory); nothing
    // without a factory.
    void EditBookmarks();
    void NextBookmark() { GoToBookmark(true); }
    void PreviousBookmark() { GoToBookmark(false); }
    // Selects the nearest bookmarked paragraph in the direction and brings it into view; beeps,
    // changing nothing, when there is none.
    void GoToBookmark(bool forward);
    // Selects the scene that holds the selection start and brings it into view; beeps when its
    // range is unresolved.
    void SelectScene();
    // Runs the mores-and-continueds dialog of the pane's script (SVMoreContinuedDialogFactory);
    // nothing without a factory or a script.
    void MoresAndContinueds();
    // The selected text when the selection lies within its paragraph, else the paragraph's text
    // up to a first full stop, question or exclamation mark at position 4 or later; over 28 units
    // it is cut (never inside a surrogate pair, before a blank at 16 or later) and ends in "...".
    std::string DefaultBookmarkName() const;
    // The pane's text when it is a script text, else null.
    SVSPText* GetScriptText() const;
    // The script of the pane's script text, else null.
    SVScript* GetScript() const;

private:
    SVTextDisplay* mPane;
};
