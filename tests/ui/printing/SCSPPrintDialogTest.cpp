/*
 * Drives the print dialogs from opening to output: a test queues answers on the presenter, opens a
 * dialog through the factory or sv::ui::PrintDocument, and checks what the pane showed, what was
 * stored, or the text of the resulting PDF. Answers must be queued before the dialog runs, and in
 * the order the dialogs appear. Their callbacks receive the live panel, so widget state is copied
 * into captured locals there and checked after the run. Stored preferences and SCPrintOptions
 * carry over between runs within a test, so the table-driven tests set the values they depend on
 * anew for each row.
 */
#include "ui/printing/SCSPPrintDialog.h"

#include "core/services/dialogs/SVPrintDialog.h"
#include "core/services/print/SVPrintSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/printing/SVSceneRanges.h"
#include "support/SVPdfPageTexts.h"
#include "support/fakes/SVCountingPrePrintCheck.h"
#include "ui/printing/PrintDialogTestSupport.h"

#include <QButtonGroup>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Adds dialog runners and compact readers and writers for the stored options to the shared
// fixture, which supplies the presenter, the platform, the home directory and the script document.
class SCSPPrintDialogTest : public PrintDialogFixture {
protected:
    // Runs the document's print dialog with the answer; what RunDialog answered.
    bool RunDialog(SCAnsweringPresenter::Answer answer) {
        // Queued before Run, because Run returns only once the dialog has been answered. The
        // result is false for a cancelled dialog and true for one that printed to a file.
        presenter.Then(std::move(answer));
        const std::unique_ptr<SVPrintDialog> dialog = SVCommonDialogFactory::GetInstance()->CreatePrintDialog(&Document());
        return dialog->Run(platform.printSpec);
    }

    // Opens the pane and lets `look` read it; the dialog is cancelled.
    void Look(std::function<void(QPrintDialog&)> look) { RunDialog(sv::test::CancelPrint(std::move(look))); }

    // "T" or "-" for each colour box: preserve, text, background, revision text, revision pages.
    static std::string Colours(QPrintDialog& panel) {
        // The order of the names matches the keys in StoreColours, so both use the same
        // five-character form: "TTT--" means preserve, text and background are on and both
        // revision boxes off. A box that is not found gives "?", which fails the comparison
        // instead of dereferencing null.
        std::string states;
        for (const char* name : {"preserveColors", "preserveTextColors", "preserveBGColors",
                                 "preserveRevisionTextColors", "preserveRevisionPageColors"}) {
            const QCheckBox* box = Control<QCheckBox>(panel, name);
            states += !box ? "?" : box->isChecked() ? "T" : "-";
        }
        return states;
    }

    // Writes a string in the form Colours returns, one key per position; any character other than
    // 'T' stores false. The string may hold at most five characters, the number of keys, and a
    // shorter one leaves the remaining keys as they were.
    static void StoreColours(const std::string& states) {
        const char* keys[] = {"Print Preserve Colors", "Print Colored Text", "Print Colored Background",
                              "Print Colored Text Revisions", "Print Colored Revisions"};
        for (std::size_t i = 0; i < states.size(); ++i)
            SVPreferences().SetBool(keys[i], states[i] == 'T');
    }

    // Reads false when GetBool leaves the value untouched, so an EXPECT_FALSE on it also holds for
    // a key that was never written.
    static bool StoredBool(const char* key) {
        bool value = false;
        SVPreferences().GetBool(key, value);
        return value;
    }
    static int StoredInt(const char* key) {
        // -1 is none of the values these tests store or expect, so an untouched result cannot pass
        // for a stored one.
        int value = -1;
        SVPreferences().GetInt(key, value);
        return value;
    }

    // Types the scene range into the pane (as the writer would: the scenes button follows).
    static void TypeScenes(QPrintDialog& panel, const char* scenes) {
        // Real key events are needed here: QLineEdit emits textEdited for typing but not for
        // setText, and the pane has to notice the edit to switch to scenes.
        if (QLineEdit* field = Control<QLineEdit>(panel, "customSceneRange"))
            QTest::keyClicks(field, QString::fromUtf8(scenes));
    }

    // One fixed path for all jobs of a test, which is why tests that print in a loop remove the
    // file before each job.
    std::string PdfPath() const { return home.GetRoot() + "/printed.pdf"; }
};

