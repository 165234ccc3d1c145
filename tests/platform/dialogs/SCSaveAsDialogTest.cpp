/*
 * Runs the platform save dialog from its factory through to the written file, inside a temporary
 * folder and against a document whose formats record what they were asked to write. Most runs are
 * answered by an SCScriptedSavePanel created before Run is called; the two that depend on typing
 * or on the format pop-up act on the live QFileDialog from a timer instead. Results are judged by
 * Run's answer (1 for written, 0 for not), the recorded copy flags, the files on disk and the
 * alerts the fixture collects.
 */
#include "platform/dialogs/SCSaveAsDialog.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVSaveAsFormat.h"
#include "platform/SCScriptedSavePanel.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A format that notes its writes (the copy flag) and writes its description into the file.
class NotingFormat : public SVSaveAsFormatImp {
public:
    NotingFormat(std::string extension, std::string description, bool fails = false)
        : mExtension(std::move(extension)), mDescription(std::move(description)), mFails(fails) {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Write(SVDocument&, const SVFileSpec& destination, bool writeCopy) override {
        // Thrown before anything is recorded or created, so a failed write leaves copies empty and
        // makes no file here.
        if (mFails)
            throw std::runtime_error("the disk is full");
        copies.push_back(writeCopy);
        // The stream is a temporary, closed at the end of this statement, so a test can read the
        // file back as soon as Run returns.
        std::ofstream(destination.GetPath()) << mDescription;
    }
    std::vector<bool> copies;

private:
    std::string mExtension;
    std::string mDescription;
    bool mFails;
};

// A document that splits its formats over two lists: Text, the failing one and the undescribed one
// for export, and only Script for saving. The formats are shared pointers held as members, so a
// test can look at what was recorded after the dialog has finished with the lists.
class FormatsDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    SVSaveAsFormatList GetExportFormats() const override {
        return {SVSaveAsFormat(text), SVSaveAsFormat(broken), SVSaveAsFormat(nameless)};
    }
    void SetTextFlag(bool value) override { textFlags.push_back(value); }
    SVSaveAsFormatList GetSaveAsFormats() const override { return {SVSaveAsFormat(native)}; }

    std::shared_ptr<NotingFormat> text = std::make_shared<NotingFormat>("txt", "Text");
    std::shared_ptr<NotingFormat> broken = std::make_shared<NotingFormat>("rtf", "Rich Text", true);
    std::shared_ptr<NotingFormat> native = std::make_shared<NotingFormat>("svx", "Script");
    std::shared_ptr<NotingFormat> nameless = std::make_shared<NotingFormat>("dat", "");
    std::vector<bool> textFlags;
};

// Drives the next save panel with the test's own steps (run from a timer inside its modal
// loop), then clicks Save; a panel still open afterwards is cancelled. What the name field held
// after the steps is kept.
class DrivenPanel {
public:
    // With this presenter the panel really opens, and Run then blocks in its modal loop. The timer
    // has to be running beforehand and to repeat, because the first ticks may come before there is
    // a panel.
    explicit DrivenPanel(std::function<void(QFileDialog&)> steps) : mSteps(std::move(steps)) {
        SCModalPresenter::GetInstance(std::make_unique<SCModalPresenter>());
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Look(); });
        mTimer.start(10);
    }
    // Replaces the presenter set by the constructor, so the driven part of a test has to end with
    // its scope before a scripted panel takes over.
    ~DrivenPanel() { SCModalPresenter::GetInstance(std::make_unique<SCAnsweringPresenter>()); }

    QString nameAfterSteps;
    bool stayedOpen = false;

private:
    // Works in two ticks. The first that finds a save panel runs the steps and queues the click;
    // if a later one still finds a panel, Save was refused, so that is noted and the panel
    // rejected, without which Run would not return.
    void Look() {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel)
            return;
        if (mDone) {
            stayedOpen = true;
            panel->reject();
            return;
        }
        mDone = true;
        mSteps(*panel);
        auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nameAfterSteps = field ? field->text() : QString();
        // Queued with the panel as context: the click comes after Look has returned, and is
        // dropped if the panel is destroyed first.
        QTimer::singleShot(0, panel, [panel] {
            if (auto* buttons = panel->findChild<QDialogButtonBox*>())
                for (QAbstractButton* button : buttons->buttons())
                    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isEnabled())
                        return QTest::mouseClick(button, Qt::LeftButton);
            // Reached when there is no enabled accept button. QFileDialog makes accept()
            // protected, so the call goes through QDialog and still lands in the file dialog's
            // override.
            static_cast<QDialog*>(panel)->accept();
        });
    }

    std::function<void(QFileDialog&)> mSteps;
    QTimer mTimer;
    bool mDone = false;
};

