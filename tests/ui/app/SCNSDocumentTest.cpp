#include "platform/documents/SCNSDocument.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/documents/SVOpenDocumentsAutoSave.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCExportRegistry.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <QMessageBox>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

using SCNSDocumentTest = UIDocumentsTest;

TEST_F(SCNSDocumentTest, UniqueNamesCountFromTwoAndNamesLoseOnlyTheirLastExtension) {
    struct Row {
        std::vector<std::string> names;
        const char* base;
        const char* unique;
    };
    const Row rows[] = {
        {{}, "Untitled Document", "Untitled Document"},
        {{"Untitled Document"}, "Untitled Document", "Untitled Document 2"},
        {{"Untitled Document", "Untitled Document 2"}, "Untitled Document", "Untitled Document 3"},
        {{"untitled document"}, "Untitled Document", "Untitled Document"}, // exact comparison
        {{"Untitled Document 2"}, "Untitled Document", "Untitled Document"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SCNSDocument::CreateUniqueName(row.names, row.base), row.unique);
    EXPECT_EQ(SCNSDocument::NameWithoutExtension("a.b.svx"), "a.b");
    EXPECT_EQ(SCNSDocument::NameWithoutExtension("Outline"), "Outline");
}

// New documents come from the new-document template as untitled copies named after it.
TEST_F(SCNSDocumentTest, NewDocumentsAreUntitledCopiesOfTheTemplateNamedAfterIt) {
    const std::string templatePath = Write("templates/Screenplay.svxt", ScriptXML("FADE IN:", 6, true));
    SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec(templatePath));
    SCNSDocument* first = controller->NewDocument();
    SCNSDocument* second = controller->NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetDisplayName(), "Untitled Screenplay");
    EXPECT_EQ(second->GetDisplayName(), "Untitled Screenplay 2");
    EXPECT_TRUE(first->GetFilePath().empty());
    EXPECT_TRUE(first->GetFileType().empty());
    EXPECT_FALSE(first->IsDocumentEdited());
    EXPECT_EQ(ScriptTextOf(first).substr(0, 8), "FADE IN:");
    // A save asks for a place, proposing the title; cancelled, nothing changes.
    EXPECT_FALSE(first->SaveDocument());
    ASSERT_EQ(proposedNames.size(), 1u);
    EXPECT_EQ(proposedNames[0], "Untitled Screenplay.svx");
    EXPECT_TRUE(first->GetFilePath().empty());
    SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec());
}

// What each save operation does to the file, the document's file, its name and its modified
// flag, and whether it backs up.
TEST_F(SCNSDocumentTest, SaveOperationsZeroOneAndTwo) {
    struct Row {
        int operation;
        bool targetIsOwnFile;
        bool keepsOwnFile; // the document still names its first file
        bool modifiedAfter;
        int backups;
    };
    const Row rows[] = {
        {SCNSDocument::kSaveOperation, true, true, false, 1},
        {SCNSDocument::kSaveAsOperation, false, false, false, 1},
        {SCNSDocument::kSaveToOperation, false, true, true, 0},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.operation);
        const std::string own = Write("op" + std::to_string(row) + "/Pilot.svx", ScriptXML("Gulls."));
        const std::string other = home.Path("op" + std::to_string(row) + "/Copy.svx");
        ++row;
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(own, false);
        ASSERT_NE(document, nullptr);
        document->GetSCDocument()->SetModified(true);
        const std::size_t backupsBefore = FolderEntries(BackupFolder()).size();
        const std::string target = r.targetIsOwnFile ? own : other;
        ASSERT_TRUE(document->SaveToURL(target, SCNSDocument::kNativeType, r.operation));
        EXPECT_EQ(SVTempHome::ReadFile(target).find("Gulls.") != std::string::npos, true);
        EXPECT_EQ(document->GetFilePath(), r.keepsOwnFile ? own : other);
        EXPECT_EQ(document->GetDisplayName(), r.keepsOwnFile ? "Pilot.svx" : "Copy.svx");
        EXPECT_EQ(document->IsDocumentEdited(), r.modifiedAfter);
        EXPECT_EQ(FolderEntries(BackupFolder()).size() - backupsBefore, static_cast<std::size_t>(r.backups));
        EXPECT_TRUE(dialogs->alerts.empty());
        controller->CloseDocument(*document);
    }
}

TEST_F(SCNSDocumentTest, ASaveIntoAFolderThatIsAFileKeepsTheDocumentModifiedAndTheOldFileIntact) {
    const std::string own = Write("Pilot.svx", ScriptXML("Gulls."));
    const std::string blocker = Write("blocker", "a file, not a folder");
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(own, false);
    ASSERT_NE(document, nullptr);
    document->GetSCDocument()->SetModified(true);
    savePanelAnswer = blocker + "/Pilot.svx";
    EXPECT_FALSE(document->SaveDocumentAs());
    EXPECT_TRUE(document->IsDocumentEdited());
    EXPECT_EQ(document->GetFilePath(), own);
    EXPECT_EQ(SVTempHome::ReadFile(own), ScriptXML("Gulls."));
    EXPECT_EQ(SVTempHome::ReadFile(blocker), "a file, not a folder");
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_NE(dialogs->alerts[0].message.find("could not be saved"), std::string::npos);
    // No temporary file is left beside the document.
    const std::vector<std::string> names = FolderEntries(home.GetRoot());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".svtmp"); }), 0);
}