// Checks which dialog the factory picks by document type. The two also differ on the selection
// flag: the plain dialog keeps it when set, while the script dialog still reports false.
TEST_F(SCSPPrintDialogTest, AScriptGetsThePaneAndAnyOtherDocumentThePlainDialog) {
    SVRTDocument notes;
    const std::unique_ptr<SVPrintDialog> plain = SVCommonDialogFactory::GetInstance()->CreatePrintDialog(&notes);
    ASSERT_TRUE(plain);
    EXPECT_EQ(dynamic_cast<SCSPPrintDialog*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetDocumentType(), "example.scrivora.print.documenttype.text");
    plain->SetPrintSelection(true);
    // Starts true so that the check below also fails if the callback never runs.
    bool paneShown = true;
    presenter.Then(sv::test::CancelPrint([&paneShown](QPrintDialog& panel) { paneShown = PaneOf(panel) != nullptr; }));
    EXPECT_FALSE(plain->Run(platform.printSpec));
    EXPECT_FALSE(paneShown);
    EXPECT_TRUE(plain->GetPrintSelection());
    // A null document still yields a dialog with a document type.
    EXPECT_FALSE(SVCommonDialogFactory::GetInstance()->CreatePrintDialog(nullptr)->GetDocumentType().empty());

    const std::unique_ptr<SVPrintDialog> script = SVCommonDialogFactory::GetInstance()->CreatePrintDialog(&Document());
    EXPECT_EQ(script->GetDocumentType(), "example.scrivora.print.documenttype.screenplay");
    script->SetPrintSelection(true);
    EXPECT_FALSE(script->GetPrintSelection());
    std::string title;
    // Starts true for the same reason as paneShown. Qt's own page range option has to be off for a
    // script, whose pane brings its own range fields.
    bool qtRange = true;
    Look([&](QPrintDialog& panel) {
        if (SCScreenplayPrintAccessory* pane = PaneOf(panel))
            title = pane->windowTitle().toStdString();
        qtRange = panel.testOption(QAbstractPrintDialog::PrintPageRange);
    });
    EXPECT_EQ(title, "Scrivora");
    EXPECT_FALSE(qtRange);
}

// Follows a page choice in the plain dialog through to the PDF: the dialog must offer the
// document's full page count, and choosing 2 to 2 must print exactly one page.
TEST_F(SCSPPrintDialogTest, ARichTextPrintsThePagesChosenInThePlainDialog) {
    SVFakePlatformDocument notes(std::make_unique<SVRTDocument>());
    auto spec = SCPrintSpec::CreateWithOwnRecord();
    spec->GetRecord().SetPageFormat(SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::Letter)));
    notes.printSpec = spec;
    auto& document = static_cast<SVRTDocument&>(*notes.GetDocument());
    SVRTText& text = document.GetRichText();
    text.SetPageView();
    std::string chars;
    // Each "\r" ends a paragraph, so the text is 120 short lines, enough for the three pages
    // asserted below. With three pages, page 2 is neither the first nor the last, so an ignored
    // choice shows up in the page count.
    for (int line = 1; line <= 120; ++line)
        chars += "Line " + std::to_string(line) + "\r";
    text.SetText(chars, SVRangeSpec(0, 0), false, false);
    ASSERT_GE(document.GetPageCount(), 3);
    int offeredLast = 0;
    presenter.Then(sv::test::PrintToFile(QString::fromStdString(PdfPath()), [&offeredLast](QPrintDialog& panel) {
        offeredLast = panel.maxPage();
        sv::test::ChoosePages(panel, 2, 2);
    }));
    sv::ui::PrintDocument(document);
    EXPECT_EQ(offeredLast, document.GetPageCount());
    const std::vector<std::string> pages = PdfPageTexts(PdfPath());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].find("Line 1\n"), std::string::npos);
    EXPECT_NE(pages[0].find("Line 60"), std::string::npos);
}

// Only the part after the last dot is dropped: "Pilot.final.svx" gives "Pilot.final", "Draft" has
// no dot and stays whole, and a document without a file name becomes "Untitled".
TEST_F(SCSPPrintDialogTest, TheJobIsNamedAfterTheFileWithoutItsLastExtension) {
    for (const auto& [file, job] : std::vector<std::pair<std::string, std::string>>{
             {"My Script.svx", "My Script"}, {"Pilot.final.svx", "Pilot.final"}, {"Draft", "Draft"}, {"", "Untitled"}}) {
        // Clears the name left by the previous row; otherwise the empty row would still see
        // "Draft".
        platform.fileSpec = SVFileSpec();
        if (!file.empty())
            SetFileName(file);
        std::string docName;
        Look([&docName](QPrintDialog& panel) { docName = panel.printer()->docName().toStdString(); });
        EXPECT_EQ(docName, job) << file;
    }
}

