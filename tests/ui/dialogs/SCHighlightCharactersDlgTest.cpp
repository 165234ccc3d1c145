/*
 * Runs the Highlight Characters sheet on real script windows, from the menu command to the pixels
 * drawn in the text view. A test opens a generated script, opens the sheet, changes rows through
 * its table controller and presses OK or Cancel. It then compares the rows the sheet showed with
 * the list stored in the script's text, and counts coloured pixels to see what was painted. The
 * sheet edits a list of its own, which reaches the script only through OK. Closed sheets are
 * deleted later, so the fixture flushes pending deletions before it looks for a new one. The
 * colour swatch is also checked alone, pixel by pixel.
 */
#include "ui/dialogs/SCHighlightCharactersDlg.h"

#include "core/text/colors/SVColor.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/SCSPDocument.h"
#include "ui/dialogs/SCCastHighlightingTableViewController.h"
#include "ui/dialogs/SCCastListTableViewController.h"
#include "ui/dialogs/SCDialogImages.h"
#include "ui/dialogs/SCHighlightCharactersDlgController.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCastList = 1203;
constexpr int kHighlightCharacters = 1204;

// A script file of a scene whose cues are given, each with a line.
std::string CuesXML(const std::vector<std::string>& cues)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n"
                      "    <Paragraph Type=\"Scene Heading\">\n      <Text>INT. HOUSE - DAY</Text>\n    </Paragraph>\n";
    // Cues go into the XML as they are, so they must hold no markup characters. The long speech
    // gives the highlight a wide area, which the pixel counts depend on.
    for (const std::string& cue : cues) {
        xml += "    <Paragraph Type=\"Character\">\n      <Text>" + cue + "</Text>\n    </Paragraph>\n";
        xml += "    <Paragraph Type=\"Dialogue\">\n      <Text>A line for " + cue +
               " that runs on for a while, so that it fills the width of the page.</Text>\n    </Paragraph>\n";
    }
    return xml + "  </Content>\n</Scrivora>\n";
}

// Channels run to 65535, not 255; the pixel count scales them down.
const SVColor kRed(65535, 0, 0);

// One line of a highlight list as a plain value. Lists are compared as vectors, so the order of
// the rows counts as well.
struct Row {
    std::string name;
    bool visible;
    SVColor colour;
    bool operator==(const Row& other) const
    {
        return name == other.name && visible == other.visible && colour == other.colour;
    }
};

// GoogleTest finds this by its name and the row's namespace, and prints a failed row as JOHN on
// 65535/0/0 instead of raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name << (row.visible ? " on " : " off ") << row.colour.GetRed() << "/" << row.colour.GetGreen() << "/"
         << row.colour.GetBlue();
}

std::vector<Row> RowsOf(const SVCharacterHighlightList& list)
{
    std::vector<Row> rows;
    for (const CharacterHighlightInfo& entry : list.GetEntries())
        rows.push_back({entry.name, entry.visible, entry.colour});
    return rows;
}

// A script window whose Highlight Characters item opens the sheet on it.
class SCHighlightCharactersDlgTest : public DocumentWindowsTest {
protected:
    SCHighlightCharactersDlgTest() { sv::ui::InstallHighlightCharactersDlgFactory(); }
    ~SCHighlightCharactersDlgTest() override { SVHighlightCharactersDlgFactory::Reset(); }

