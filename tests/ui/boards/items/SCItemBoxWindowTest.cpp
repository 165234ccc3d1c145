#include "ui/boards/BoardWindowTestSupport.h"

#include "support/SVQtTry.h"
#include "ui/boards/SCBoardViewEditors.h"
#include "ui/boards/items/SCItemBox.h"
#include "ui/dialogs/tools/SCItemBoxTextControls.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ItemBoxWindowTest = BoardWindowTest;

// In a script window's Plotwall panel: a double click on a beat's title opens its box with the
// title being edited, the typed title reaches the beat's list item with Return, Escape takes the
// box away, and the panel then paints the beat from its snapshot.
TEST_F(ItemBoxWindowTest, ABeatIsRetitledInPlaceInTheScriptWindowsPlotwall)
{
    sv::ui::InstallItemBoxTextControls();
    SCNSDocument* document = OpenBoards("boxes.svx");
    ASSERT_NE(document, nullptr);
    const std::shared_ptr<SVBeatDisplayBoard> plotwall = PlotwallOf(document);
    SCPlotwallModel* panel = OpenPlotwallPanel(document);
    ASSERT_NE(panel, nullptr);
    SCPlotwallView* view = panel->GetController().GetPlotwallView();
    ASSERT_NE(view, nullptr);
    const SVUUID id = FindBeat(*plotwall, kTitles[4]);
    const std::shared_ptr<SVItem> item = plotwall->FindItem(id);
    ASSERT_NE(item, nullptr);
    item->UpdateLayout();
    const SVLabelSpec* label = item->FindLabel("Title");
    ASSERT_NE(label, nullptr);
    const SVGenericRect<int> r = item->GetRect();
    const QPoint at = view->toViewportPoint({r.x + label->frame.x + label->frame.width / 2,
                                             r.y + label->frame.y + label->frame.height / 2})
                          .toPoint();

    // A click, then the second press as a double click, each to the widget under the pointer.
    QWidget* viewport = view->viewport();
    auto under = [viewport](const QPoint& point) {
        QWidget* child = viewport->childAt(point);
        return child ? child : viewport;
    };
    QTest::mouseClick(under(at), Qt::LeftButton, Qt::NoModifier, under(at)->mapFrom(viewport, at));
    QWidget* second = under(at);
    QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, second->mapFrom(viewport, at));
    QTest::mouseRelease(second, Qt::LeftButton, Qt::NoModifier, second->mapFrom(viewport, at));
    SCBoardViewEditors& editors = view->editors();
    auto title = [&editors]() -> QWidget* {
        SCItemBox* box = editors.foregroundEditor();
        SCItemBoxControl* control = box ? box->controlForAttributeName("Title") : nullptr;
        return control ? control->widget() : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(title() && title()->hasFocus(), 3000);
    EXPECT_EQ(editors.foregroundEditor()->getID(), id);
    EXPECT_EQ(editors.foregroundEditor()->parentWidget(), viewport);

    QTest::keyClick(title(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(title(), "Moonrise");
    QTest::keyClick(title(), Qt::Key_Return);
    EXPECT_EQ(std::string(plotwall->FindListItem(id)->FindAttribute(sv::attributes::Title)->GetValue()), "Moonrise");

    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!editors.foregroundEditor() || !editors.foregroundEditor()->isVisible(), 3000);
    viewport->repaint();
    EXPECT_TRUE(editors.snapshots().isFresh(id));
    const QImage picture = viewport->grab().toImage();
    EXPECT_TRUE(HasInk(picture, view->toViewportRect(r).toRect().adjusted(4, 4, -4, -4)));
}

} // namespace