TEST_F(SCSPPrintDialogTest, ThePaneListsTheCharactersUpperCasedAndPreselectsTheActiveSet) {
    Text().GetCuewiseLists().Characters() = {SVCharacter("maria"), SVCharacter("Old Tom")};
    // Taken from the text's revision manager, so the pane is compared with the live selection and
    // not with a fixed name.
    const std::string selected = sv::GetSelectedRevisionName(Text().GetRevisionMgr());
    std::vector<std::string> characters;
    std::string revision;
    bool topOfPageEnabled = true;
    Look([&](QPrintDialog& panel) {
        SCScreenplayPrintAccessory* pane = PaneOf(panel);
        // An empty name marks the end of the list, and a missing pane ends the loop at once.
        for (int i = 0; pane && !pane->getCharacterAtIndex(i).empty(); ++i)
            characters.push_back(pane->getCharacterAtIndex(i));
        revision = pane ? pane->selectedRevisionName() : "";
        topOfPageEnabled = Control<QCheckBox>(panel, "topOfPage")->isEnabled();
    });
    // Two characters give three entries, because index 0 is an entry ahead of the names. This is
    // an ASSERT since the next lines index into the vector.
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[1], "MARIA");
    EXPECT_EQ(characters[2], "OLD TOM");
    // Without this, an empty revision name on both sides would satisfy the comparison that
    // follows.
    EXPECT_FALSE(selected.empty());
    EXPECT_EQ(revision, selected);
    EXPECT_FALSE(topOfPageEnabled);
}

// Prints once with a character chosen, then reopens the pane: the options still hold "MARIA" and
// the top-of-page box is still ticked, yet the character list is back at its empty choice.
TEST_F(SCSPPrintDialogTest, TheCharacterListOpensAtNoneWhileTheNameAtTheTopIsKeptInMemory) {
    Text().GetCuewiseLists().Characters() = {SVCharacter("maria")};
    EXPECT_TRUE(RunDialog(sv::test::PrintToFile(QString::fromStdString(PdfPath()), [](QPrintDialog& panel) {
        // The character has to be chosen first: the top-of-page box opens disabled, and click()
        // does nothing on a disabled button.
        Control<QComboBox>(panel, "characterPopup")->setCurrentIndex(1);
        Control<QCheckBox>(panel, "topOfPage")->click();
    })));
    EXPECT_EQ(SCPrintOptions::GetInstance().GetCharacterSides(), "MARIA");
    // "?" differs from the expected empty string, so a callback that did not run would be noticed.
    std::string character = "?";
    bool topOfPage = false;
    Look([&](QPrintDialog& panel) {
        character = PaneOf(panel)->characterSideCharacter();
        topOfPage = Control<QCheckBox>(panel, "topOfPage")->isChecked();
    });
    EXPECT_EQ(character, "");
    EXPECT_TRUE(topOfPage);
}

// Text and background together switch preserve on, and ticking preserve switches both on.
// Unticking preserve returns them to their stored values: "T----" opens as "TTT--" and falls to
// "-----", while a stored "TTT--" falls to "-TT--". In the fifth row text, then background, give
// "TTT--", and clicking text again clears it and preserve, leaving "--T--". The two revision boxes
// stay as stored throughout.
TEST_F(SCSPPrintDialogTest, TheColourBoxesOpenFromTheStoredOptionsAndKeepColoursRulesTextAndBackground) {
    // All three strings use the form of Colours; clicks holds box names, pressed in order.
    struct Case {
        const char* stored;
        const char* opened;
        std::vector<const char*> clicks;
        const char* after;
    };
    for (const Case& c : std::vector<Case>{
             {"T----", "TTT--", {"preserveColors"}, "-----"},
             {"TTT--", "TTT--", {"preserveColors"}, "-TT--"},
             {"-TT--", "TTT--", {}, "TTT--"},
             {"-T-TT", "-T-TT", {"preserveBGColors"}, "TTTTT"},
             {"-----", "-----", {"preserveTextColors", "preserveBGColors", "preserveTextColors"}, "--T--"},
             {"-----", "-----", {"preserveColors"}, "TTT--"}}) {
        StoreColours(c.stored);
        std::string opened;
        std::string after;
        Look([&](QPrintDialog& panel) {
            opened = Colours(panel);
            for (const char* name : c.clicks)
                Control<QCheckBox>(panel, name)->click();
            after = Colours(panel);
        });
        EXPECT_EQ(opened, c.opened) << c.stored;
        EXPECT_EQ(after, c.after) << c.stored;
    }
}