    // The last script opened becomes the current one, so a test using two must keep the first
    // pointer itself. The assertion only leaves this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Open(const std::vector<std::string>& cues, const std::string& name = "cues.svx")
    {
        document = OpenScript(name, CuesXML(cues));
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        script = platform->GetSPDocument();
    }
    // Runs the menu item; answers the sheet it opened on the window.
    SCHighlightCharactersDlgController* OpenSheet()
    {
        // Brings the document's window to the front and clears away a sheet that has ended, so the
        // search below cannot find the old one.
        Activate();
        if (!road.PerformCommandWithID(kHighlightCharacters))
            return nullptr;
        Settle();
        auto* sheet = QtWindowOf(document)->findChild<SCHighlightCharactersDlgController*>();
        // Replaces the colour menu. The function reads chosen at the time of the click, so a test
        // sets it just before; while it is empty the current colour is handed back, as if the menu
        // had been dismissed.
        if (sheet)
            sheet->GetTableController().SetColorChooser([this](const SVColor& current, const QPoint&) {
                return chosen.value_or(current);
            });
        return sheet;
    }
    // The document's window in front again, as after the writer closed a dialog; what ended is
    // gone.
    void Activate() const
    {
        // Deletions put off with deleteLater are not carried out by ordinary event processing at
        // this level, so they are asked for by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* window = QtWindowOf(document);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        if (auto* view = window->findChild<SCGalleyTextView*>())
            view->setFocus();
        Settle();
    }
    // The list kept with the script's text, which the sheet changes only on OK; Shown gives the
    // sheet's working rows.
    std::vector<Row> Stored() const { return RowsOf(script->GetScript()->GetText()->GetCharacterHighlightList()); }
    static std::vector<Row> Shown(const SCHighlightCharactersDlgController& sheet)
    {
        return RowsOf(sheet.GetTableController().GetCharacterHighlight());
    }
    // Works as a click on the box, not as a plain set: the value passed is Checked each time, yet
    // a row already on goes off.
    static void Check(SCHighlightCharactersDlgController& sheet, int row)
    {
        SCCastHighlightingTableViewController& table = sheet.GetTableController();
        ASSERT_TRUE(table.setData(table.index(row, SCCastHighlightingTableViewController::kCheckBoxColumn), Qt::Checked,
                                  Qt::CheckStateRole));
    }
    static void ClickColor(SCHighlightCharactersDlgController& sheet, int row)
    {
        SCCastHighlightingTableViewController& table = sheet.GetTableController();
        table.Click(table.index(row, SCCastHighlightingTableViewController::kColorColumn), {});
    }
    // The pixels of the window's text view in the colour.
    int PixelsOf(const SVColor& colour) const { return PixelsOf(document, colour); }
    // Answers -1 without a text view, so that a missing view cannot pass for a page with no such
    // colour.
    static int PixelsOf(const SCNSDocument* shown, const SVColor& colour)
    {
        auto* view = QtWindowOf(shown)->findChild<SCGalleyTextView*>();
        if (!view)
            return -1;
        const QImage image = view->grab().toImage();
        // The high byte of each channel is kept: 65535 becomes 255 and 32896 becomes 128. Alpha is
        // masked out below, and the match is exact, so blended edges do not count.
        const QRgb wanted = qRgb(colour.GetRed() >> 8, colour.GetGreen() >> 8, colour.GetBlue() >> 8);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
        }
        return count;
    }

    // Both are borrowed from the open document and go stale when it closes; they have to be set
    // again after reopening.
    SCNSDocument* document = nullptr;
    SVSPDocument* script = nullptr;
    std::optional<SVColor> chosen;
};

