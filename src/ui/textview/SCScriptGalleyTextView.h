#pragma once

#include "model/speech/SVDictationTarget.h"
#include "ui/textview/SCGalleyTextView.h"

#include <functional>

class SCScriptDisplay;
class SVSPText;

// The text view of a script window: the text view over the script's pane, with the script's own
// commands (bookmarks, select scene) and their validation. A press first cancels an open Cuewise
// list; taking the keyboard focus queues the whole script for the background spelling check and
// has the Cuewise list window placed at this view's caret.
//
// Escape reaches the escape handler that the window installs before anything else sees it; the
// key is consumed only when the handler answers that it acted (leaving focus mode), so an
// Escape with nothing to leave goes on to the text. Spoken commands press Enter and Tab here as
// their dictation target. Main thread only.
class SCScriptGalleyTextView : public SCGalleyTextView, public SVDictationTarget {
    Q_OBJECT
public:
    // The Enter and Tab keys of the text view for spoken commands: a spoken new line is a new
    // paragraph whatever keys happen to be held on the keyboard.
    void InsertNewline() override { SCGalleyTextView::InsertParagraphBreak(); }
    void InsertTab() override { SCGalleyTextView::InsertTab(); }

    // The commands whose rules the script view adds.
    static constexpr int kSelectSceneCommand = 1101;
    static constexpr int kMoresAndContinuedsCommand = 1206;
    static constexpr int kCombineFilesCommand = 1449;
    static constexpr int kNamesDatabaseCommand = 1450;
    static constexpr int kAddBookmarkCommand = 2300;
    static constexpr int kBookmarksMenuCommand = 2301;
    static constexpr int kEditBookmarksCommand = 32931;
    static constexpr int kNextBookmarkCommand = 2302;
    static constexpr int kPreviousBookmarkCommand = 2303;
    static constexpr int kScriptNotesCommand = 2402;
    static constexpr int kOutlineEditorCommand = 1441;

    // Answers whether it handled the key.
    using KeyHandler = std::function<bool(SCScriptGalleyTextView& view, const QKeyEvent& event)>;

    explicit SCScriptGalleyTextView(QWidget* parent = nullptr);

    // Run on every script text view once it has its pane (features that attach to each view
    // install one); empty for none.
    using CreationHook = std::function<void(SCScriptGalleyTextView& view)>;
    static void SetCreationHook(CreationHook hook);

    // The pane as the script's pane (null when it is another kind) and its script text (null
    // without one).
    SCScriptDisplay* GetScriptDisplayPane() const;
    SVSPText* GetScriptText() const;
    // The element type of the paragraph at the selection start; 0 without a script text.
    int GetCurrentElementType() const override;

    // The handler of Escape (empty for none).
    void SetEscapeHandler(KeyHandler handler) { mEscapeHandler = std::move(handler); }

    // ---- script commands ----
    void AddBookmark();
    void NextBookmark();
    void PreviousBookmark();
    // Runs the Edit Bookmarks dialog over the view's pane.
    void EditBookmarks();
    // The pressed segment's tag: 2300 adds, 2302 goes to the next and 2303 to the previous
    // bookmark; any other does nothing.
    void BookmarkSegmentPressed(int tag);
    // Selects the scene that holds the selection and brings it into view.
    void SelectScene();
    // Opens the MORE and CONT'D sheet of the script (the installed dialog factory's).
    void MoresAndContinueds();

    void UpdateCommand(SVCommandUIObject& item) override;

    // ---- what a screen reader hears besides the text ----
    // " Continued" (or the script's own CONT'D text, without accents) after a character cue the
    // script marked as continued, while the selection is in a Character paragraph.
    std::string AccessibilityAdditionalText(const SVGenericRange<int>& range) const override;
    // "<element> Element " before the first line of a paragraph (a line without its last
    // character, or the whole paragraph), unless the reader came from within that paragraph.
    std::string AccessibilityPreTextDescription(const SVGenericRange<int>& range, int previousOffset) const override;
    // "Page <label>" when the range starts on another page than the previous offset (locked
    // pages by their labels, such as 2A).
    std::string AccessibilityPageNumber(const SVGenericRange<int>& range, int previousOffset) const override;

protected:
    std::unique_ptr<SCGalleyTextPP> CreateDisplayPaneImp() override;
    bool PreProcessKeyDown(const QKeyEvent& event) override;
    // The speech layer's command for the phrase, carried out on the script; never for a last
    // sentence of one character, nor outside a script text.
    bool ProcessSpokenText(const std::string& phrase, const std::string& sentence) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void AddScriptActions();
    // The whole script queued for the pane's as-you-type checker.
    void QueueWholeScriptForSpelling();
    // The Cuewise manager places its list window at this view's caret from now on.
    void InstallCuewiseScreenMapper();

    KeyHandler mEscapeHandler;
};
