/*
 * Tests the common course of a Save As panel through a small subclass that writes its accessory
 * box's state to the file. Run opens the panel, lets the subclass configure it, settles the
 * destination's extension and any replacing, and then calls Save. The scripted panel plays the
 * writer: it has to exist before Run and records what it was shown. Run answers 1 after a save and
 * 0 when the writer cancels or Save throws, and its argument decides whether the document's flag
 * is touched.
 */
#include "platform/dialogs/SCSaveAsDialogBase.h"

#include "core/files/SVFileSpec.h"
#include "platform/SCScriptedSavePanel.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempFolder.h"

#include <QCheckBox>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A document that notes its text's printing-page flag.
class FlaggedDocument : public SVTestDocument {
public:
    using SVTestDocument::SVTestDocument;
    // Notes the calls instead of passing them on, so a test can tell "not called" from "called
    // with false".
    void SetTextFlag(bool value) override { flags.push_back(value); }
    std::vector<bool> flags;
};

// A panel with one accessory box that writes the box's state to the destination.
class NotePanel : public SCSaveAsDialogBase {
public:
    using SCSaveAsDialogBase::SCSaveAsDialogBase;

    std::vector<std::string> saved;
    bool boxAtSave = false;
    bool fail = false;

protected:
    void ConfigurePanel(QFileDialog& panel) override {
        mBox = new QCheckBox(QStringLiteral("Note"));
        // The scripted panel finds the box by this object name, to tick it and to report its state
        // at opening.
        mBox->setObjectName(QStringLiteral("note"));
        AddAccessory(panel, mBox);
    }
    // Throws before anything is noted, so a failed save leaves the list of saved paths empty.
    void Save(const SVFileSpec& destination) override {
        if (fail)
            throw std::runtime_error("the disk is full");
        // The box sits in the panel, so the panel must still exist while Save runs; ConfigurePanel
        // has to have run before.
        boxAtSave = mBox->isChecked();
        saved.push_back(destination.GetPath());
        std::ofstream(destination.GetPath()) << (boxAtSave ? "on" : "off");
    }

private:
    QCheckBox* mBox = nullptr;
};

// A file that cannot be opened reads as an empty string, which differs from both "on" and "off".
std::string Contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SCSaveAsDialogBaseTest : public ::testing::Test {
protected:
    SCSaveAsDialogBaseTest() { platform.name = "Pilot"; }

    NotePanel Panel(const std::string& defaultName = "Draft") {
        // Format names and extensions are parallel lists: the entry at one index belongs to the
        // same format in both.
        return NotePanel(&document, {"PDF Document"}, {"pdf"}, "Save Notes", defaultName);
    }

    SVScopedTypingState typing;
    SVFakePlatformDocument platform;
    // Takes a pointer to the platform object, which is therefore declared first and destroyed
    // later.
    FlaggedDocument document{&platform};
    SVTempFolder folder;
};

TEST_F(SCSaveAsDialogBaseTest, ThePanelShowsTheFormatsAndTheNameAndSavesWhereTheWriterChose) {
    NotePanel panel = Panel();
    // Chooses the path and ticks the box named "note". The box is unticked when the panel opens,
    // so the "on" in the file proves that the writer's tick reached Save.
    SCScriptedSavePanel writer(folder.File("Pilot.pdf"), {"note"});
    EXPECT_EQ(panel.Run(0), 1);
    ASSERT_TRUE(writer.answered);
    EXPECT_EQ(writer.title, QStringLiteral("Save Notes"));
    EXPECT_EQ(writer.nameFilters, QStringList{QStringLiteral("PDF Document (*.pdf)")});
    EXPECT_EQ(writer.proposedName, QStringLiteral("Draft.pdf")) << "the extension is shown";
    EXPECT_EQ(writer.boxesAtOpen.at("note"), Qt::Unchecked) << "the accessory is in the panel";
    EXPECT_EQ(panel.saved, std::vector<std::string>{folder.File("Pilot.pdf")});
    EXPECT_TRUE(panel.boxAtSave);
    EXPECT_EQ(Contents(folder.File("Pilot.pdf")), "on");
    EXPECT_EQ(panel.GetChosenFormat(), 0);
    EXPECT_EQ(document.flags, std::vector<bool>{true}) << "a save (flag 0) sets the text's printing-page flag";
    EXPECT_FALSE(writer.askedToReplace);

    // An export (any other flag) leaves the flag; without a default name the document's is proposed.
    NotePanel exported = Panel("");
    SCScriptedSavePanel again(folder.File("Other.pdf"));
    EXPECT_EQ(exported.Run(1), 1);
    EXPECT_EQ(again.proposedName, QStringLiteral("Pilot.pdf"));
    // Still the single entry from the save above: the export did not call SetTextFlag.
    EXPECT_EQ(document.flags.size(), 1u);
}