TEST_F(SCNSDocumentTest, ASaveOverAFileChangedOnDiskAsksFirst) {
    const std::string own = Write("Pilot.svx", ScriptXML("Gulls."));
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(own, false);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->FileChangedOnDisk());
    // Another program replaces the file (a new inode, another size).
    const std::string elsewhere = Write("elsewhere.svx", ScriptXML("Another program's text."));
    ASSERT_EQ(::rename(elsewhere.c_str(), own.c_str()), 0);
    EXPECT_TRUE(document->FileChangedOnDisk());
    document->GetSCDocument()->SetModified(true);
    dialogs->answer = 1; // Cancel
    EXPECT_FALSE(document->SaveDocument());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, SCNSDocument::kChangedOnDiskMessage);
    EXPECT_EQ(dialogs->alerts[0].firstTitle, SCNSDocument::kSaveAnywayButton);
    EXPECT_NE(SVTempHome::ReadFile(own).find("Another program"), std::string::npos);
    EXPECT_TRUE(document->IsDocumentEdited());
    dialogs->answer = 0; // Save Anyway
    EXPECT_TRUE(document->SaveDocument());
    EXPECT_NE(SVTempHome::ReadFile(own).find("Gulls."), std::string::npos);
    // Written by the document itself, the file counts as unchanged again.
    EXPECT_FALSE(document->FileChangedOnDisk());
    EXPECT_TRUE(document->SaveDocument());
    EXPECT_EQ(dialogs->alerts.size(), 2u);
}

TEST_F(SCNSDocumentTest, AnExportNeverReplacesTheDocumentsOwnFile) {
    const std::string own = Write("Pilot.svx", ScriptXML("Gulls."));
    const std::string link = home.Path("link.svx");
    ASSERT_EQ(::symlink(own.c_str(), link.c_str()), 0);
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(own, false);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(controller->SaveDocumentTo(*document, own, SCNSDocument::kTemplateType));
    EXPECT_FALSE(controller->SaveDocumentTo(*document, link, SCNSDocument::kTemplateType));
    EXPECT_EQ(SVTempHome::ReadFile(own), ScriptXML("Gulls."));
    // A template elsewhere is written as a template; the document keeps its file.
    const std::string copy = home.Path("Pilot.svxt");
    EXPECT_TRUE(controller->SaveDocumentTo(*document, copy, SCNSDocument::kTemplateType));
    EXPECT_NE(SVTempHome::ReadFile(copy).find("Template=\"Yes\""), std::string::npos);
    EXPECT_EQ(document->GetFilePath(), own);
    // A type without an exporter is not written (an application's launch registers one for RTF).
    SCExportRegistry::GetInstance()->Unregister(SCNSDocument::kRTFType);
    EXPECT_FALSE(controller->SaveDocumentTo(*document, home.Path("Pilot.rtf"), SCNSDocument::kRTFType));
    EXPECT_FALSE(SVTempHome::Exists(home.Path("Pilot.rtf")));
}

TEST_F(SCNSDocumentTest, RevertReadsTheFileFirstAndAnOlderFileStaysModified) {
    const std::string own = Write("Old.svx", ScriptXML("Version five.", 5));
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(own, false);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsDocumentEdited()); // opened modified, to be saved in the current form
    EXPECT_TRUE(document->RevertDocumentToSaved());
    EXPECT_TRUE(document->IsDocumentEdited());
    EXPECT_EQ(ScriptTextOf(document).substr(0, 13), "Version five.");

    // A file that no longer reads leaves the document as it was.
    const SCDocument* before = document->GetSCDocument();
    SVTempHome::WriteFile(own, "damaged");
    EXPECT_FALSE(document->RevertDocumentToSaved());
    EXPECT_EQ(document->GetSCDocument(), before);
    EXPECT_EQ(ScriptTextOf(document).substr(0, 13), "Version five.");
    EXPECT_EQ(document->GetFilePath(), own);

    // A current file reverts to unmodified.
    const std::string current = Write("Current.svx", ScriptXML("Saved text."));
    SCNSDocument* saved = controller->OpenDocumentWithContentsOfURL(current, false);
    ASSERT_NE(saved, nullptr);
    saved->GetSCDocument()->SetModified(true);
    EXPECT_TRUE(saved->RevertDocumentToSaved());
    EXPECT_FALSE(saved->IsDocumentEdited());
}

