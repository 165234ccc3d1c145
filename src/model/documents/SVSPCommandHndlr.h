#pragma once

#include <functional>
#include <memory>
#include <string>

class SVAdjustPageChooser;
class SVCommandUIObject;
class SVElement;
class SVSPDocument;
class SVSPText;

// The script commands of a script document: validating their menu and toolbar items and running
// them on the document, its script text and the managers the text holds (notes, omitted scenes,
// tag mode, alternates, paragraph numbers, cue extensions, paragraph revert, revision marks and
// locked pages). The handler holds no state: every command reads the current document, text and
// selection when it runs. The script document is one; a script view may be another.
//
// Every operation checks again that the document is not read-only, since some callers (dictation)
// run them without validating first; then it does nothing.
class SVSPCommandHndlr {
public:
    // Command ids shared by menus, toolbars, keys and panes.
    static constexpr int kUndo = 11;
    static constexpr int kRedo = 28;
    static constexpr int kInsertNonSpeakingCharacter = 1211;
    static constexpr int kSpeechControl = 1421;
    static constexpr int kAssignVoices = 1423;
    static constexpr int kMarkRevised = 2200;
    static constexpr int kClearRevision = 2201;
    static constexpr int kRevisionMode = 2202;
    static constexpr int kTagMode = 2207;
    static constexpr int kTagAllCharacters = 2208;
    static constexpr int kToggleScriptNotes = 2402;
    static constexpr int kLockPages = 2500;
    static constexpr int kUnlockAPages = 2501;
    static constexpr int kUnlockAllPages = 2502;
    static constexpr int kRelockPages = 2503;
    static constexpr int kAdjustCurrentLockedPage = 2504;
    static constexpr int kEditLockedPageNumber = 2505;
    static constexpr int kAddLockedPage = 2506;
    static constexpr int kUnlockPage = 2507;
    static constexpr int kAddAlt = 2700;
    static constexpr int kRemoveAlt = 2701;
    static constexpr int kCollaborationSession = 7500;

    // The view options of SetViewOption.
    static constexpr int kHideScriptNotesOption = 1;
    static constexpr int kHideOmittedScenesOption = 4;

    // Undo actions of the commands.
    static constexpr int kCueExtensionAction = 17;
    static constexpr int kRevisionAction = 1015;
    static constexpr int kRevertParagraphAction = 1016;
    static constexpr int kOmitSceneAction = 1023;

    // The titles of Show / Hide Script Notes, Speech Control and Assign Voices.
    static constexpr char kShowScriptNotesTitle[] = "Show Script Notes";
    static constexpr char kHideScriptNotesTitle[] = "Hide Script Notes";
    static constexpr char kSpeechControlTitle[] = "Speech Control\u2026";
    static constexpr char kAssignVoicesTitle[] = "Assign Voices\u2026";

    // The alert answer that confirms a two-button question.
    static constexpr int kConfirm = 2;
    // The all-caps style bit of a character format.
    static constexpr int kAllCapsStyle = 0x8000;

    SVSPCommandHndlr() = default;
    SVSPCommandHndlr(const SVSPCommandHndlr&) = default;
    SVSPCommandHndlr& operator=(const SVSPCommandHndlr&) = default;
    virtual ~SVSPCommandHndlr();

    // The document the commands work on; null when there is none.
    virtual SVSPDocument* GetSPDocument() = 0;

    // ---- validation ----

    // Validates a command of the table (enabled state, check and title) and answers true; any
    // other id answers false and leaves the item untouched.
    bool UpdateCommand(SVCommandUIObject& uiObject);
    // Edit Locked Page Number and Add Locked Page, which the platform document validates itself:
    // enabled while at least one page is locked.
    bool CanEditLockedPageNumber();
    bool CanAddLockedPage();

    // ---- view options, notes, omitted scenes, tag mode, alternates ----

    void ProcessToggleScriptNotes();
    // A script note at the selection (anchored), or a general note; an anchored note's editor
    // opens.
    void ProcessNewScriptNote(bool anchored);
    void ProcessToggleOmittedScenes();
    // Kind 1 the hide-script-notes flag, kind 4 the hide-omitted-scenes flag; a change lays the
    // whole text out again and redraws it.
    void SetViewOption(bool value, int kind);
    // Omits the scene at the selection start, or offers to restore it when it is omitted.
    void ProcessOmitScene();
    void ProcessToggleTagMode();
    // Script → Tag All Characters, in tag mode only: one undo step "Tag Characters".
    void ProcessTagAllCharacters();
    void ProcessAddAlt();
    void ProcessRemoveAlt();

    // ---- paragraph numbers ----

    // Asks for the scene number of the paragraph at the selection start; an empty entry clears it.
    void ProcessEditSceneNumber();
    // Asks for the label of the paragraph at the selection start; an empty entry clears it.
    void ProcessLabel();
    // After confirmation, removes the numbers of every paragraph of the element.
    void ProcessDeleteSceneNumbers(const SVElement& element);
    // Numbers the paragraphs of the element from the start text, from the selection start or the
    // text start, restarting at the restart element as the options say. Without keepExisting,
    // numbers already given are replaced only after confirmation.
    void ProcessRenumberScenes(const SVElement& element, bool keepExisting, const std::string& start,
                               bool fromSelection, int restartOptions, const SVElement* restartElement);

    // ---- cue extensions and paragraph revert ----

    void ProcessAddOSExtension();
    void ProcessAddosExtension();
    void ProcessAddVOExtension();
    void ProcessAddvoExtension();
    // The script's continued-cue text (MORE/CONT'D settings).
    void ProcessAddCONTExtension();
    // Puts the extension behind the character name of the paragraph at the selection, in place of
    // the known extensions it carries, or only strips them when the paragraph carries the
    // requested one already. An empty extension does nothing.
    void ApplyCueExtension(const std::string& extension, bool lowerCase);
    // Applies again to every paragraph of the selection the element it has; with the flag the
    // paragraphs' visual character formatting goes first.
    void ProcessRevertParagraph(bool clearFormatting);

    // ---- revisions and locked pages ----

    void ProcessClearRevision();
    void ProcessMarkRevised();
    void ProcessRevisionMode();
    void ProcessLockPages();
    void ProcessUnlockAPages();
    void ProcessUnlockAllPages();
    void ProcessRelockPages();
    void ProcessAdjustCurrentLockedPage();
    void ProcessEditLockedPageNumber();
    void ProcessAddLockedPage();
    void ProcessUnlockPage();

    // The dialog that asks which page label begins at the caret when a locked page is adjusted;
    // the platform installs its maker. Without one nothing is adjusted.
    using AdjustPageChooserMaker = std::function<std::unique_ptr<SVAdjustPageChooser>()>;
    static void SetAdjustPageChooserMaker(AdjustPageChooserMaker maker);

private:
    // The document when it is there, has a script text and is not read-only; else null.
    SVSPDocument* EditableDocument();
    void UpdateTableCommand(SVCommandUIObject& uiObject, int id, SVSPDocument& document);
    void ApplyLockedPageEdit(bool add);
    void UnlockPages(bool all);
    // Empties the undo stacks, marks the document modified and posts "Script Changed".
    void FinishLockedPageChange(SVSPDocument& document);
};
