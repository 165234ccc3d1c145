#include "core/kernel/SVScopeGuard.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/fonts/SVFontTable.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVReportLauncher.h"
#include "model/exchange/SVSaveAsPDFDialogImpFactory.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/reports/SVReportDialog.h"
#include "model/reports/SVReportFactory.h"
#include "model/reports/extracts/SVExtractReports.h"
#include "model/reports/prefs/SVCastReportPrefs.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "platform/SCScriptedSavePanel.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/documents/SCDocument.h"
#include "platform/graphics/SCPdfTools.h"
#include "platform/print/SCPDFFactory.h"
#include "support/SVBuildTreePaths.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "ui/app/launch/SCReportDialogsStep.h"
#include "ui/exchange/SCSaveAsPDFDialogImpFactory.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/reports/SCCastReportDialogController.h"
#include "ui/reports/SCCharacterReportDialogController.h"
#include "ui/reports/SCLocationReportDialogController.h"
#include "ui/reports/SCReportDialogController.h"
#include "ui/reports/SCReportCheckTable.h"
#include "ui/reports/SCSceneReportDialogController.h"
#include "ui/reports/SCScriptNotesDialogController.h"
#include "ui/reports/SCScriptReportDialogController.h"
#include "ui/reports/SCStatReportSheetController.h"
#include "ui/reports/SCTagsReportDialogController.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace kinds = sv::reports;

std::string SampleScript() {
    std::ifstream in(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The sample script in a script window, with the program's report dialogs and strings.
class ReportDialogsTest : public DocumentWindowsTest {
protected:
    ReportDialogsTest() {
        sv::ui::InstallReportDialogs();
        SVReportFactory::InstallReportLauncher();
        SVExtractReports::Register();
    }
    ~ReportDialogsTest() override {
        SVReportLauncher::Reset();
        SVReportFactory::GetInstance(std::make_unique<SVReportFactory>());
    }

    void OpenSample() {
        document = OpenActive("Sample Script.svx", SampleScript());
        ASSERT_NE(QtWindowOf(document), nullptr);
    }
    // The menu item's dialog, open on the script's window.
    SCReportDialogController* RunMenuItem(int kind) {
        EXPECT_TRUE(road.PerformCommandWithID(kind));
        Settle();
        auto* dialog = dynamic_cast<SCReportDialogController*>(QApplication::activeModalWidget());
        if (dialog) {
            EXPECT_EQ(dialog->parentWidget(), QtWindowOf(document));
            EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        }
        return dialog;
    }
    static void Close(QPushButton* button) {
        button->click();
        Settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SVScopedProgramStrings strings;
    SVScopedPreferences preferences;
    SCNSDocument* document = nullptr;
};

struct Case {
    int kind;
    const char* title;
    std::function<void(SCReportDialogController&)> set;
    std::function<void()> expectStored;
};

template <class Controller>
Controller& As(SCReportDialogController& dialog) {
    return dynamic_cast<Controller&>(dialog);
}

const Case kCases[] = {
    {kinds::kSceneReport, "Scene Report",
     [](SCReportDialogController& d) { As<SCSceneReportDialogController>(d).GetIncludeTagsCkbx()->setChecked(true); },
     [] { EXPECT_TRUE(SVSceneReportPrefs().GetIncludeTags()); }},
    {kinds::kLocationReport, "Location Report",
     [](SCReportDialogController& d) { As<SCLocationReportDialogController>(d).GetSortBy()->setCurrentIndex(0); },
     [] { EXPECT_EQ(SVLocationReportPrefs().GetSortOrder(), sv::GetString(SVStringID(sv::strings::kScrivoraSet, 94))); }},
    {kinds::kCastReport, "Cast Report",
     [](SCReportDialogController& d) { As<SCCastReportDialogController>(d).GetTotalDialogues()->setChecked(false); },
     [] { EXPECT_FALSE(SVCastReportPrefs().GetShowTotalDialogues()); }},
    {kinds::kCharacterReport, "TOMAS",
     [](SCReportDialogController& d) {
         auto& dialog = As<SCCharacterReportDialogController>(d);
         dialog.SelectCharacter("TOMAS");
         dialog.GetIncludeArcBeats()->setChecked(false);
     },
     [] {
         EXPECT_EQ(SVCharacterReportPrefs().GetCharacterName(), "TOMAS");
         EXPECT_FALSE(SVCharacterReportPrefs().GetIncludeArcBeats());
     }},
    {kinds::kScriptNoteReport, "",
     [](SCReportDialogController& d) {
         auto& dialog = As<SCScriptNotesDialogController>(d);
         EXPECT_EQ(dialog.GetElementList()->item(0, 1)->text(), QStringLiteral("None"));
         dialog.GetFieldBoxes()[0]->setChecked(false);
         dialog.GetSortScriptNotes()->setCurrentIndex(1);
     },
     [] {
         const SVScriptNoteReportPrefs prefs;
         EXPECT_EQ(prefs.GetHiddenFields(), std::vector<std::string>{"Title"});
         EXPECT_EQ(prefs.GetSortKey(), "Title");
     }},
    {kinds::kScriptReport, "",
     [](SCReportDialogController& d) {
         auto& dialog = As<SCScriptReportDialogController>(d);
         dialog.GetTextRadio()->setChecked(true);
     },
     [] { EXPECT_EQ(SVScriptReportPrefs().GetReportFormat(), SVScriptReportPrefs::kTextFormat); }},
    {kinds::kStatisticsReport, "Statistics",
     [](SCReportDialogController& d) { As<SCStatReportSheetController>(d).GetProfanity()->setChecked(true); },
     [] { EXPECT_TRUE(SVStatisticsReportPrefs().GetIncludeProfanity()); }},
    {kinds::kTagsReport, "Tags Report By Tag",
     [](SCReportDialogController& d) { As<SCTagsReportDialogController>(d).GetByTag()->setChecked(true); },
     [] { EXPECT_EQ(SVTagsReportPrefs().GetReportFormat(), SVTagsReportPrefs::kByTag); }},
};

// Each report's menu item opens its dialog window-modal on the script window with its controls
// loaded; OK stores the changed control and writes the report into a new window named after the
// script and the report.
TEST_F(ReportDialogsTest, EachMenuItemOpensItsDialogAndOKMakesTheReportsWindow) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    for (const Case& entry : kCases) {
        SCOPED_TRACE(entry.title);
        const std::size_t before = controller->GetOpenDocuments().size();
        SCReportDialogController* dialog = RunMenuItem(entry.kind);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetSelectFont()->isVisibleTo(dialog), entry.kind != kinds::kTagsReport);
        if (entry.kind != kinds::kTagsReport) {
            EXPECT_EQ(dialog->GetSelectFont()->currentText().toStdString(), dialog->GetDialog()->GetPrefs()->GetFontName());
        }
        entry.set(*dialog);
        Close(dialog->GetOKButton());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        entry.expectStored();
        ASSERT_EQ(controller->GetOpenDocuments().size(), before + 1);
        SCNSDocument* report = controller->GetFrontDocument();
        ASSERT_NE(QtWindowOf(report), nullptr);
        // The script's name, then the report's title (ending in the character's name).
        // (The edited mark of the unsaved report is no part of its name.)
        const QString title = QtWindowOf(report)->windowTitle().remove(QStringLiteral("[*]"));
        EXPECT_TRUE(title.startsWith(QStringLiteral("Sample Script - "))) << title.toStdString();
        EXPECT_TRUE(title.endsWith(QString::fromUtf8(entry.title))) << title.toStdString();
        // Saving the report proposes that name, not "Untitled".
        EXPECT_EQ(report->GetDisplayName(), title.toStdString());
        // The next menu item runs on the script's window.
        if (SCScrivoraDocumentWindow* window = QtWindowOf(document)) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
            Settle();
        }
    }
}