// Types the text into the panel's name field as the writer would.
void TypeName(QFileDialog& panel, const QString& text) {
    auto* field = panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    // Without the selection the keys would be added to the name already proposed.
    field->selectAll();
    QTest::keyClicks(field, text);
}

class SCSaveAsDialogTest : public ::testing::Test {
protected:
    SCSaveAsDialogTest() { platform.name = "Pilot"; }

    // Makes a fresh dialog at each call, with the title "Export". The scripted panel must exist
    // before Run, which does not return until it is answered, and its title is copied out because
    // it dies with this call.
    int Run(const std::vector<std::string>& descriptions, const std::vector<std::string>& extensions,
            const std::string& typed, int flag) {
        const std::unique_ptr<SVSaveAsDialogImp> panel =
            factory.NewSaveAsDialog(document, descriptions, extensions, std::string(), "Export");
        SCScriptedSavePanel writer(folder.File(typed));
        const int result = panel->Run(flag);
        title = writer.title;
        return result;
    }

    SVScopedTypingState typing;
    SVScopedDialogFactory<> alerts;
    SVFakePlatformDocument platform;
    // Takes the platform's address, so platform has to be declared above it.
    FormatsDocument document{&platform};
    SVTempFolder folder;
    SCCommonDialogFactory factory;
    QString title;
};

TEST_F(SCSaveAsDialogTest, TheChosenFormatWritesACopyForAnExportAndTheFileItselfForASave) {
    EXPECT_EQ(Run({"Text", "Rich Text"}, {"txt", "rtf"}, "Out", 1), 1);
    EXPECT_EQ(title, QStringLiteral("Export"));
    EXPECT_EQ(document.text->copies, std::vector<bool>{true});
    std::ifstream written(folder.File("Out.txt"));
    std::string contents;
    std::getline(written, contents);
    EXPECT_EQ(contents, "Text");

    EXPECT_EQ(Run({"Script"}, {"svx"}, "Own", 0), 1);
    EXPECT_EQ(document.native->copies, std::vector<bool>{false});
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(SCSaveAsDialogTest, AFailedWriteOrAFormatTheDocumentLacksIsToldAndAnswersZero) {
    EXPECT_EQ(Run({"Rich Text"}, {"rtf"}, "Broken", 1), 0);
    EXPECT_EQ(Run({"Pictures"}, {"png"}, "Nowhere", 1), 0);
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[0].message, "The document could not be saved as \"Broken.rtf\".");
    EXPECT_EQ(alerts->alerts[0].informative, "the disk is full");
    EXPECT_EQ(alerts->alerts[1].informative, SCSaveAsDialog::kNoFormat);
    // There is no fallback to a format that would have worked.
    EXPECT_TRUE(document.text->copies.empty());

    // A format without a description writes nothing, which is told as a failure.
    EXPECT_EQ(Run({""}, {"dat"}, "Blank", 1), 0);
    ASSERT_EQ(alerts->alerts.size(), 3u);
    EXPECT_EQ(alerts->alerts[2].informative, SCSaveAsDialog::kNoFormat);
    EXPECT_TRUE(document.nameless->copies.empty());
}

// A typed name with "/" and the file of another open document are refused, the panel staying
// open until the writer gives up; a path typed whole is a place, not a name.
TEST_F(SCSaveAsDialogTest, ASlashInTheNameOrAnotherOpenDocumentsFileIsRefusedAndThePanelStays) {
    const std::unique_ptr<SVSaveAsDialogImp> panel =
        factory.NewSaveAsDialog(document, {"Text"}, {"txt"}, std::string(), "Export");
    {
        DrivenPanel driven([&](QFileDialog& shown) {
            shown.setDirectory(QString::fromStdString(folder.GetPath()));
            TypeName(shown, QStringLiteral("Act 1/2"));
        });
        EXPECT_EQ(panel->Run(1), 0);
        EXPECT_TRUE(driven.stayedOpen);
    }
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, "A file name cannot contain “/”. Please choose another name.");
    EXPECT_EQ(alerts->alerts[0].informative, "");

    SVFakePlatformDocument otherPlatform;
    SVTestDocument other(&otherPlatform);
    // The name typed below is "Other", so the clash is only found if the names are compared after
    // the extension is added: "Other" becomes "Other.txt".
    otherPlatform.fileSpec = SVFileSpec(folder.File("Other.txt"));
    std::ofstream(folder.File("Other.txt")) << "theirs";
    {
        SCScriptedSavePanel writer(folder.File("Other"));
        EXPECT_EQ(panel->Run(1), 0);
        EXPECT_TRUE(writer.cancelled);
        // The file exists on disk, yet the open document rules it out without any question about
        // replacing.
        EXPECT_FALSE(writer.askedToReplace);
    }
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[1].message, "The document “Other.txt” is open, so its file cannot be replaced.");
    EXPECT_EQ(alerts->alerts[1].informative, "Choose another name, or close that document first.");
    EXPECT_TRUE(document.text->copies.empty());

    // The document's own file is no other document's.
    platform.fileSpec = SVFileSpec(folder.File("Own.txt"));
    std::ofstream(folder.File("Own.txt")) << "mine";
    SCScriptedSavePanel writer(folder.File("Own.txt"));
    EXPECT_EQ(panel->Run(1), 1);
    EXPECT_EQ(document.text->copies, std::vector<bool>{true});
}

