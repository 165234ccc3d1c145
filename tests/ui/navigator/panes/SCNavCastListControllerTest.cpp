/*
 * Drives the cast-list pane through the navigator with simulated clicks and compares what its two
 * tables show with the script's model. The fixture registers a factory for the pane, the toolbar
 * click makes the navigator call it, and the test then picks up the pane it made. One test follows
 * a character from the add button through editing to undo; the other reads pixels from the painted
 * headers. Painting and editor creation may need the event loop, so such checks are retried until
 * they hold.
 */
#include "ui/navigator/panels/NavigatorContentFixture.h"
#include "support/SVQtTry.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/cast/SVCastList.h"
#include "model/script/scenes/SVScene.h"
#include "ui/dialogs/SCCastListTableViewController.h"
#include "ui/navigator/panes/SCCastListPaneIcons.h"
#include "ui/navigator/panes/SCNavCastListController.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the first column from top to bottom, so comparisons depend on row order too.
std::vector<std::string> Names(const QTableView& table)
{
    std::vector<std::string> names;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        names.push_back(table.model()->index(row, 0).data().toString().toStdString());
    return names;
}

// The cast-list pane as the navigator loads it under the scenes tab.
class SCNavCastListControllerTest : public NavigatorContentFixture {
protected:
    SCNavCastListControllerTest()
        : castLists(SCNavAuxPaneRegistry::kCastList, [this] {
              auto pane = std::make_shared<SCNavCastListController>();
              made = pane;
              return pane;
          })
    {
    }

    SCNavAuxPaneRegistry::Scoped castLists;
    // Weak, so the fixture does not keep the pane alive; it is empty until the factory has run,
    // which is why the tests lock it only after the tool click.
    std::weak_ptr<SCNavCastListController> made;
};

} // namespace

// Under the scenes tab the pane shows the selected scene's heading and its speaking character;
// the add button adds a non-speaking character and puts it into editing, undo takes it away; a
// click on a header neither sorts nor selects.
TEST_F(SCNavCastListControllerTest, ANonSpeakingCharacterIsAddedAndUndone)
{
    navigatortest::ScriptWindow window(navigatortest::ThreeScenes());
    // Index 1 is used throughout: for the selection here, for the pane's scene below and for the
    // model check at the end.
    window.pane->selected = {1};
    Open(window);
    ClickTool(SCNavigatorViewController::kCastListTag);
    const std::shared_ptr<SCNavCastListController> pane = made.lock();
    ASSERT_NE(pane, nullptr);
    pane->SelectSceneAndCharacter(1, std::string());
    pane->RefreshData();
    QTRY_VERIFY(pane->GetView()->isVisible());
    EXPECT_EQ(pane->HeadingField()->text().toStdString(), "EXT. GARDEN - NIGHT");
    EXPECT_EQ(Names(*pane->SpeakingTable()), std::vector<std::string>{"BOB"});
    const std::vector<std::string> before = Names(*pane->NonSpeakingTable());

    QHeaderView* header = pane->SpeakingTable()->horizontalHeader();
    // A header view receives mouse events on its viewport, so the click is sent there and not to
    // the header itself.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
    EXPECT_TRUE(pane->SpeakingTable()->selectionModel()->selectedRows().isEmpty());

    // A simulated click on a disabled button does nothing, so this stops the test before the later
    // checks fail for a less obvious reason.
    ASSERT_TRUE(pane->AddButton()->isEnabled());
    QTest::mouseClick(pane->AddButton(), Qt::LeftButton);
    const std::vector<std::string> after = Names(*pane->NonSpeakingTable());
    ASSERT_EQ(after.size(), before.size() + 1);
    // Together with the size check this means that the list was empty before the click.
    EXPECT_EQ(after, std::vector<std::string>{"NEW CHARACTER"});
    QTRY_VERIFY(pane->NonSpeakingTable()->findChild<QLineEdit*>() != nullptr);
    QLineEdit* editor = pane->NonSpeakingTable()->findChild<QLineEdit*>();
    // Escape drops the editor's text and leaves the added name as it was; the row edit is then
    // ended before undo changes the list underneath.
    QTest::keyClick(editor, Qt::Key_Escape);
    pane->EndRowEdit();

    window.document.Document().GetUndoMgr()->Undo();
    pane->RefreshData();
    EXPECT_EQ(Names(*pane->NonSpeakingTable()), before);
    EXPECT_FALSE(window.Script().GetScene(1).GetCastList().Contains("NEW CHARACTER"));
}