// Starts with pages "1-2". Typing "3" as a scene must empty the pages field and select scenes;
// typing "5" as a page must then do the reverse. A result of "5" rather than "1-25" also shows
// that the old page text was really gone.
TEST_F(SCSPPrintDialogTest, TypingInARangeFieldChoosesItAndEmptiesTheOther) {
    std::vector<std::string> seen;
    Look([&](QPrintDialog& panel) {
        auto* pages = Control<QLineEdit>(panel, "customPageRange");
        auto* scenes = Control<QLineEdit>(panel, "customSceneRange");
        auto* scenesButton = Control<QRadioButton>(panel, "scenes");
        pages->setText("1-2");
        QTest::keyClicks(scenes, "3");
        seen.push_back(pages->text().toStdString() + "|" + scenes->text().toStdString() + "|" +
                       (scenesButton->isChecked() ? "scenes" : "pages"));
        QTest::keyClicks(pages, "5");
        seen.push_back(pages->text().toStdString() + "|" + scenes->text().toStdString() + "|" +
                       (scenesButton->isChecked() ? "scenes" : "pages"));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"|3|scenes", "5||pages"}));
}

// A stored value selects the item at the same index, but the parity 7, which has no item, falls
// back to index 0. Of the four filters only 1 enables the revision list.
TEST_F(SCSPPrintDialogTest, TheStoredFilterAndParityChooseTheirItems) {
    struct Case {
        int filter, parity;
        bool revisionsEnabled;
        int filterIndex, parityIndex;
    };
    for (const Case& c : std::vector<Case>{{1, 2, true, 1, 2}, {0, 7, false, 0, 0}, {2, 1, false, 2, 1},
                                           {3, 0, false, 3, 0}}) {
        SVPreferences().SetIntAsData("Print Revision Set", c.filter);
        SVPreferences().SetIntAsData("Print Which Pages", c.parity);
        // Starts as the opposite of the expected value, so the row cannot pass unless the callback
        // sets it.
        bool enabled = !c.revisionsEnabled;
        int filterIndex = -1;
        int parityIndex = -1;
        Look([&](QPrintDialog& panel) {
            enabled = Control<QComboBox>(panel, "revisionPopup")->isEnabled();
            filterIndex = Control<QComboBox>(panel, "printOptionPopup")->currentIndex();
            parityIndex = Control<QComboBox>(panel, "oddOrEvenPages")->currentIndex();
        });
        EXPECT_EQ(enabled, c.revisionsEnabled) << c.filter;
        EXPECT_EQ(filterIndex, c.filterIndex) << c.filter;
        EXPECT_EQ(parityIndex, c.parityIndex) << c.parity;
    }
}

// Applies the same edits twice, first cancelled and then printed, so the only difference between
// the two halves is how the dialog was closed.
TEST_F(SCSPPrintDialogTest, CancelStoresNothingAndPrintStoresThePaneAndTheRange) {
    // These starting values differ from what the edits choose (parity 1 against 2, filter 2
    // against 3), so a cancelled dialog that stored anything would be seen.
    Spec().SetPageRange("2");
    SVPreferences().SetIntAsData("Print Which Pages", 1);
    SVPreferences().SetIntAsData("Print Revision Set", 2);
    auto change = [](QPrintDialog& panel) {
        Control<QCheckBox>(panel, "titlePage")->click();
        Control<QCheckBox>(panel, "backToFront")->click();
        Control<QCheckBox>(panel, "preserveColors")->click();
        Control<QComboBox>(panel, "oddOrEvenPages")->setCurrentIndex(2);
        Control<QComboBox>(panel, "printOptionPopup")->setCurrentIndex(3);
        TypeScenes(panel, "2");
    };
    EXPECT_FALSE(RunDialog(sv::test::CancelPrint(change)));
    EXPECT_FALSE(StoredBool("Print Title Page"));
    EXPECT_FALSE(StoredBool("Print Backwards"));
    EXPECT_FALSE(StoredBool("Print Preserve Colors"));
    EXPECT_EQ(StoredInt("Print Which Pages"), 1);
    EXPECT_EQ(StoredInt("Print Revision Set"), 2);
    EXPECT_EQ(Spec().GetPageRange(), "2");
    EXPECT_FALSE(SCPrintOptions::GetInstance().titlePage);

    EXPECT_TRUE(RunDialog(sv::test::PrintToFile(QString::fromStdString(PdfPath()), change)));
    EXPECT_TRUE(StoredBool("Print Title Page"));
    EXPECT_TRUE(StoredBool("Print Backwards"));
    EXPECT_TRUE(StoredBool("Print Preserve Colors"));
    // The edits never click the text box; it is on because ticking preserve switched it on.
    EXPECT_TRUE(StoredBool("Print Colored Text"));
    EXPECT_EQ(StoredInt("Print Which Pages"), 2);
    EXPECT_EQ(StoredInt("Print Revision Set"), 3);
    // The spec receives pages, not scenes: the typed scene goes through the same conversion that
    // is called here for the expected value.
    EXPECT_EQ(Spec().GetPageRange(), sv::ScenesToPageRange("2", *Document().GetScript()).value());
    EXPECT_TRUE(SCPrintOptions::GetInstance().titlePage);
}