TEST_F(SCHighlightCharactersDlgTest, ANewScriptShowsEverySpeakerUncheckedWithoutColour)
{
    ASSERT_NO_FATAL_FAILURE(Open({"MARY", "JOHN", "John"}));
    SCHighlightCharactersDlgController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetDialog().isVisible());
    EXPECT_EQ(sheet->GetDialog().windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->GetDialog().parentWidget(), QtWindowOf(document));
    // JOHN and John are one character.
    EXPECT_EQ(Shown(*sheet), (std::vector<Row>{{"JOHN", false, SVColor::NoColor()}, {"MARY", false, SVColor::NoColor()}}));
    EXPECT_EQ(sheet->GetDisplayAllCheckBox()->checkState(), Qt::Unchecked);
    const QAbstractItemModel& table = *sheet->GetTable()->model();
    // The switch column keeps its title for the code, and shows none.
    EXPECT_EQ(table.headerData(0, Qt::Horizontal, SCCastHighlightingTableViewController::kColumnTitleRole).toString(),
              QStringLiteral("CheckBox"));
    EXPECT_TRUE(table.headerData(0, Qt::Horizontal).toString().isEmpty());
    EXPECT_EQ(table.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Color"));
    EXPECT_EQ(table.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Character"));
    EXPECT_EQ(table.data(table.index(1, 2)).toString(), QStringLiteral("MARY"));
    EXPECT_EQ(table.data(table.index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    // A row without a colour still has a swatch image to click on.
    EXPECT_FALSE(table.data(table.index(1, 1), Qt::DecorationRole).value<QImage>().isNull());
}

// A colour picked for a row switches it on; OK stores the list, marks the document edited and the
// cue and speech are drawn on the colour.
TEST_F(SCHighlightCharactersDlgTest, AColourSwitchesItsRowOnAndOKStoresAndDrawsIt)
{
    ASSERT_NO_FATAL_FAILURE(Open({"JOHN", "MARY"}));
    // Red already on the page is counted first, so that only the gain is judged at the end.
    const int before = PixelsOf(kRed);
    SCHighlightCharactersDlgController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    // Nothing is chosen yet, so the chooser returns the row's own colour and the row must stay
    // off.
    ClickColor(*sheet, 0);
    EXPECT_EQ(Shown(*sheet)[0], (Row{"JOHN", false, SVColor::NoColor()})) << "the menu was dismissed";
    chosen = kRed;
    ClickColor(*sheet, 0);
    EXPECT_EQ(Shown(*sheet)[0], (Row{"JOHN", true, kRed}));
    // The picked colour is still only in the sheet, so the document counts as unedited until OK.
    EXPECT_FALSE(document->IsDocumentEdited());
    sheet->GetOkButton()->click();
    // Activating also deletes the ended sheet, without which the search on the next line could
    // still find it.
    Activate();
    EXPECT_EQ(QtWindowOf(document)->findChild<SCHighlightCharactersDlgController*>(), nullptr);
    EXPECT_EQ(Stored(), (std::vector<Row>{{"JOHN", true, kRed}, {"MARY", false, SVColor::NoColor()}}));
    EXPECT_TRUE(document->IsDocumentEdited());
    EXPECT_GT(PixelsOf(kRed), before + 100);
}

// With another script's window in front by the time OK is pressed, the sheet's own script is the
// one drawn again with its colours.
TEST_F(SCHighlightCharactersDlgTest, OKRedrawsTheSheetsOwnScriptWhicheverWindowIsInFront)
{
    ASSERT_NO_FATAL_FAILURE(Open({"MARY"}, "other.svx"));
    // Kept now, because the next Open points document at the second script.
    SCNSDocument* other = document;
    ASSERT_NO_FATAL_FAILURE(Open({"JOHN", "MARY"}));
    SCHighlightCharactersDlgController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QWidget* front = QtWindowOf(other);
    front->activateWindow();
    (void)QTest::qWaitForWindowActive(front);
    // The fixture's Activate is not used from here on, as it would bring the sheet's own window
    // back to the front.
    Settle();
    chosen = kRed;
    ClickColor(*sheet, 0);
    sheet->GetOkButton()->click();
    Settle();
    EXPECT_GT(PixelsOf(kRed), 100);
    // The colour went to row 0, JOHN, and the other script has only MARY, so its page must show no
    // red at all.
    EXPECT_EQ(PixelsOf(other, kRed), 0);
}

TEST_F(SCHighlightCharactersDlgTest, DisplayAllFollowsTheRowsAndAMixedStateChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open({"ANNA", "BOB", "CARL"}));
    SCHighlightCharactersDlgController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QCheckBox& all = *sheet->GetDisplayAllCheckBox();
    // The box is read before each row is switched on. On the last round two of the three rows are
    // on and it still says unchecked: it does not show a mixed state by itself.
    for (int row : {0, 1, 2}) {
        EXPECT_EQ(all.checkState(), Qt::Unchecked) << row;
        Check(*sheet, row);
    }
    EXPECT_EQ(all.checkState(), Qt::Checked);
    // Row 1 was on, so this switches it off, and one row off is enough to clear the box.
    Check(*sheet, 1);
    EXPECT_EQ(all.checkState(), Qt::Unchecked);

    // Clicked round: unchecked → mixed (nothing), → checked (every row on), → unchecked (off).
    all.click();
    // The rows now differ, 0 on and 1 off, so the checks below would notice if the mixed state set
    // them all alike.
    ASSERT_EQ(all.checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Shown(*sheet)[1].visible, false);
    EXPECT_EQ(Shown(*sheet)[0].visible, true);
    all.click();
    for (const Row& row : Shown(*sheet))
        EXPECT_TRUE(row.visible) << row.name;
    all.click();
    for (const Row& row : Shown(*sheet))
        EXPECT_FALSE(row.visible) << row.name;
}

// Cancel after changes, and OK without any, store nothing and leave the document unedited.
TEST_F(SCHighlightCharactersDlgTest, CancelAndUntouchedOKStoreNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open({"JOHN", "MARY"}));
    // The result is dropped. The call is here so that the stored list already holds both speakers
    // when the snapshot is taken, which the size check confirms.
    script->GetScript()->GetCharacterHighlights();
    const std::vector<Row> start = Stored();
    ASSERT_EQ(start.size(), 2U);
    // Cancel goes first. The second pass compares with the same snapshot, so it would also catch a
    // change that the cancelled sheet left behind.
    for (bool change : {true, false}) {
        SCHighlightCharactersDlgController* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        if (change) {
            Check(*sheet, 1);
            sheet->GetCancelButton()->click();
        } else {
            sheet->GetOkButton()->click();
        }
        Settle();
        EXPECT_EQ(Stored(), start) << change;
        EXPECT_FALSE(document->IsDocumentEdited()) << change;
    }
}

// A custom cast order dragged in the Cast List dialog and JOHN highlighted in the sheet come back
// with the saved script, the highlight drawn.
TEST_F(SCHighlightCharactersDlgTest, ACustomCastOrderAndAHighlightSurviveSavingAndReopening)
{
    ASSERT_NO_FATAL_FAILURE(Open({"MARY", "JOHN", "BOB"}, "round.svx"));
    presenter.Then([](QDialog& dialog) {
        // The custom order is switched on before the drop, as the drag is meant to rearrange that
        // order.
        ASSERT_TRUE(sv::test::ClickButtonTitled(dialog, QStringLiteral("Custom order")));
        auto* table = dialog.findChild<QTableView*>();
        ASSERT_NE(table, nullptr);
        auto* rows = static_cast<SCCastListTableViewController*>(table->model());
        // BOB, JOHN, MARY: MARY dragged above BOB.
        std::unique_ptr<QMimeData> data(rows->mimeData({rows->index(2, 1)}));
        // Row 2 is dropped at row 0, which turns BOB, JOHN, MARY into MARY, BOB, JOHN. The
        // assertions in here leave only the callback, not the test.
        ASSERT_TRUE(rows->dropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));
        EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, QStringLiteral("OK")));
    });
    ASSERT_TRUE(road.PerformCommandWithID(kCastList));
    Settle();
    SCHighlightCharactersDlgController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    chosen = kRed;
    // Row 1 is JOHN, because the sheet lists names alphabetically whatever the custom cast order
    // is.
    ClickColor(*sheet, 1);
    sheet->GetOkButton()->click();
    Settle();
    ASSERT_TRUE(document->IsDocumentEdited());
    ASSERT_TRUE(document->SaveDocument());
    const std::string path = home.Path("round.svx");
    // Ends the document, so document and script must not be used until both are set again below.
    controller->CloseWithoutSaving(*document);
    Settle();

    document = controller->OpenDocumentWithContentsOfURL(path, true);
    auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
    ASSERT_NE(platform, nullptr);
    script = platform->GetSPDocument();
    QtWindowOf(document)->show();
    Settle();
    EXPECT_EQ(script->GetScript()->GetCastListSortOption(), 2);
    // The two orders are kept apart: the cast comes back as dragged, while the highlight list
    // below is still alphabetical.
    EXPECT_EQ(script->GetScript()->GetCustomCastOrder(), (std::vector<std::string>{"MARY", "BOB", "JOHN"}));
    EXPECT_EQ(RowsOf(script->GetScript()->GetCharacterHighlights()),
              (std::vector<Row>{{"BOB", false, SVColor::NoColor()}, {"JOHN", true, kRed}, {"MARY", false, SVColor::NoColor()}}));
    EXPECT_GT(PixelsOf(kRed), 100);
}

