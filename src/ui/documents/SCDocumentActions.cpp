/*
 * Connects the names of menu actions to the code that carries them out for one document. Install
 * adds a handler for each name to the responder, some from tables and the rest one by one. The
 * handlers that need the document hold a reference to it and look up its core document, script or
 * window when the action runs, so a missing or different kind of document gives false instead of a
 * crash. The speech panel and the track-changes popover are reached through two process-wide
 * slots, which are also read at that moment and may therefore be filled after Install.
 */
#include "ui/documents/SCDocumentActions.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/events/SVEvent.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "model/documents/SVHighlightCharactersDlg.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVReportLauncher.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/dialogs/SVPageLayoutCommand.h"
#include "model/pagination/dialogs/SVWatermarkCommand.h"
#include "core/services/commands/SVCommand.h"
#include "model/revisions/commands/SVTrackChangesCommands.h"
#include "model/revisions/commands/SVTrackChangesFocus.h"
#include "model/revisions/commands/SVTrackChangesIDs.h"
#include "model/revisions/commands/SVTrackChangesPopoverLink.h"
#include "model/speech/SVAssignVoicesCommand.h"
#include "model/textcommands/SVScriptCmdHandler.h"
#include "platform/commands/SCResponder.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/cuewise/SCCuewiseSettingsDialog.h"
#include "ui/dialogs/tools/SCMacrosDialogController.h"
#include "ui/dialogs/tools/SCNamesDatabaseDialog.h"
#include "ui/dialogs/tools/SCReformatDialog.h"
#include "model/script/SVScript.h"
#include "ui/dialogs/styles/SCEditElementsDialogController.h"
#include "ui/dialogs/styles/SCParagraphNumbersDialog.h"
#include "ui/dialogs/SCReplaceCharacterDlg.h"
#include "ui/dialogs/SCScriptCastListDlgController.h"
#include "ui/printing/SCHeaderSheet.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/SCSPWindow.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// A function-local static is set up at first use, so the slot can be filled during start-up
// whatever the order of initialisation. It stays null until an opener is set.
SCDocumentActions::SpeechPanelOpener& SpeechPanelOpenerSlot() {
    static SCDocumentActions::SpeechPanelOpener opener = nullptr;
    return opener;
}

SCDocumentActions::TrackChangesPopoverFinder& TrackChangesPopoverFinderSlot() {
    static SCDocumentActions::TrackChangesPopoverFinder finder = nullptr;
    return finder;
}

using ScriptCommand = void (SVSPCommandHndlr::*)();

// One row of a table that Install turns into handlers. The command is a member function pointer
// without arguments or result, so a handler can report that it ran but not whether it changed
// anything.
struct ScriptAction {
    const char* action;
    ScriptCommand command;
    // Whether the document is refreshed once the command has run.
    bool refresh = false;
};