// Choosing a format puts its extension on the typed name; untouched, the first format is
// written.
TEST_F(SCSaveAsDialogTest, TheFormatPopUpPutsItsExtensionOnTheName) {
    const std::unique_ptr<SVSaveAsDialogImp> panel =
        factory.NewSaveAsDialog(document, {"Script", "Text"}, {"svx", "txt"}, "Pilot", "Save");
    {
        DrivenPanel driven([&](QFileDialog& shown) {
            shown.setDirectory(QString::fromStdString(folder.GetPath()));
            auto* types = shown.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            // A failed ASSERT leaves only this lambda; Look still clicks Save, so Run ends and the
            // test does not hang.
            ASSERT_NE(types, nullptr);
            EXPECT_EQ(shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), "Pilot.svx");
            types->setFocus();
            // Down moves from Script to Text, so "Pilot.svx" becomes "Pilot.txt".
            QTest::keyClick(types, Qt::Key_Down);
        });
        EXPECT_EQ(panel->Run(0), 1);
        EXPECT_EQ(driven.nameAfterSteps, "Pilot.txt");
    }
    EXPECT_TRUE(std::ifstream(folder.File("Pilot.txt")).good());
    // Text is only in the export list, yet a run with flag 0 finds it and writes it as the file
    // itself, not as a copy.
    EXPECT_EQ(document.text->copies, std::vector<bool>{false});

    // The same dialog runs again, and the Text chosen last time is not remembered: "Plain" is
    // written as Script to "Plain.svx".
    SCScriptedSavePanel untouched(folder.File("Plain"));
    EXPECT_EQ(panel->Run(0), 1);
    EXPECT_EQ(document.native->copies, std::vector<bool>{false});
    EXPECT_TRUE(std::ifstream(folder.File("Plain.svx")).good());
}

// With more extensions than descriptions there is no choice of format: one filter of every
// extension, and the first description written.
TEST_F(SCSaveAsDialogTest, UnequalListsOfferNoChoiceAndWriteTheFirstDescription) {
    const std::unique_ptr<SVSaveAsDialogImp> panel =
        factory.NewSaveAsDialog(document, {"Text"}, {"txt", "rtf"}, std::string(), "Export");
    SCScriptedSavePanel writer(folder.File("Notes"));
    EXPECT_EQ(panel->Run(1), 1);
    EXPECT_EQ(writer.nameFilters, QStringList{QStringLiteral("*.txt *.rtf")});
    EXPECT_EQ(document.text->copies, std::vector<bool>{true});
    EXPECT_TRUE(std::ifstream(folder.File("Notes.txt")).good());
}

// An export leaves the document's text-engine flag alone; the save that keeps a document (flag
// 0) sets it. A clone is a panel of its own over the same formats.
TEST_F(SCSaveAsDialogTest, OnlyTheDocumentsOwnSaveSetsTheEngineFlagAndAPanelClones) {
    EXPECT_EQ(Run({"Text"}, {"txt"}, "Exported", 1), 1);
    EXPECT_TRUE(document.textFlags.empty());
    EXPECT_EQ(Run({"Script"}, {"svx"}, "Kept", 0), 1);
    EXPECT_EQ(document.textFlags, std::vector<bool>{true});

    const std::unique_ptr<SVSaveAsDialogImp> panel =
        factory.NewSaveAsDialog(document, {"Text", "Script"}, {"txt", "svx"}, "Pilot", "Export");
    const std::shared_ptr<SVSaveAsDialogImp> copy = panel->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), panel.get());
    EXPECT_EQ(copy->GetDocument(), &document);
    EXPECT_EQ(copy->GetDescriptions(), panel->GetDescriptions());
    EXPECT_EQ(copy->GetExtensions(), panel->GetExtensions());
    SCScriptedSavePanel writer(folder.File("Copy"));
    EXPECT_EQ(copy->Run(1), 1);
    // The copy took over the proposed name as well, shown with the first extension: "Pilot" gives
    // "Pilot.txt".
    EXPECT_EQ(writer.proposedName, "Pilot.txt");
}

} // namespace