// The swatch is the colour inside the pill's rim and clear outside the mask.
TEST(SCCastHighlightingSwatchTest, TheSwatchIsTheColourUnderThePillCutByTheMask)
{
    // A tiny pill, clear but for one blue pixel at 1, 0 that serves as its rim. The mask is opaque
    // over the first three pixels of the top row only.
    QImage pill(4, 2, QImage::Format_ARGB32);
    pill.fill(Qt::transparent);
    pill.setPixel(1, 0, qRgba(0, 0, 255, 255));
    QImage mask(4, 2, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (int x : {0, 1, 2})
        mask.setPixel(x, 0, qRgba(0, 0, 0, 255));
    const QImage swatch =
        SCCastHighlightingTableViewController::MakeSwatch(SVColor(65535, 32896, 0), pill, mask).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(swatch.size(), QSize(4, 2));
    // The pill is clear here, so the colour shows, with 32896 scaled to 128. At 1, 0 the blue
    // covers it. The last two pixels lie outside the mask and must be fully transparent.
    EXPECT_EQ(swatch.pixel(0, 0), qRgba(255, 128, 0, 255));
    EXPECT_EQ(swatch.pixel(1, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(qAlpha(swatch.pixel(3, 0)), 0);
    EXPECT_EQ(qAlpha(swatch.pixel(0, 1)), 0);

    // The application's own pill and mask: the colour at the centre, clear in the corners.
    const QImage own = SCCastHighlightingTableViewController::MakeSwatch(
                           SVColor(65535, 32896, 0), sv::ui::LoadDialogImage(QStringLiteral("CharHighlightPill.png")),
                           sv::ui::LoadDialogImage(QStringLiteral("CharHighlightMask.png")))
                           .convertToFormat(QImage::Format_ARGB32);
    // Fatal, because the pixel reads below need a real image.
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.pixel(own.width() / 2, own.height() / 2 + 1), qRgba(255, 128, 0, 255));
    for (const QPoint corner : {QPoint(0, 0), QPoint(own.width() - 1, own.height() - 1)})
        EXPECT_EQ(qAlpha(own.pixel(corner)), 0);
}

} // namespace