// Some names differ only in case, such as processAddOSExtension and processAddosExtension, and
// lead to different commands, so their spelling has to be kept exactly. The rows marked true
// refresh the document afterwards: unlockAPages does, label does not.
constexpr std::array kScriptActions{
    ScriptAction{"toggleScriptNotes", &SVSPCommandHndlr::ProcessToggleScriptNotes},
    ScriptAction{"label", &SVSPCommandHndlr::ProcessLabel},
    ScriptAction{"addAlt", &SVSPCommandHndlr::ProcessAddAlt},
    ScriptAction{"removeAlt", &SVSPCommandHndlr::ProcessRemoveAlt},
    ScriptAction{"editSceneNumber", &SVSPCommandHndlr::ProcessEditSceneNumber},
    ScriptAction{"omitScene", &SVSPCommandHndlr::ProcessOmitScene},
    ScriptAction{"processAddCONTExtension", &SVSPCommandHndlr::ProcessAddCONTExtension},
    ScriptAction{"processAddOSExtension", &SVSPCommandHndlr::ProcessAddOSExtension},
    ScriptAction{"processAddosExtension", &SVSPCommandHndlr::ProcessAddosExtension},
    ScriptAction{"processAddVOExtension", &SVSPCommandHndlr::ProcessAddVOExtension},
    ScriptAction{"processAddvoExtension", &SVSPCommandHndlr::ProcessAddvoExtension},
    ScriptAction{"toggleTagMode", &SVSPCommandHndlr::ProcessToggleTagMode},
    ScriptAction{"tagAllCharacters", &SVSPCommandHndlr::ProcessTagAllCharacters},
    ScriptAction{"revisionMode", &SVSPCommandHndlr::ProcessRevisionMode},
    ScriptAction{"markRevised", &SVSPCommandHndlr::ProcessMarkRevised},
    ScriptAction{"clearRevision", &SVSPCommandHndlr::ProcessClearRevision},
    ScriptAction{"lockPages", &SVSPCommandHndlr::ProcessLockPages},
    ScriptAction{"relockPages", &SVSPCommandHndlr::ProcessRelockPages},
    ScriptAction{"editLockedPageNumber", &SVSPCommandHndlr::ProcessEditLockedPageNumber},
    ScriptAction{"addLockedPage", &SVSPCommandHndlr::ProcessAddLockedPage},
    ScriptAction{"unlockPage", &SVSPCommandHndlr::ProcessUnlockPage},
    ScriptAction{"unlockAPages", &SVSPCommandHndlr::ProcessUnlockAPages, true},
    ScriptAction{"unlockAllPages", &SVSPCommandHndlr::ProcessUnlockAllPages, true},
    ScriptAction{"adjustCurrentLockedPage", &SVSPCommandHndlr::ProcessAdjustCurrentLockedPage, true},
};

// Pairs an action name with the report kind that is passed unchanged to the report launcher.
struct ReportAction {
    const char* action;
    int kind;
};

// A row added here becomes an action without a change to Install, as its loop covers the whole
// table.
constexpr std::array kReportActions{
    ReportAction{"sceneReport", sv::reports::kSceneReport},
    ReportAction{"scriptnoteReport", sv::reports::kScriptNoteReport},
    ReportAction{"scriptReport", sv::reports::kScriptReport},
    ReportAction{"characterReport", sv::reports::kCharacterReport},
    ReportAction{"locationReport", sv::reports::kLocationReport},
    ReportAction{"castReport", sv::reports::kCastReport},
    ReportAction{"statisticsReport", sv::reports::kStatisticsReport},
    ReportAction{"tagsReport", sv::reports::kTagsReport},
};

// Pairs an action name with a command ID, which RunTrackChangesCommand turns into a command object
// for each run.
struct TrackChangesAction {
    const char* action;
    SVTrackChangesCommandID command;
    // Whether a shown popover is closed once the command has run: the commands that resolve
    // changes close it.
    bool closesPopover = false;
};

// The menu items' actions of the track-changes commands.
constexpr std::array kTrackChangesActions{
    TrackChangesAction{"toggleTrackChanges", SVTrackChangesCommandID::kToggleMenu},
    TrackChangesAction{"acceptAllTrackedChanges", SVTrackChangesCommandID::kAcceptAll, true},
    TrackChangesAction{"rejectAllTrackedChanges", SVTrackChangesCommandID::kRejectAll, true},
    TrackChangesAction{"acceptTrackedChange", SVTrackChangesCommandID::kAccept, true},
    TrackChangesAction{"rejectTrackedChange", SVTrackChangesCommandID::kReject, true},
    TrackChangesAction{"nextTrackedChange", SVTrackChangesCommandID::kNext},
    TrackChangesAction{"previousTrackedChange", SVTrackChangesCommandID::kPrevious},
};

