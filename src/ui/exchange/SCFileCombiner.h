#pragma once

#include "model/exchange/combine/SVFileCombiner.h"

#include <functional>
#include <string>
#include <vector>

class SCCombineScriptsWindowController;
class SCNSDocument;
class SCNSDocumentController;

// The platform side of combining scripts: the new document comes from the default screenplay
// template, opened through the document controller as an untitled document, and is named
// "Combined Copy" once the combination is in it.
class SCFileCombiner : public SVFileCombiner {
public:
    static constexpr char kAlertMessage[] = "Combining Files";
    static constexpr char kCombinedName[] = "Combined Copy";

    // The base is the file at the path; the controller opens the template (not owned).
    SCFileCombiner(const std::string& basePath, SCNSDocumentController* controller);

    // Opens the default template as a new document and combines into it. A missing template, an
    // open that fails and a combination that throws are told to the writer in an alert.
    void Combine() override;
    // The document made by the last Combine (null until then or when none was made).
    SCNSDocument* GetCombinedDocument() const { return mCombined; }

private:
    SCNSDocumentController* mController;
    SCNSDocument* mCombined = nullptr;
};

// What the Combine Files command asks the writer, replaceable for tests.
struct SCCombineFilesPrompts {
    // The files chosen in the open panel (title, prompt, file filter); empty when cancelled.
    // Default: the platform's open panel for several files.
    std::function<std::vector<std::string>(const std::string& title, const std::string& prompt,
                                           const std::string& filter)>
        chooseFiles;
    // Runs the combine-scripts window modally and answers its code. Default: exec.
    std::function<int(SCCombineScriptsWindowController& window)> runWindow;
};

// The Combine Files command for the front document (the display manager's): nothing without one.
void CombineFiles();
// The command for the document: it must be saved; the writer chooses the scripts to append,
// repeats dropped, and orders them in the combine-scripts window; scripts open with unsaved
// changes stop it, as does a file that cannot be read as a document, each with an alert naming
// them. Then the combined copy is made. Answers the combiner when it ran, else null.
std::shared_ptr<SCFileCombiner> CombineFilesFrom(SCNSDocument& front, const SCCombineFilesPrompts& prompts = {});