// Each cast list's header shows its picture at its left end: a speech balloon over the speaking
// characters, the balloon struck through over the non-speaking ones. Where the pictures differ
// (the stroke), only the non-speaking header is dark.
TEST_F(SCNavCastListControllerTest, TheHeadersShowTheSpeakingAndNonSpeakingPictures)
{
    navigatortest::ScriptWindow window(navigatortest::ThreeScenes());
    Open(window);
    ClickTool(SCNavigatorViewController::kCastListTag);
    const std::shared_ptr<SCNavCastListController> pane = made.lock();
    ASSERT_NE(pane, nullptr);
    QTRY_VERIFY(pane->SpeakingTable()->horizontalHeader()->isVisible());
    const QImage speaking = sv::ui::castlist::SpeakingCharImage();
    const QImage silent = sv::ui::castlist::NonSpeakingCharImage();
    // The stroke loop below reads both pictures at the same coordinates, so their sizes must
    // agree.
    ASSERT_EQ(speaking.size(), silent.size());

    struct Case {
        QTableView* table;
        const QImage* picture;
    };
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 150; };
    // Turns a picture coordinate into a header pixel: inset from the left and centred for a height
    // of 16, so a header 24 high puts the picture's top at 4. Points and pixels coincide only at a
    // device pixel ratio of 1.
    const auto shown = [](QHeaderView* header, QPoint at) {
        const QImage image = header->grab().toImage();
        const QPoint origin(SCNoClickTableHeaderView::kPictureInset, (header->height() - 16) / 2);
        return image.pixel(origin + at);
    };
    for (const Case& c : {Case{pane->SpeakingTable(), &speaking}, Case{pane->NonSpeakingTable(), &silent}}) {
        QHeaderView* header = c.table->horizontalHeader();
        // In a lower header the centred origin would be negative and the pixel reads would fall
        // outside the grabbed image.
        ASSERT_GE(header->height(), speaking.height());
        int inked = 0;
        // Only nearly opaque pixels are compared, since softer edges blend with the header's
        // background and need not come out dark.
        for (int y = 0; y < c.picture->height(); ++y)
            for (int x = 0; x < c.picture->width(); ++x)
                if (qAlpha(c.picture->pixel(x, y)) > 220) {
                    ++inked;
                    EXPECT_TRUE(dark(shown(header, QPoint(x, y)))) << c.table->objectName().toStdString() << " " << x << "," << y;
                }
        // Without this a blank picture would pass, having no pixels to compare.
        EXPECT_GT(inked, 20);
    }
    int stroke = 0;
    // Picks pixels that are opaque in the struck-through picture and fully transparent in the
    // plain one. The speaking header must be light there, which would fail if both headers drew
    // the same struck-through picture.
    for (int y = 0; y < silent.height(); ++y)
        for (int x = 0; x < silent.width(); ++x)
            if (qAlpha(silent.pixel(x, y)) > 220 && qAlpha(speaking.pixel(x, y)) == 0) {
                ++stroke;
                EXPECT_FALSE(dark(shown(pane->SpeakingTable()->horizontalHeader(), QPoint(x, y)))) << x << "," << y;
            }
    // Makes sure the loop met some stroke pixels; two identical pictures would give none.
    EXPECT_GT(stroke, 3);
}
