/*
 * Gathers the scripts to combine, then merges them into a fresh copy of the default template.
 * CombineFiles finds the front document and passes it to CombineFilesFrom, which has the files
 * picked, refuses unsaved ones, lets the writer set the order and has every file read. Only then
 * does Combine open the template and fill it in a completion callback. A cancelled choice ends the
 * run silently.
 */
#include "ui/exchange/SCFileCombiner.h"

#include "core/files/SVDirectorySpec.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "model/documents/SVSPDocument.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/documents/SCNSDocumentController.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/exchange/SCCombineScriptsTableViewController.h"
#include "ui/exchange/SCCombineScriptsWindowController.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr char kCurrentFileUnsaved[] = "Current file must be saved before combining";
constexpr char kFilesUnsaved[] = "Files must be saved before combining:\n";
constexpr char kChooseTitle[] = "Choose Files";
constexpr char kChoosePrompt[] = "Combine";
constexpr char kChooseFilter[] = "Scrivora Scripts (*.svx)";

void Alert(const std::string& informative)
{
    ShowAlert(SCFileCombiner::kAlertMessage, informative, 0);
}

// One spelling of a path for comparing files: absolute, with "." and ".." and links resolved as
// far as they exist.
std::string SamePathKey(const std::string& path)
{
    // Without links involved, "/s/./a.svx" and "/s/b/../a.svx" both give "/s/a.svx". When
    // resolving reports an error, the path is compared as it was spelled.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? path : resolved.string();
}

std::vector<std::string> ChooseWithOpenPanel(const std::string& title, const std::string& prompt,
                                             const std::string& filter)
{
    QFileDialog panel(nullptr, QString::fromStdString(title), QString(), QString::fromStdString(filter));
    panel.setFileMode(QFileDialog::ExistingFiles);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setLabelText(QFileDialog::Accept, QString::fromStdString(prompt));
    std::vector<std::string> chosen;
    if (sv::platform::RunModal(panel) != QDialog::Accepted)
        return chosen;
    for (const QString& file : panel.selectedFiles())
        chosen.push_back(file.toStdString());
    return chosen;
}

} // namespace

SCFileCombiner::SCFileCombiner(const std::string& basePath, SCNSDocumentController* controller)
    : mController(controller)
{
    SetBase(SVFileSpec(basePath));
}

// Must be called on a combiner held by a shared_ptr, as CombineFilesFrom makes it; otherwise
// shared_from_this throws.
void SCFileCombiner::Combine()
{
    // Cleared first, so a run that fails does not leave the document of an earlier one.
    mCombined = nullptr;
    SCDocumentFactory* factory = SCDocumentFactory::GetExisting();
    const SVFileSpec spec = factory ? factory->GetDefaultTemplateSpec() : SVFileSpec();
    if (spec.IsEmpty() || !spec.Exists() || !spec.GetDirectory().Exists()) {
        Alert("The screenplay template could not be found" +
              (spec.IsEmpty() ? std::string(".") : ": " + spec.GetPath()));
        return;
    }
    if (!mController)
        return;
    // The combiner lives until the completion has run.
    const std::shared_ptr<SVFileCombiner> keep = shared_from_this();
    mController->OpenDocumentWithContentsOfURL(spec.GetPath(), true, [this, keep](SCNSDocument* document, bool) {
        SCDocument* platform = document ? document->GetSCDocument() : nullptr;
        auto* script = platform ? dynamic_cast<SVSPDocument*>(platform->GetDocument()) : nullptr;
        // Covers a failed open, a document without a platform part and one of another kind.
        if (!script) {
            Alert("The screenplay template could not be opened.");
            return;
        }
        try {
            CombineInto(script);
        } catch (const std::exception& e) {
            // The copy holds what was read; the writer may close it without saving.
            Alert(e.what());
        }
        // Reached after an exception as well, so a partly filled copy is also left without a file
        // path, under the combined name, and recorded in mCombined.
        document->SetFilePath(std::string());
        document->SetDisplayName(kCombinedName);
        mCombined = document;
    });
}

void CombineFiles()
{
    // Any missing link, from the display to the front document to its platform side, leads to
    // null, and the command then does nothing.
    SVDisplayMgr* display = SVDisplayMgr::GetExisting();
    SVDocument* front = display ? display->GetFrontDocument() : nullptr;
    auto* platform = front ? dynamic_cast<SCDocument*>(front->GetPlatformDocument()) : nullptr;
    if (SCNSDocument* document = platform ? platform->GetNSDocument() : nullptr)
        CombineFilesFrom(*document);
}

std::shared_ptr<SCFileCombiner> CombineFilesFrom(SCNSDocument& front, const SCCombineFilesPrompts& prompts)
{
    // A script never saved has no path to give the combiner, and unsaved edits would not be in its
    // file.
    if (front.IsDocumentEdited() || front.GetFilePath().empty()) {
        Alert(kCurrentFileUnsaved);
        return nullptr;
    }
    const auto choose = prompts.chooseFiles ? prompts.chooseFiles : ChooseWithOpenPanel;
    const std::vector<std::string> chosen = choose(kChooseTitle, kChoosePrompt, kChooseFilter);
    if (chosen.empty())
        return nullptr;

    // The front script first; each file once, where it first appears.
    std::vector<std::string> paths{front.GetFilePath()};
    // Runs parallel to paths: the keys serve for comparing, while paths keeps the spelling as
    // chosen. With a.svx in front and b, a, b chosen, paths becomes a, b.
    std::vector<std::string> keys{SamePathKey(front.GetFilePath())};
    for (const std::string& path : chosen) {
        const std::string key = SamePathKey(path);
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            continue;
        paths.push_back(path);
        keys.push_back(key);
    }

    SCNSDocumentController* controller = front.GetController();
    // Only edited documents whose file takes part matter; they are all collected first, so that a
    // single alert names them together.
    std::vector<std::string> unsaved;
    if (controller)
        for (SCNSDocument* open : controller->GetOpenDocuments()) {
            if (!open || !open->IsDocumentEdited() || open->GetFilePath().empty())
                continue;
            if (std::find(keys.begin(), keys.end(), SamePathKey(open->GetFilePath())) != keys.end())
                unsaved.push_back(open->GetDisplayName());
        }
    if (!unsaved.empty()) {
        std::string names;
        for (const std::string& name : unsaved)
            names += (names.empty() ? "" : ", ") + name;
        Alert(kFilesUnsaved + names);
        return nullptr;
    }

    auto combiner = std::make_shared<SCFileCombiner>(paths.front(), controller);
    // The base was handed over just before, so the list now holds only the scripts to append,
    // which is what the window shows.
    paths.erase(paths.begin());
    {
        SCCombineScriptsWindowController window(paths, combiner->GetBase().GetPath());
        const int code = prompts.runWindow ? prompts.runWindow(window) : window.exec();
        if (code != 1)
            return nullptr;
    }
    // The window reordered this same vector in place, so the files are added in the writer's
    // order.
    for (const std::string& path : paths)
        combiner->AddFile(SVFileSpec(path));
    // Every file is read and checked before the copy is made.
    if (const std::optional<SVFileSpec> refused = combiner->Open()) {
        // Open answers the file it refused, and one such file stops the whole run before the
        // template is opened.
        Alert("\"" + refused->GetName() + "\" cannot be combined: it could not be read as a Scrivora script.");
        return nullptr;
    }
    combiner->Combine();
    return combiner;
}