// A report made from the menu, in its window with the page centred in the view, sets its columns
// at its tab stops counted from the page's left edge, as its indents are: the cast report's
// first heading tab (a right stop, nothing between it and the next tab) ends where that stop is.
TEST_F(ReportDialogsTest, AReportsColumnsStandAtItsTabStopsInItsWindow) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    SCReportDialogController* dialog = RunMenuItem(kinds::kCastReport);
    ASSERT_NE(dialog, nullptr);
    Close(dialog->GetOKButton());
    auto* report = dynamic_cast<SVRTDocument*>(controller->GetFrontDocument()->GetSCDocument()->GetDocument());
    ASSERT_NE(report, nullptr);
    SVRTText& text = report->GetRichText();
    const std::u16string all = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const std::size_t tabs = all.find(u"\t\t");
    ASSERT_NE(tabs, std::u16string::npos);
    const int at = static_cast<int>(tabs);
    const int lineStart = static_cast<int>(all.rfind(u'\r', tabs) + 1);
    std::vector<int> stops;
    for (const SVTabStop& stop : text.GetTabStops(SVRangeSpec(at)))
        stops.push_back(stop.GetPosition());
    ASSERT_FALSE(stops.empty());
    const int page = text.GetPageRect().x;
    EXPECT_GT(page, 0) << "the window centres the page";
    const int indent = text.GetParagraphDesc(SVRangeSpec(lineStart)).GetLeftIndent();
    ASSERT_EQ(text.GetCaretRect(SVPositionSpec(lineStart)).x - page, indent) << "shown at 100%";
    EXPECT_EQ(text.GetCaretRect(SVPositionSpec(at + 1)).x - page, *std::min_element(stops.begin(), stops.end()));
}