// Runs the track-changes command on the focused script view's text and its popover.
bool RunTrackChangesCommand(SVSPDocument& script, const TrackChangesAction& entry) {
    const SCDocumentActions::TrackChangesPopoverFinder finder = TrackChangesPopoverFinderSlot();
    // Without a finder, or when it finds nothing, the command is made with a null popover. The
    // popover is declared before the command, so it outlives the command that was given its raw
    // pointer.
    const std::unique_ptr<SVTrackChangesPopoverLink> popover = finder ? finder() : nullptr;
    const std::unique_ptr<SVCommandImp> command =
        sv::trackchanges::MakeCommand(ToInt(entry.command), &script, popover.get(), sv::trackchanges::FocusedScriptText());
    // False both when no command could be made and when the command itself reports failure.
    const bool ran = command && command->Execute();
    // Does not depend on the result: a shown popover is hidden even when an accept or reject
    // returned false.
    if (entry.closesPopover && popover && popover->IsShown())
        popover->Hide();
    return ran;
}

// Null when the document has no platform document, or when that one has no core document.
SVDocument* CoreOf(const SCNSDocument& document) {
    const SCDocument* platform = document.GetSCDocument();
    return platform ? platform->GetDocument() : nullptr;
}

// A dynamic_cast of null is null, so one test of the result covers a missing core document as well
// as one that is not a script, such as a rich text.
SVSPDocument* ScriptOf(const SCNSDocument& document) { return dynamic_cast<SVSPDocument*>(CoreOf(document)); }

// The Qt window of the document's window, which a dialog of the document stands on; null without.
QWidget* WindowOf(const SCNSDocument& document) {
    const SCDocument* platform = document.GetSCDocument();
    auto* window = platform ? dynamic_cast<SCDocumentWindow*>(platform->GetDocumentWindow()) : nullptr;
    return window ? window->GetMainWindow() : nullptr;
}

// Undo or Redo on the core document's own undo manager.
bool RunUndoRedo(const SCNSDocument& document, bool redo) {
    SVDocument* core = CoreOf(document);
    // Whether a step is available is asked of the direction requested only: a document with steps
    // to undo but none to redo returns false for Redo.
    if (!core || core->IsReadOnly() || !(redo ? core->CanRedo() : core->CanUndo()))
        return false;
    if (redo)
        core->Redo();
    else
        core->Undo();
    return true;
}

// The withdrawn entry that once joined a collaboration session: sessions start from the
// Collaborate item now.
[[noreturn]] void JoinCollaboration() { throw std::runtime_error(SCDocumentActions::kJoinCollaborationDeprecated); }

} // namespace

// Replaces the earlier opener for the whole process. With null the speech action returns false.
void SCDocumentActions::SetSpeechPanelOpener(SpeechPanelOpener opener) {
    SpeechPanelOpenerSlot() = opener;
}

// Replaces the earlier finder for the whole process. With null the track-changes commands still
// run, but without a popover.
void SCDocumentActions::SetTrackChangesPopoverFinder(TrackChangesPopoverFinder finder) {
    TrackChangesPopoverFinderSlot() = finder;
}