TEST_F(SCSaveAsDialogBaseTest, TheFormatsExtensionIsAddedToANameWithoutIt) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    // Case is ignored here, so "Draft.PDF" stays as typed, unlike in the generic Save As dialog.
    // An ending that is not the format's is kept as part of the name: "Draft.v2" becomes
    // "Draft.v2.pdf".
    for (const Case& c : {Case{"Draft", "Draft.pdf"}, Case{"Draft.PDF", "Draft.PDF"}, Case{"Draft.v2", "Draft.v2.pdf"},
                          Case{"Draft.pdf", "Draft.pdf"}}) {
        SCOPED_TRACE(c.typed);
        NotePanel panel = Panel();
        SCScriptedSavePanel writer(folder.File(c.typed));
        EXPECT_EQ(panel.Run(1), 1);
        EXPECT_EQ(panel.saved, std::vector<std::string>{folder.File(c.saved)});
    }
}

// An existing file is replaced only when the writer says so; declined, the panel stays open for
// another choice (here the writer cancels) and the file keeps its bytes.
TEST_F(SCSaveAsDialogBaseTest, AnExistingFileIsReplacedOnlyOnTheWritersWord) {
    const std::string path = folder.File("Kept.pdf");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        // Written anew in each round, so that both start from the same old bytes.
        std::ofstream(path) << "old";
        NotePanel panel = Panel();
        // The name typed without its extension names the same file.
        SCScriptedSavePanel writer(replace ? folder.File("Kept") : path, {}, replace);
        EXPECT_EQ(panel.Run(1), replace ? 1 : 0);
        EXPECT_TRUE(writer.askedToReplace);
        EXPECT_EQ(writer.cancelled, !replace);
        // No box was named for ticking, so a replaced file holds "off".
        EXPECT_EQ(Contents(path), replace ? "off" : "old");
    }
}

TEST_F(SCSaveAsDialogBaseTest, ACancelledPanelOrAFailedSaveAnswersZero) {
    NotePanel cancelled = Panel();
    {
        // The braces matter: with parentheses this line would declare a function instead of
        // creating a panel.
        SCScriptedSavePanel writer{std::string()};
        EXPECT_EQ(cancelled.Run(0), 0);
        EXPECT_TRUE(writer.answered);
    }
    EXPECT_TRUE(cancelled.saved.empty());
    // Run(0) would set the flag on a save, so the empty list shows that cancelling comes before
    // any change to the document.
    EXPECT_TRUE(document.flags.empty()) << "nothing touched";
    // -1 means that no format was chosen, as 0 is already the index of the first.
    EXPECT_EQ(cancelled.GetChosenFormat(), -1);

    NotePanel failing = Panel();
    failing.fail = true;
    SCScriptedSavePanel writer(folder.File("Failed.pdf"));
    // The exception from Save does not leave Run; the caller learns of the failure through the 0.
    EXPECT_EQ(failing.Run(1), 0);
    EXPECT_TRUE(failing.saved.empty());
}

TEST(SCSaveAsDialogBaseFormatsTest, FiltersNamesAndTheDefaultExtensionFollowTheFormats) {
    SVFakePlatformDocument platform;
    platform.name = "Act One";
    SVTestDocument document(&platform);
    // Save is the one function this subclass supplies; the panel needs no accessory, and Run is
    // not called here.
    struct Panel : SCSaveAsDialogBase {
        using SCSaveAsDialogBase::SCSaveAsDialogBase;
        void Save(const SVFileSpec&) override {}
    };
    // With several formats the first one's extension is the default, so the document's name is
    // proposed as "Act One.svx". The second filter consists of its pattern alone.
    const Panel two(&document, {"Script", ""}, {"svx", "txt"}, "", "");
    EXPECT_EQ(two.NameFilters(), (QStringList{QStringLiteral("Script (*.svx)"), QStringLiteral("*.txt")}));
    EXPECT_EQ(two.GetDefaultExtension(), "svx");
    EXPECT_EQ(two.GetProposedName(), "Act One.svx");
    // A null document is accepted here, where a default name is given. With no formats there is no
    // extension, and "Notes" stays without a dot.
    const Panel none(nullptr, {}, {}, "", "Notes");
    EXPECT_EQ(none.GetDefaultExtension(), "");
    EXPECT_EQ(none.GetProposedName(), "Notes");
    EXPECT_TRUE(none.NameFilters().isEmpty());
}

} // namespace
