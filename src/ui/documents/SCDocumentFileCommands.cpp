/*
 * Adds the Save To, template, backup and print actions to a responder. The actions keep a pointer
 * to the document and look up its core document when they run; apart from printing, they work
 * through a short-lived SCDocumentFileCommands object. Save To sets an export command on the
 * script, asks for a place and a type, writes, and then clears the command again. A template for
 * the writer's own folder ends in the same save-to call, after its name and any existing file have
 * been checked.
 */
#include "ui/documents/SCDocumentFileCommands.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVFileNameFilter.h"
#include "core/services/logs/SVLogStream.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVSPDocument.h"
#include "platform/commands/SCResponder.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/documents/SCNSDocumentController.h"
#include "ui/boards/SCPlotwallPdf.h"
#include "ui/documents/SCSaveScriptAsTemplateDialog.h"
#include "ui/printing/SCPrintDialogs.h"
#include "ui/printing/SCPrintPreviewDialogWindowController.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The result is for immediate use, since the platform document may hold another core document by
// the next command.
SVDocument* CoreDocumentOf(const SCNSDocument& document) {
    const SCDocument* platform = document.GetSCDocument();
    return platform ? platform->GetDocument() : nullptr;
}

// The type the writer picked when it is offered and the path ends with its extension; else the
// offered type whose extension the path ends with (the first of several); else the first
// offered type.
std::string TypeOfChoice(const SCSavePanelChoice& choice, const std::vector<std::string>& types) {
    // The extension keeps its dot: "Draft.pdf" gives ".pdf", compared as "pdf". "Draft" gives an
    // empty string, which is tested first because substr(1) on it would throw. The comparison is
    // exact, so case counts.
    const std::string extension = fs::path(choice.path).extension().string();
    const auto named = [&extension](const std::string& type) {
        return !extension.empty() && extension.substr(1) == SCNSDocument::ExtensionForType(type);
    };
    // Several types may share an extension, so the picked type is tried before the search that
    // would settle for the first match.
    if (std::find(types.begin(), types.end(), choice.type) != types.end() && named(choice.type))
        return choice.type;
    const auto first = std::find_if(types.begin(), types.end(), named);
    if (first != types.end())
        return *first;
    // An unknown or missing extension does not stop the save; the first offered type is written to
    // the path as it was entered.
    return types.empty() ? std::string() : types.front();
}

// The writer's templates folder, made with its parents when missing; nothing when it cannot be
// had.
std::optional<fs::path> TemplatesFolder(std::string& failure) {
    // Failures come back as text for the caller's alert, whether they arrive as an error code or
    // as an exception.
    try {
        const fs::path folder = SVDirectoryFactory::Instance().GetUserTemplatesFolderSpec().GetPath();
        if (folder.empty()) {
            failure = "The folder has no place on this computer.";
            return std::nullopt;
        }
        std::error_code error;
        fs::create_directories(folder, error);
        // Creating a folder that already exists is no error, so the second test is what makes sure
        // that the path really is a directory.
        if (error || !fs::is_directory(folder)) {
            failure = error ? error.message() : "It is not a folder.";
            return std::nullopt;
        }
        // Canonical form has no links, dots or trailing slash. AddToMyTemplates compares this path
        // with a destination's parent_path(), and a trailing slash alone would make the two
        // differ.
        return fs::canonical(folder);
    } catch (const std::exception& e) {
        failure = e.what();
        return std::nullopt;
    }
}

} // namespace

void SCDocumentFileCommands::Install(SCResponder& responder, SCNSDocument& document) {
    SCNSDocument* target = &document;
    // The sender's command id selects the export, so a sender without an implementation is logged
    // and refused before its id is read.
    responder.AddAction(kSaveToAction, [target](SVCommandUIObject& sender) {
        if (!sender.GetImp()) {
            SVLogStream::Log(kUnrecognizedSender);
            return false;
        }
        return SCDocumentFileCommands(*target).SaveDocumentTo(sender.GetCommandID());
    });
    responder.AddAction(kSaveToMyTemplateAction,
                        [target](SVCommandUIObject&) { return SCDocumentFileCommands(*target).SaveToMyTemplate(); });
    responder.AddAction(kBackupAction, [target](SVCommandUIObject&) { return SCDocumentFileCommands(*target).Backup(); });
    // Print and Print Preview run on the core document the platform document holds when chosen.
    const auto onCore = [&responder, target](const char* action, void (*run)(SVDocument&)) {
        // The stored closure copies target and run; the responder reference is used during Install
        // alone.
        responder.AddAction(action, [target, run](SVCommandUIObject&) {
            SCDocument* platform = target->GetSCDocument();
            SVDocument* core = platform ? platform->GetDocument() : nullptr;
            if (core)
                run(*core);
            return core != nullptr;
        });
    };
    onCore(kPrintAction, sv::ui::PrintDocument);
    onCore(kPrintPreviewAction, [](SVDocument& core) { sv::ui::ShowPrintPreview(core, sv::ui::PrintDocument); });
}

// ---- Save To ----

bool SCDocumentFileCommands::SaveDocumentTo(int tag) {
    // The template command shares this entry but needs no export command, so it leaves before one
    // is set.
    if (tag == kSaveToMyTemplateCommand)
        return SaveToMyTemplate();
    if (tag != kScriptExportCommand && tag != kPlotwallExportCommand)
        return false;
    if (tag == kPlotwallExportCommand) {
        // The Plotwall is written as PDF alone; a document without one writes nothing.
        auto* script = dynamic_cast<SVSPDocument*>(CoreDocumentOf(mDocument));
        if (!script || !sv::ui::HasPlotwall(script))
            return false;
        script->SetPDFOnlyExport(true);
        // The flag has to last through both the panel and the write. The guard drops it on every
        // way out, including a cancelled panel or an exception.
        const SVScopeGuard restore([script] { script->SetPDFOnlyExport(false); });
        SetExportCmd(tag);
        return RunSaveDocumentTo();
    }
    SetExportCmd(tag);
    return RunSaveDocumentTo();
}

