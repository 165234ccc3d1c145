/*
 * Gives the document tests a common fixture and a few helpers for making script files and reading
 * results back. The fixture installs the application's factory as the shared instance, then builds
 * a controller whose save panel is answered from a member instead of a dialog. A test typically
 * writes a file made by the XML helper, opens it, and compares the script's text. Set-up and
 * tear-down run in opposite order, the controller going before the factory.
 */
#pragma once

#include "core/files/SVDirectorySpec.h"
#include "core/services/documents/SVDocument.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCNSDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

// A small script file of the current version whose one action paragraph holds the text; the
// version and the template flag may be changed.
inline std::string ScriptXML(const std::string& text, int version = 6, bool isTemplate = false,
                             const std::string& type = "Script") {
    // The text and the type go in unescaped, so a "<" or "&" in either would make the XML invalid.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"" + type + "\" Template=\"" +
           (isTemplate ? "Yes" : "No") + "\" Version=\"" + std::to_string(version) +
           "\">\n  <Content>\n    <Paragraph Type=\"Action\">\n      <Text>" + text +
           "</Text>\n    </Paragraph>\n  </Content>\n</Scrivora>\n";
}

// The text of a document's script.
inline std::string ScriptTextOf(const SCNSDocument* document) {
    const auto* platform = document ? dynamic_cast<const SCSPDocument*>(document->GetSCDocument()) : nullptr;
    const SVSPDocument* core = platform ? platform->GetSPDocument() : nullptr;
    if (!core)
        return "<none>";
    const auto text = core->GetScriptText();
    return text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0);
}

// The names in a folder, without "." and "..".
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    // A folder that cannot be opened gives an empty list, just like an empty one. The names come
    // in the order the system returns them, so a test that needs an order must sort.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

// A private home with in-memory preferences, a recording dialog factory, the text engine, the
// application's document factory and a document controller whose save panel answers the next
// path the test gives it.
class UIDocumentsTest : public GalleyEngineFixture {
protected:
    UIDocumentsTest() {
        // Replaces the shared factory, which the tests later reach through Factory().
        SCDocumentFactory::GetInstance(std::make_unique<SCScrivoraDocumentFactory>());
        controller = std::make_unique<SCDocumentController>();
        // The function keeps a pointer to the fixture, so the controller must not outlive it.
        controller->SetSavePanel([this](SCNSDocument&, const std::string& proposed, const std::vector<std::string>&) {
            proposedNames.push_back(proposed);
            std::optional<std::string> path;
            // No answer set means an empty optional, as if the panel had been cancelled. An answer
            // stays in force for later saves until the test changes it.
            if (!savePanelAnswer.empty())
                path = savePanelAnswer;
            return path;
        });
    }
    ~UIDocumentsTest() override {
        // Released by hand because members would otherwise go only after this body, when the
        // factory has already been reset.
        controller.reset();
        SCDocumentFactory::Reset();
    }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = home.Path(name);
        // "mine/Pitch.svxt" first makes the folder "mine"; a plain "Draft.svx" goes straight into
        // the home folder.
        if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
            home.MakeFolder(home.Path(name.substr(0, slash)));
        SVTempHome::WriteFile(path, bytes);
        return path;
    }
    std::string BackupFolder() const { return sv::backup::GetBackupFolder().GetPath(); }
    SCScrivoraDocumentFactory& Factory() const {
        // The cast is unchecked and holds only as long as the factory installed by the constructor
        // is in place.
        return static_cast<SCScrivoraDocumentFactory&>(*SCDocumentFactory::GetInstance());
    }

    // Declared first and so destroyed last: the folder outlives the preferences, dialogs and
    // controller below.
    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedDialogFactory<> dialogs;
    std::unique_ptr<SCDocumentController> controller;
    std::string savePanelAnswer;
    // Filled on every call of the save panel, whether or not a path was answered.
    std::vector<std::string> proposedNames;
};
