#pragma once

#include <memory>

class SCNSDocument;
class SCResponder;
class SVTrackChangesPopoverLink;

// The document menu's actions that run on the document's core document, added to the document's
// link of the command road by the menu table's action names:
//
// - Undo and Redo on the core document's undo manager (a script's or a rich text's), when it has
//   a step to undo or redo and the document is not read-only.
// - The script commands of the script document's command handler: script notes shown or hidden,
//   a script note or a general note, the label, alternates added and removed, the paragraph
//   reverted (its character formatting cleared first with Option held), the scene number, the
//   omitted scene, the five cue extensions, tag mode and Tag All Characters, revision mode, marked
//   and cleared revisions, the locked pages, and the tracked changes (tracking on and off, accept
//   and reject at the caret or all, next and previous, on the focused script view's text and its
//   tracked-change popover, which accepting and rejecting close); Unlock A Pages, Unlock All Pages
//   and Adjust Current Locked Page refresh the document afterwards.
// - The reports of the script document by their command ids, through the report launcher.
// - The Format Assistant through the platform's Format Assistant, when one is installed.
// - The Cuewise settings dialog on the script's window.
// - The script's Cast List dialog (modal) and Highlight Characters sheet (on the script's window).
// - The reformat palette over the front script, the names database window, and the macros window
//   of the script (window-modal on its window).
// - The element styles dialog and the paragraph numbers dialog (modal) of the script.
// - The speech control panel (Speech Control), made once for the process and brought to the front.
// - Assign Voices: the voices dialog on the front script window, through its command.
// - The header and footer sheet on the front document window, for the script's text or the rich
//   text's.
// - Page Layout ("Page Layout" recorded as a usage event) through the page layout command of a
//   script or a rich-text document; Watermark through the watermark command of a paged document.
// - The withdrawn collaboration entries: Host Collaboration does nothing; Join Collaboration
//   fails as deprecated, and the failure is logged, never passed on to the event loop.
//
// Each action finds the core document when it runs (a revert replaces it) and answers whether it
// ran: an action of a script does nothing, and answers false, for a rich-text document. Other
// features add their document actions to the same link with SCResponder::AddAction. Main thread
// only.
class SCDocumentActions {
public:
    static constexpr char kUndoAction[] = "undo";
    static constexpr char kRedoAction[] = "redo";
    static constexpr char kFormatAssistantAction[] = "formatAssistant";
    static constexpr char kEditCuewiseAction[] = "editCuewise";
    static constexpr char kCastListAction[] = "castListDialogue";
    static constexpr char kReplaceCharacterAction[] = "replaceCharacter";
    static constexpr char kReformatAction[] = "reformatDlg";
    static constexpr char kNamesDatabaseAction[] = "namesDatabase";
    static constexpr char kEditMacrosAction[] = "editMacros";
    static constexpr char kElementsAction[] = "elementsDialogue";
    static constexpr char kParagraphNumbersAction[] = "paragraphNumberDialogue";
    static constexpr char kTargetScriptLengthAction[] = "targetScriptLength";
    static constexpr char kSpeechControlAction[] = "speechControl";
    static constexpr char kHighlightCharactersAction[] = "highlightCharactersDialogue";
    static constexpr char kAssignVoicesAction[] = "editActors";
    static constexpr char kHeaderAndFooterAction[] = "headerAndFooter";
    static constexpr char kPageLayoutAction[] = "pageLayout";
    static constexpr char kEditWatermarkAction[] = "editWatermark";
    static constexpr char kHostCollaborationAction[] = "hostCollaboration";
    static constexpr char kJoinCollaborationAction[] = "joinCollaboration";
    // What Join Collaboration fails with.
    static constexpr char kJoinCollaborationDeprecated[] = "deprecated: use openCollaboration";

    SCDocumentActions() = delete;

    // Adds the actions for the document to its link (which the document outlives).
    static void Install(SCResponder& link, SCNSDocument& document);

    // What Speech Control shows: the interactive launch installs the table read's panel (the
    // program's conversion links neither the panel nor its player, which fetches premium voices).
    // None installed: the action does nothing and answers false.
    using SpeechPanelOpener = void (*)();
    static void SetSpeechPanelOpener(SpeechPanelOpener opener);

    // The tracked-change popover of the focused script view, as the track-changes actions reach
    // it for one command: the interactive launch installs the popovers' own. None installed, or
    // none answered: Next and Previous Tracked Change find nothing and answer false, and accept
    // and reject act on the change after the caret.
    using TrackChangesPopoverFinder = std::unique_ptr<SVTrackChangesPopoverLink> (*)();
    static void SetTrackChangesPopoverFinder(TrackChangesPopoverFinder finder);
};