// File → Save as PDF in a report's window writes the report as its window shows it: pdftotext
// finds every word of its first lines where the window draws it (its x from the page's left
// edge), and each word of a column at one of its paragraph's tab stops, so the cast report's
// counts stand under their headings on paper as on the screen.
TEST_F(ReportDialogsTest, AReportSavedAsPDFFromItsWindowHasItsColumnsWhereTheWindowShowsThem) {
    sv::ui::RegisterSaveAsPDFDialogs();
    SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    const SVScopeGuard panels([] { SVSaveAsPDFDialogImpFactory::Reset(); });
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    SCReportDialogController* dialog = RunMenuItem(kinds::kCastReport);
    ASSERT_NE(dialog, nullptr);
    Close(dialog->GetOKButton());
    SCNSDocument* report = controller->GetFrontDocument();
    auto* core = dynamic_cast<SVRTDocument*>(report->GetSCDocument()->GetDocument());
    ASSERT_NE(core, nullptr);
    SVRTText& text = core->GetRichText();

    constexpr int kSaveAsPDF = 90127;
    QtWindowOf(report)->activateWindow();
    (void)QTest::qWaitForWindowActive(QtWindowOf(report));
    road.ScheduleValidationPass();
    Settle();
    QAction* item = road.GetRegistry().Find(kSaveAsPDF);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    const std::string pdf = home.Path("Cast.pdf");
    {
        SCScriptedSavePanel panel(pdf);
        item->trigger();
        ASSERT_TRUE(panel.answered);
    }
    const std::vector<sv::test::PdfWord> words = sv::test::PdfWords(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext read nothing";

    // Every word of the first lines where the window draws its first character, from the page's
    // top left corner, and the PDF's word of the same letters (the title prints in capitals) on
    // that line nearest to it.
    const std::u16string all = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const SVGenericRect<int> page = text.GetPageRect();
    const auto isBreak = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    const auto printed = [&](std::size_t at) -> const sv::test::PdfWord* {
        std::size_t end = at;
        while (end < all.size() && !isBreak(all[end]))
            ++end;
        const QString word = QString::fromStdU16String(all.substr(at, end - at));
        const SVGenericRect<int> caret = text.GetCaretRect(SVPositionSpec(static_cast<int>(at)));
        const int x = caret.x - page.x;
        const int y = caret.y - page.y;
        const sv::test::PdfWord* found = nullptr;
        for (const sv::test::PdfWord& candidate : words) {
            if (candidate.page == 1 && candidate.text.compare(word, Qt::CaseInsensitive) == 0 &&
                std::abs(candidate.yMin - y) < caret.height &&
                (!found || std::abs(candidate.xMin - x) < std::abs(found->xMin - x)))
                found = &candidate;
        }
        EXPECT_NE(found, nullptr) << word.toStdString() << " is not on its line in the PDF";
        if (found) {
            EXPECT_NEAR(found->xMin, x, 1.5) << word.toStdString();
        }
        return found;
    };
    int compared = 0;
    int columns = 0;
    for (std::size_t at = 0, lines = 0; at < all.size() && lines < 12; ++at) {
        lines += all[at] == u'\r';
        if (isBreak(all[at]) || (at > 0 && !isBreak(all[at - 1])))
            continue;
        const sv::test::PdfWord* first = printed(at);
        ++compared;
        if (!first || at == 0 || all[at - 1] != u'\t')
            continue;
        // A column's field (up to the next tab or the line's end) stands at one of its
        // paragraph's stops, as the stop's kind aligns it.
        const std::size_t fieldEnd = all.find_first_of(u"\t\r", at);
        std::size_t lastWord = at;
        for (std::size_t i = at + 1; i < fieldEnd; ++i) {
            if (!isBreak(all[i]) && isBreak(all[i - 1]))
                lastWord = i;
        }
        const sv::test::PdfWord* last = lastWord == at ? first : printed(lastWord);
        if (!last)
            continue;
        ++columns;
        bool atAStop = false;
        for (const SVTabStop& stop : text.GetTabStops(SVRangeSpec(static_cast<int>(at)))) {
            const double edge = stop.GetKind() == SVTabStop::kLeft     ? first->xMin
                                : stop.GetKind() == SVTabStop::kCenter ? (first->xMin + last->xMax) / 2
                                                                       : last->xMax;
            atAStop = atAStop || std::abs(edge - stop.GetPosition()) <= 1.5;
        }
        EXPECT_TRUE(atAStop) << first->text.toStdString() << " " << first->xMin << "–" << last->xMax << " pt";
    }
    EXPECT_GT(compared, 20);
    EXPECT_GT(columns, 10) << "the lines compared reach the report's columns";
}

// Cancel makes no report and keeps the values loaded.
TEST_F(ReportDialogsTest, CancelMakesNoReportAndKeepsTheLoadedValues) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const std::size_t before = controller->GetOpenDocuments().size();
    SCReportDialogController* dialog = RunMenuItem(kinds::kSceneReport);
    ASSERT_NE(dialog, nullptr);
    As<SCSceneReportDialogController>(*dialog).GetIncludeTagsCkbx()->setChecked(true);
    As<SCSceneReportDialogController>(*dialog).GetSortBy()->setCurrentIndex(-1);
    Close(dialog->GetCancelButton());
    EXPECT_EQ(controller->GetOpenDocuments().size(), before);
    const SVSceneReportPrefs prefs;
    EXPECT_FALSE(prefs.GetIncludeTags());
    EXPECT_EQ(prefs.GetSortOrder(), sv::GetString(SVStringID(sv::strings::kScrivoraSet, SVSceneReportPrefs::kDefaultSortString)));
}