// Autosave over documents read from files of other versions: an older file goes to the backup
// folder before it is replaced; a newer one is never replaced, and its next save offers Save As.
TEST_F(SCNSDocumentTest, AutosaveKeepsFilesOfOtherVersionsAndANewerFilesSaveOffersSaveAs) {
    const std::string olderBytes = ScriptXML("Written by version five.", 5);
    const std::string newerBytes = ScriptXML("Written by version seven.", 7);
    const std::string older = Write("Older.svx", olderBytes);
    const std::string newer = Write("Newer.svx", newerBytes);
    SCNSDocument* olderDocument = controller->OpenDocumentWithContentsOfURL(older, false);
    SCNSDocument* newerDocument = controller->OpenDocumentWithContentsOfURL(newer, false);
    ASSERT_NE(olderDocument, nullptr);
    ASSERT_NE(newerDocument, nullptr);
    EXPECT_TRUE(olderDocument->IsDocumentEdited()); // read from an older version
    newerDocument->GetSCDocument()->SetModified(true);
    const std::size_t alerts = dialogs->alerts.size(); // the newer file's warning

    SVOpenDocumentsAutoSave walker;
    walker.SaveModified([](const std::string& name) { return name; });
    EXPECT_EQ(FolderEntries(BackupFolder()).size(), 2u); // the original, and the backup of the save
    bool originalKept = false;
    for (const std::string& name : FolderEntries(BackupFolder()))
        originalKept = originalKept || SVTempHome::ReadFile(BackupFolder() + "/" + name) == olderBytes;
    EXPECT_TRUE(originalKept);
    EXPECT_NE(SVTempHome::ReadFile(older).find("Version=\"6\""), std::string::npos);
    EXPECT_FALSE(olderDocument->IsDocumentEdited());
    EXPECT_EQ(olderDocument->GetSCDocument()->GetFileVersion(), SCDocument::FileVersion::kCurrent);
    EXPECT_EQ(SVTempHome::ReadFile(newer), newerBytes);
    EXPECT_TRUE(newerDocument->IsDocumentEdited());
    EXPECT_EQ(dialogs->alerts.size(), alerts);

    // The writer's own save asks; Cancel keeps the file, Save As writes the new one.
    dialogs->answer = 1;
    EXPECT_FALSE(newerDocument->SaveDocument());
    ASSERT_EQ(dialogs->alerts.size(), alerts + 1);
    EXPECT_EQ(dialogs->alerts.back().firstTitle, SCNSDocument::kSaveAsButton);
    EXPECT_EQ(SVTempHome::ReadFile(newer), newerBytes);
    dialogs->answer = 0;
    savePanelAnswer = home.Path("Newer copy.svx");
    EXPECT_TRUE(newerDocument->SaveDocument());
    EXPECT_EQ(SVTempHome::ReadFile(newer), newerBytes);
    EXPECT_EQ(newerDocument->GetFilePath(), savePanelAnswer);
    EXPECT_NE(SVTempHome::ReadFile(savePanelAnswer).find("Written by version seven."), std::string::npos);
}

// The question before a modified document closes, as the writer sees it: Save saves and closes,
// Don't Save closes and leaves the file as it was, Cancel keeps the document open and changed.
TEST_F(SCNSDocumentTest, ClosingAModifiedDocumentAsksSaveDontSaveOrCancel) {
    struct Row {
        const char* button;
        bool closes;
        bool saved;
    };
    SVScopedDialogFactory<SCDialogFactory> platformDialogs;
    for (const Row& row : {Row{"Save", true, true}, Row{"Don't Save", true, false}, Row{"Cancel", false, false}}) {
        SCOPED_TRACE(row.button);
        const std::string path = Write(std::string(row.button) + ".svx", ScriptXML("Gulls."));
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(path, false);
        ASSERT_NE(document, nullptr);
        document->GetSCDocument()->SetModified(true);
        const std::string before = SVTempHome::ReadFile(path);
        SCScopedPresenter presenter;
        std::vector<std::string> titles;
        presenter.Then([&titles, &row](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                titles.push_back(button->text().toStdString());
            if (QAbstractButton* chosen = sv::test::ButtonTitled(*box, QString::fromUtf8(row.button)))
                chosen->click();
        });
        EXPECT_EQ(document->CanCloseDocument(), row.closes);
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, (std::vector<std::string>{"Cancel", "Don't Save", "Save"}));
        EXPECT_EQ(document->IsDocumentEdited(), !row.saved);
        EXPECT_EQ(SVTempHome::ReadFile(path) != before, row.saved);
        controller->CloseWithoutSaving(*document);
    }
}

} // namespace

// Save As writes the document's own format, so its panel offers no other: a file named for
// another format would hold the script's own XML. Exports (Save To) keep every writable form.
TEST(SCNSDocumentTypes, SaveAsOffersOnlyTheOwnFormatAndExportsOfferEveryWritableForm) {
    const SCNSDocument document;
    EXPECT_EQ(document.WritableTypesForSaveOperation(SCNSDocument::kSaveAsOperation),
              std::vector<std::string>{SCNSDocument::kNativeType});
    EXPECT_EQ(document.WritableTypesForSaveOperation(SCNSDocument::kSaveToOperation), SCNSDocument::WritableTypes());
    EXPECT_EQ(document.WritableTypesForSaveOperation(SCNSDocument::kSaveOperation), SCNSDocument::WritableTypes());
}
