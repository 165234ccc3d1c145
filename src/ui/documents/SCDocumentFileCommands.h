#pragma once

#include <string>

class SCNSDocument;
class SCResponder;

// The file commands of a document beside Save and Save As: Save To by the menu item's tag (the
// template road for 416; an export for 1004 and 1007), Save to My Template, Back Up, Print and
// Print Preview (through the print dialogs and the preview window of ui/printing). The command
// link installs them as its actions. Main thread only.
//
// An export sets the script document's export command for as long as its save panel and the
// save that follows it run, so that the document offers and writes what the export is for; the
// command is cleared when the panel ends, saved or cancelled. The Plotwall's export (1007) offers
// PDF alone and does nothing for a document without a Plotwall.
//
// Save to My Template asks whether to add the document to the writer's templates or to save it
// elsewhere as a template. Adding asks for a name, refuses one that is not a plain file name (a
// "/" or NUL in it, ".", ".." or nothing), asks before replacing a template of that name, and
// writes the template into the templates folder (made when missing) as a copy: the document
// keeps its own title, file and unsaved-changes state. Every way that ends without a template
// written, other than the writer's Cancel, is told in an alert.
class SCDocumentFileCommands {
public:
    // The action names of the menu table's rows.
    static constexpr char kSaveToAction[] = "saveDocumentTo";
    static constexpr char kSaveToMyTemplateAction[] = "saveToMyTemplate";
    static constexpr char kBackupAction[] = "backup";
    static constexpr char kPrintAction[] = "printDocument";
    static constexpr char kPrintPreviewAction[] = "printPreviewDialogue";

    // The tags Save To understands.
    static constexpr int kSaveToMyTemplateCommand = 416;
    static constexpr int kScriptExportCommand = 1004;
    static constexpr int kPlotwallExportCommand = 1007;

    // The log line of a Save To from a sender without a tag.
    static constexpr char kUnrecognizedSender[] = "SCNSDocument+CommandHandler saveDocumentTo: Cannot recognize sender";

    // The question of Save to My Template and its buttons.
    static constexpr char kCreateTemplateMessage[] = "Create a custom Scrivora template?";
    static constexpr char kCreateTemplateInformative[] =
        "You can add this document to the Template Chooser, or save it to your computer.";
    static constexpr char kAddToMyTemplatesButton[] = "Add to My Templates...";
    static constexpr char kSaveButton[] = "Save...";
    static constexpr char kCancelButton[] = "Cancel";
    // The name asked for a template added to the writer's templates.
    static constexpr char kNameTitle[] = "Save As Template";
    static constexpr char kNamePrompt[] = "Save As:";
    static constexpr char kNameButton[] = "Save";
    // The question before an existing template is replaced ("Replace \"name\"?").
    static constexpr char kReplaceInformative[] =
        "A file with same name already exists in My Templates.\nReplacing it will overwrite its current contents.";
    static constexpr char kReplaceButton[] = "Replace";
    // The alerts of a template that was not added.
    static constexpr char kRefusedNameMessage[] = "The name cannot be used for a template.";
    static constexpr char kRefusedNameInformative[] =
        "Please use a name without \"/\" that is not \".\" or \"..\".";
    static constexpr char kNoFolderMessage[] = "The My Templates folder could not be made.";
    static constexpr char kOwnFileMessage[] = "A template cannot replace the document's own file.";

    explicit SCDocumentFileCommands(SCNSDocument& document) : mDocument(document) {}

    // Adds the actions to the responder (the document's command link); they live with it.
    static void Install(SCResponder& responder, SCNSDocument& document);

    // Save To with the sender's tag: the template road for 416, an export for 1004 and 1007,
    // nothing for any other tag. Answers whether something was written.
    bool SaveDocumentTo(int tag);
    // The save panel of an export, with the types the document offers for it; the export
    // command is cleared when it ends, whatever the outcome.
    bool RunSaveDocumentTo();
    // The script document's export command; nothing for a document that is not a script.
    void SetExportCmd(int command);
    void ClearExportCmd();

    // The question, then the chosen road. Answers whether a template was written.
    bool SaveToMyTemplate();
    // Asks for a name and writes the template into the writer's templates folder.
    bool AddToMyTemplates();
    // The template save panel for the text-engine document, proposing its name.
    bool SaveTemplateElsewhere();

    // Writes a time-stamped copy of the text-engine document into the backup folder. False for
    // a document of another kind.
    bool Backup();

    // Whether the entered text may name a template file: not empty, not "." or "..", and
    // without "/" or NUL.
    static bool IsUsableTemplateName(const std::string& name);

private:
    SCNSDocument& mDocument;
};