// The popups: the font table's families in order with the stored font selected, also one the
// table lacks; no selection reads as an empty name.
TEST_F(ReportDialogsTest, TheFontPopupShowsTheTableAndTheStoredFont) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    {
        SVLocationReportPrefs stored;
        stored.SetFontName("No Such Family");
    }
    SCReportDialogController* dialog = RunMenuItem(kinds::kLocationReport);
    ASSERT_NE(dialog, nullptr);
    QComboBox& fonts = *dialog->GetSelectFont();
    const auto& table = SVFontTable::GetInstance().GetItems();
    ASSERT_EQ(fonts.count(), static_cast<int>(table.size()) + 1);
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(fonts.itemText(static_cast<int>(i)).toStdString(), table[i].familyName);
    EXPECT_EQ(fonts.currentText(), QStringLiteral("No Such Family"));
    fonts.setCurrentIndex(-1);
    EXPECT_EQ(dialog->GetDialog()->GetSelectedFontName(), "");
    Close(dialog->GetCancelButton());
}

// The alternates box follows the Dialogue row: exclude all disables it, include all enables it,
// the Dialogue row's own box too; it keeps its state while disabled.
TEST_F(ReportDialogsTest, TheAlternatesBoxIsEnabledOnlyWithTheDialogueRowIncluded) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    SCReportDialogController* shown = RunMenuItem(kinds::kScriptReport);
    ASSERT_NE(shown, nullptr);
    auto& dialog = As<SCScriptReportDialogController>(*shown);
    QCheckBox& alternates = *dialog.GetAltDialogueCheckbox();
    EXPECT_TRUE(dialog.GetScriptRadio()->isChecked());
    EXPECT_TRUE(alternates.isEnabled());
    EXPECT_TRUE(alternates.isChecked());
    SCReportCheckTable& table = *dialog.GetElementList();
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), QStringLiteral("Include"));
    int dialogue = -1;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 1)->text() == QStringLiteral("Dialogue"))
            dialogue = row;
    }
    ASSERT_GE(dialogue, 0);
    dialog.GetExcludeAll()->click();
    EXPECT_FALSE(alternates.isEnabled());
    EXPECT_TRUE(alternates.isChecked());
    EXPECT_TRUE(table.CheckedNames().empty());
    dialog.GetIncludeAll()->click();
    EXPECT_TRUE(alternates.isEnabled());
    table.SetChecked(dialogue, false);
    EXPECT_FALSE(alternates.isEnabled());
    table.SetChecked(dialogue == 0 ? 1 : 0, false);
    EXPECT_FALSE(alternates.isEnabled());
    table.SetChecked(dialogue, true);
    EXPECT_TRUE(alternates.isEnabled());
    Close(dialog.GetCancelButton());
}

// The scene lines belong to the by-tag layout: by scene disables the box without clearing it,
// and saving stores the box as it stands.
TEST_F(ReportDialogsTest, TheTagsSceneLinesBoxFollowsTheLayoutAndKeepsItsState) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    SCReportDialogController* shown = RunMenuItem(kinds::kTagsReport);
    ASSERT_NE(shown, nullptr);
    auto& dialog = As<SCTagsReportDialogController>(*shown);
    EXPECT_TRUE(dialog.GetByScene()->isChecked());
    EXPECT_FALSE(dialog.GetIncludeScenes()->isEnabled());
    dialog.GetByTag()->click();
    EXPECT_TRUE(dialog.GetIncludeScenes()->isEnabled());
    dialog.GetIncludeScenes()->click();
    dialog.GetByScene()->click();
    EXPECT_FALSE(dialog.GetIncludeScenes()->isEnabled());
    EXPECT_TRUE(dialog.GetIncludeScenes()->isChecked());
    Close(dialog.GetOKButton());
    const SVTagsReportPrefs prefs;
    EXPECT_EQ(prefs.GetReportFormat(), SVTagsReportPrefs::kByScene);
    EXPECT_TRUE(prefs.GetIncludeSceneHeadings());
}

} // namespace