TEST_F(SCSPPrintDialogTest, AScriptPrintsExactlyThePagesOfTheScenesItNames) {
    for (const char* scenes : {"3-4", "2-3"}) {
        // A PDF left by the previous range would otherwise be read as the result of this one.
        std::filesystem::remove(PdfPath());
        const std::string labels = sv::ScenesToPageRange(scenes, *Document().GetScript()).value();
        // Pages are counted as commas plus one, so "3,4" gives 2. This relies on the converted
        // range listing its pages singly, without dashes.
        const auto expected = static_cast<std::size_t>(std::count(labels.begin(), labels.end(), ',') + 1);
        presenter.Then(sv::test::PrintToFile(QString::fromStdString(PdfPath()),
                                             [scenes](QPrintDialog& panel) { TypeScenes(panel, scenes); }));
        sv::ui::PrintDocument(Document());
        const std::vector<std::string> pages = PdfPageTexts(PdfPath());
        ASSERT_EQ(pages.size(), expected) << scenes << " " << labels;
        // Reads the first digit only and assumes a pair of neighbouring one-digit scenes: "3-4"
        // gives 3, so scenes 3 and 4 must appear and 1, 2 and 5 must not.
        const int first = scenes[0] - '0';
        std::string all;
        for (const std::string& page : pages)
            all += page;
        for (int scene = 1; scene <= 5; ++scene) {
            const bool named = scene == first || scene == first + 1;
            // The space after the number ends it, so "ROOM 1 " would not match a scene numbered 10
            // or higher.
            EXPECT_EQ(all.find("ROOM " + std::to_string(scene) + " ") != std::string::npos, named) << scenes << scene;
        }
    }
    // The job leaves the text as the writer had it.
    EXPECT_TRUE(Text().IsPageView());
}

// Needs two answers in order: the print dialog is accepted with scene 99, then the message that
// follows is read and dismissed. No PDF may be left behind.
TEST_F(SCSPPrintDialogTest, ASceneTextThatNamesNoScenePrintsNothingAndSaysSo) {
    presenter.Then(sv::test::PrintToFile(QString::fromStdString(PdfPath()),
                                         [](QPrintDialog& panel) { TypeScenes(panel, "99"); }));
    std::string message;
    presenter.Then([&message](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            message = box->text().toStdString();
        // Accepts whatever dialog came up, so the run can finish; if it was not a message box,
        // message stays empty and the check below fails.
        dialog.accept();
    });
    sv::ui::PrintDocument(Document());
    EXPECT_EQ(message, sv::GetNoSceneMessage("99"));
    EXPECT_FALSE(std::filesystem::exists(PdfPath()));
}