// The handlers keep a reference to the document, so it must outlive the actions added to the link.
void SCDocumentActions::Install(SCResponder& link, SCNSDocument& document) {
    link.AddAction(kUndoAction, [&document](SVCommandUIObject&) { return RunUndoRedo(document, false); });
    link.AddAction(kRedoAction, [&document](SVCommandUIObject&) { return RunUndoRedo(document, true); });

    for (const ScriptAction& entry : kScriptActions) {
        // The table row is copied into the handler. The script is looked up at each run, because
        // the core document behind the reference may not be the same one as at installation.
        link.AddAction(entry.action, [&document, entry](SVCommandUIObject&) {
            SVSPDocument* script = ScriptOf(document);
            if (!script)
                return false;
            (script->*entry.command)();
            // Comes after the command, so that the refresh works on the changed document.
            if (entry.refresh)
                script->Refresh();
            return true;
        });
    }
    // The two note actions share this helper and differ just in the flag. The outer references are
    // used only while Install runs; the stored handler keeps the document and its own copy of the
    // flag.
    const auto addNote = [&link, &document](const char* action, bool anchored) {
        link.AddAction(action, [&document, anchored](SVCommandUIObject&) {
            SVSPDocument* script = ScriptOf(document);
            if (script)
                script->ProcessNewScriptNote(anchored);
            return script != nullptr;
        });
    };
    addNote("addNewScriptnote", true);
    addNote("addGeneralNote", false);
    // Option held clears the paragraphs' own character formatting first.
    link.AddAction("revertParagraph", [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        if (script)
            script->ProcessRevertParagraph(sv::IsShortcutCharacter(U':'));
        return script != nullptr;
    });

    for (const TrackChangesAction& entry : kTrackChangesActions) {
        // Unlike the table commands above, the result here is that of the command, so an accept
        // that fails returns false even for a script.
        link.AddAction(entry.action, [&document, entry](SVCommandUIObject&) {
            SVSPDocument* script = ScriptOf(document);
            return script && RunTrackChangesCommand(*script, entry);
        });
    }

    // The table read's panel, one for the process; the tables disable it for a rich text.
    link.AddAction(kSpeechControlAction, [](SVCommandUIObject&) {
        // Read at each run and tested before the call, so the action returns false as long as no
        // opener has been set. The document plays no part.
        const SpeechPanelOpener opener = SpeechPanelOpenerSlot();
        if (opener)
            opener();
        return opener != nullptr;
    });

    for (const ReportAction& entry : kReportActions) {
        // Only the number of the kind is copied into the handler. The result says that there was a
        // script to report on, not how the report turned out.
        link.AddAction(entry.action, [&document, kind = entry.kind](SVCommandUIObject&) {
            SVSPDocument* script = ScriptOf(document);
            if (script)
                SVReportLauncher::RunReportCommand(*script, kind);
            return script != nullptr;
        });
    }

    link.AddAction(kFormatAssistantAction, [&document](SVCommandUIObject&) {
        const SVFormatAssistantFactory::Holder& assistant = SVFormatAssistantFactory::GetInstance();
        // The holder is empty when no assistant is installed, so it is tested before it is
        // dereferenced. The document only decides whether the assistant may be shown and is not
        // passed to it.
        if (!ScriptOf(document) || !assistant)
            return false;
        assistant->ShowFormatAssistant();
        return true;
    });

    link.AddAction(kEditCuewiseAction, [&document](SVCommandUIObject&) {
        SCDocument* platform = document.GetSCDocument();
        // Depends on the type of the window and not on that of the document, because the settings
        // are opened for an SCSPWindow. A document without a window of that type returns false.
        auto* window = platform ? dynamic_cast<SCSPWindow*>(platform->GetDocumentWindow()) : nullptr;
        if (window)
            sv::ui::OpenCuewiseSettings(*window);
        return window != nullptr;
    });

    link.AddAction(kCastListAction, [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        // The script object is dereferenced below, so a script document that has none must stop
        // here.
        if (!script || !script->GetScript())
            return false;
        SCScriptCastListDlgController::DoScriptCastListDlg(*script->GetScript(), WindowOf(document));
        return true;
    });

    link.AddAction(kReplaceCharacterAction, [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        const SCReplaceCharacterDlgFactory::Holder& dialogs = SCReplaceCharacterDlgFactory::GetInstance();
        // The dialog comes from a factory that may hold nothing, so the action needs an installed
        // factory as well as a script.
        if (!script || !script->GetScript() || !dialogs)
            return false;
        dialogs->Run(*script->GetScript(), WindowOf(document));
        return true;
    });

    link.AddAction(kReformatAction, [&document](SVCommandUIObject&) {
        // The script test decides only whether the dialog may open, as Show takes no document.
        if (!ScriptOf(document))
            return false;
        SCReformatDialog::Show();
        return true;
    });

    // Needs no document at all, so it returns true for a rich text as well as for a script.
    link.AddAction(kNamesDatabaseAction, [](SVCommandUIObject&) {
        SCNamesDatabaseDialog::Show();
        return true;
    });

    link.AddAction(kEditMacrosAction, [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        // Tests the script text instead of the script object, because the macros dialog works on
        // that text.
        if (!script || !script->GetScriptText())
            return false;
        SCMacrosDialogController::Show(*script->GetScriptText(), WindowOf(document));
        return true;
    });

    link.AddAction(kElementsAction, [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        // The dialog is given the whole document, but it is opened only when the document has its
        // script object.
        if (!script || !script->GetScript())
            return false;
        SCEditElementsDialogController::DoElementsDialog(*script, WindowOf(document));
        return true;
    });

    link.AddAction(kTargetScriptLengthAction, [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        if (!script || !script->GetScript())
            return false;
        // The handler is a temporary that lives for this one call.
        SVScriptCmdHandler(script->GetScript()).TargetScriptLength();
        return true;
    });

    link.AddAction(kParagraphNumbersAction, [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        // The dialog's constructor throws for a document without a script text, so that case is
        // turned away here, before the exception could leave the handler.
        if (!script || !script->GetScript() || !script->GetScript()->GetText())
            return false;
        // DoModal returns once the window has closed, so the temporary dialog lasts as long as it
        // is needed. Its result is ignored: the action returns true after Cancel as well as after
        // OK.
        SCParagraphNumbersDialog(*script, WindowOf(document)).DoModal();
        return true;
    });

    link.AddAction(kHighlightCharactersAction, [&document](SVCommandUIObject&) {
        SVSPDocument* script = ScriptOf(document);
        const SVHighlightCharactersDlgFactory::Holder& sheets = SVHighlightCharactersDlgFactory::GetInstance();
        // All three are needed: the script document, its script object and an installed sheet
        // factory.
        if (!script || !script->GetScript() || !sheets)
            return false;
        sheets->RunDialog(*script);
        return true;
    });

    link.AddAction(kAssignVoicesAction, [&document](SVCommandUIObject&) {
        // The command takes no document, so the test only keeps it from running when this document
        // is not a script. The result is the command's own.
        return ScriptOf(document) != nullptr && SVAssignVoicesCommand().Execute();
    });

    link.AddAction(kHeaderAndFooterAction, [&document](SVCommandUIObject&) {
        SVDocument* core = CoreOf(document);
        // Takes any core document, script or not, and leaves it to the sheet to report whether it
        // opened.
        return core && sv::ui::OpenHeaderSheetForDocument(*core);
    });

    // Page Layout: the script form for a script, the plain form for a rich text.
    link.AddAction(kPageLayoutAction, [&document](SVCommandUIObject&) {
        SVDocument* core = CoreOf(document);
        // Other kinds of document and a missing one end here, before the usage event, so only an
        // accepted request is counted.
        if (!dynamic_cast<SVSPDocument*>(core) && !dynamic_cast<SVRTDocument*>(core))
            return false;
        TrackUsageEvent(SVPageLayoutCommand::kUsageEvent);
        // The event is the same for both forms; only the command differs. The result is true once
        // the command has run, whatever Execute returns.
        if (dynamic_cast<SVSPDocument*>(core))
            SVScriptPageLayoutCommand(core).Execute();
        else
            SVPageLayoutCommand(core).Execute();
        return true;
    });

    link.AddAction(kEditWatermarkAction, [&document](SVCommandUIObject&) {
        // Asks for the more general SVGalleyDocument, as the watermark command takes that type and
        // not a script in particular.
        auto* paged = dynamic_cast<SVGalleyDocument*>(CoreOf(document));
        if (!paged)
            return false;
        SVWatermarkCommand(paged).Execute();
        return true;
    });

    link.AddAction(kHostCollaborationAction, [](SVCommandUIObject&) { return true; });
    // The exception is caught here and only logged, so it does not reach the caller of the action.
    // The action returns false because nothing was joined.
    link.AddAction(kJoinCollaborationAction, [](SVCommandUIObject&) {
        try {
            JoinCollaboration();
        } catch (const std::runtime_error& failure) {
            SVLogStream::Log(std::string("Join Collaboration: ") + failure.what());
        }
        return false;
    });
}