bool SCDocumentFileCommands::RunSaveDocumentTo() {
    // Declared before the first return, so a missing controller, an empty type list, a cancel and
    // a finished write all clear the export command. It is still set while SaveToURL runs.
    const SVScopeGuard clear([this] { ClearExportCmd(); });
    SCNSDocumentController* controller = mDocument.GetController();
    if (!controller)
        return false;
    const std::vector<std::string> types = mDocument.WritableTypesForSaveOperation(SCNSDocument::kSaveToOperation);
    if (types.empty())
        return false;
    const std::optional<SCSavePanelChoice> chosen =
        controller->RunSavePanel(mDocument, SCNSDocument::NameWithoutExtension(mDocument.GetDisplayName()), types);
    if (!chosen || chosen->path.empty())
        return false;
    return mDocument.SaveToURL(chosen->path, TypeOfChoice(*chosen, types), SCNSDocument::kSaveToOperation);
}

// Does nothing unless the core document is a script; Save To still goes on to the panel for other
// documents.
void SCDocumentFileCommands::SetExportCmd(int command) {
    if (auto* script = dynamic_cast<SVSPDocument*>(CoreDocumentOf(mDocument)))
        script->SetExportCommand(command);
}

void SCDocumentFileCommands::ClearExportCmd() { SetExportCmd(0); }

// ---- Save to My Template ----

bool SCDocumentFileCommands::SaveToMyTemplate() {
    // The alert takes its second button's title first.
    const int answer = ShowSheetAlert(std::string(), kCreateTemplateMessage, kCreateTemplateInformative, kSaveButton,
                                      kAddToMyTemplatesButton, kCancelButton, true, true, true);
    // Cancel, like any answer other than these two, writes nothing.
    if (answer == kSheetFirstButton)
        return AddToMyTemplates();
    if (answer == kSheetSecondButton)
        return SaveTemplateElsewhere();
    return false;
}

bool SCDocumentFileCommands::SaveTemplateElsewhere() {
    auto* galley = dynamic_cast<SVGalleyDocument*>(CoreDocumentOf(mDocument));
    if (!galley)
        return false;
    SCSaveScriptAsTemplateDialog panel(*galley, kNameTitle, SCNSDocument::NameWithoutExtension(galley->GetName(2)));
    // Flag 1: the panel leaves the text's page flags alone.
    return panel.Run(1) != 0;
}

// Refuses an empty name, the two directory names and anything with a slash: "Draft 2" passes,
// "Acts/One" does not. A null character is refused because system calls end a path there, which
// would cut off the rest, extension included.
bool SCDocumentFileCommands::IsUsableTemplateName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool SCDocumentFileCommands::AddToMyTemplates() {
    std::string failure;
    const std::optional<fs::path> folder = TemplatesFolder(failure);
    if (!folder) {
        ShowAlert(kNoFolderMessage, failure, kAlertOK);
        return false;
    }
    // The prompt starts with the file's name; a document without one offers its display name, less
    // the extension.
    std::string initial = mDocument.GetNameOfFile();
    if (initial.empty())
        initial = SCNSDocument::NameWithoutExtension(mDocument.GetDisplayName());
    const InputDialogResult entered =
        ShowInputDialog(kNamePrompt, kNameTitle, initial, kNameButton, SVFileNameFilter());
    if (entered.IsCancelled())
        return false;
    const std::string& name = entered.GetText();
    // "Draft" becomes "Draft.svxt" in the folder. Building the path touches no file, so it can
    // precede the checks. The parent and filename comparisons catch what the name test lets
    // through, such as a backslash where the platform reads it as a separator.
    const fs::path destination = *folder / (name + ".svxt");
    // The name goes into a path: it must stay a name of a file right in the templates folder.
    if (!IsUsableTemplateName(name) || destination.parent_path() != *folder ||
        destination.filename() != fs::path(name + ".svxt")) {
        ShowAlert(kRefusedNameMessage, kRefusedNameInformative, kAlertOK);
        return false;
    }
    std::error_code error;
    // symlink_status looks at the link itself, so even a link with no target counts as existing
    // and leads to the question below.
    if (fs::exists(fs::symlink_status(destination, error))) {
        // Refuses to write a copy over the file the document was opened from, however its path is
        // spelled. When the comparison fails it gives false, and the writer is asked about
        // replacing instead.
        if (!mDocument.GetFilePath().empty() && fs::equivalent(destination, mDocument.GetFilePath(), error)) {
            ShowAlert(kOwnFileMessage, std::string(), kAlertOK);
            return false;
        }
        const int replace = ShowAlert(std::string(kReplaceButton) + " \"" + name + "\"?", kReplaceInformative,
                                      kAlertOKCancel, nullptr, nullptr, kReplaceButton, kCancelButton);
        // Any answer but OK leaves the existing template untouched.
        if (replace != kAlertResultOK)
            return false;
    }
    // A copy (a save-to): the document keeps its own file, type and unsaved-changes state. A
    // failed write is told to the writer there.
    return mDocument.SaveToURL(destination.string(), SCNSDocument::kTemplateType, SCNSDocument::kSaveToOperation);
}

// ---- Back Up ----

bool SCDocumentFileCommands::Backup() {
    auto* galley = dynamic_cast<SVGalleyDocument*>(CoreDocumentOf(mDocument));
    if (!galley)
        return false;
    // True tells the command road that the backup was asked for; it does not report the outcome.
    galley->Backup();
    return true;
}