// The prompt's button decides whether a colour-keeping job prints, and the suppress preference
// skips the prompt and prints directly.
TEST_F(SCSPPrintDialogTest, AFileThatKeepsColoursIsPrintedOnlyAfterThePrompt) {
    struct Case {
        bool suppressed;
        const char* button;
        bool printed;
    };
    for (const Case& c : std::vector<Case>{{false, "Print", true}, {false, "Cancel", false}, {true, nullptr, true}}) {
        std::filesystem::remove(PdfPath());
        // Stored again for each row, because a printed job writes the pane's colours back to the
        // preferences.
        StoreColours("TTT--");
        SVPreferences().SetBool("Print Keep Colors Suppress Ask", c.suppressed);
        // Cleared so that the count below covers this row alone: one title for the print dialog,
        // plus one when the prompt appears.
        presenter->titles.clear();
        presenter.Then(sv::test::PrintToFile(QString::fromStdString(PdfPath()), [](QPrintDialog& panel) {
            Control<QLineEdit>(panel, "customPageRange")->setText("1");
        }));
        std::string prompt;
        // The suppressed row has no button and queues no second answer, since no prompt is
        // expected there.
        if (c.button) {
            presenter.Then([&prompt, c](QDialog& dialog) {
                if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                    prompt = box->text().toStdString() + "|" + box->informativeText().toStdString();
                sv::test::Click(c.button)(dialog);
            });
        }
        sv::ui::PrintDocument(Document());
        EXPECT_EQ(presenter->titles.size(), c.button ? 2u : 1u) << c.suppressed;
        if (c.button) {
            EXPECT_EQ(prompt, "Printing with \"Keep colors\"|Do you want to print with a colored background?");
        }
        // The file was removed at the start of the row, so a cancelled job must give zero pages.
        EXPECT_EQ(PdfPageTexts(PdfPath()).size(), c.printed ? 1u : 0u) << c.suppressed << c.button;
    }
}

// Printing at once runs no check; scanning runs one and prints nothing here. Ticking dontAskAgain
// turns off only the asking, while ticking formatAssistant turns off the run itself, leaves the
// asking on and brings up a further note.
TEST_F(SCSPPrintDialogTest, ThePreScanPromptChoosesBetweenTheCheckAndPrintingAtOnce) {
    struct Case {
        const char* button;
        bool dontAsk, skip;
        int checks;
        bool printed, runAfter, askAfter, note;
    };
    for (const Case& c : std::vector<Case>{{"printButton", false, false, 0, true, true, true, false},
                                           {"scanButton", true, false, 1, false, true, false, false},
                                           {"printButton", false, true, 0, true, false, true, true}}) {
        // The counting check reports into this local, so a new one is handed over for each row and
        // every count starts at zero.
        int checks = 0;
        SVPrePrintCheck::GetInstance(std::make_unique<SVCountingPrePrintCheck>(checks, false));
        // Both switches are set again per row, because the second row ends with asking off and the
        // third with running off.
        SCPrintOptions::SetRunFormatAssistant(true);
        SCPrintOptions::SetRunFormatAssistantAsk(true);
        std::filesystem::remove(PdfPath());
        presenter->titles.clear();
        presenter.Then(sv::test::PrintToFile(QString::fromStdString(PdfPath()), [](QPrintDialog& panel) {
            Control<QLineEdit>(panel, "customPageRange")->setText("1");
        }));
        presenter.Then([c](QDialog& dialog) {
            // The boxes are set before the button is pressed, since the click ends the dialog and
            // its choices are taken from it then.
            dialog.findChild<QCheckBox*>("dontAskAgain")->setChecked(c.dontAsk);
            dialog.findChild<QCheckBox*>("formatAssistant")->setChecked(c.skip);
            dialog.findChild<QPushButton*>(c.button)->click();
        });
        std::string note;
        // Only the row that expects a note queues an answer to read it, so note stays empty in the
        // others whatever happens; the unanswered count at the end covers those rows.
        if (c.note) {
            presenter.Then([&note](QDialog& dialog) {
                if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                    note = box->text().toStdString();
                dialog.accept();
            });
        }
        sv::ui::PrintDocument(Document());
        const std::string label = std::string(c.button) + std::to_string(c.dontAsk) + std::to_string(c.skip);
        // Guards the index below: titles[0] belongs to the print dialog and titles[1] to the
        // prompt that follows it.
        ASSERT_GE(presenter->titles.size(), 2u) << label;
        EXPECT_EQ(presenter->titles[1], "Format Assistant") << label;
        EXPECT_EQ(checks, c.checks) << label;
        EXPECT_EQ(PdfPageTexts(PdfPath()).size(), c.printed ? 1u : 0u) << label;
        EXPECT_EQ(SCPrintOptions::GetRunFormatAssistant(), c.runAfter) << label;
        EXPECT_EQ(SCPrintOptions::GetRunFormatAssistantAsk(), c.askAfter) << label;
        EXPECT_EQ(!note.empty(), c.note) << label;
        EXPECT_EQ(presenter->unanswered, 0) << label;
    }
}

} // namespace
