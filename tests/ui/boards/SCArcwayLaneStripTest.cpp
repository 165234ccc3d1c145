#include "ui/boards/BoardWindowTestSupport.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/arcway/SVArcwayPanel.h"
#include "model/arcway/SVArcwayPanelMenuItem.h"
#include "platform/convert/SCAttributedConversion.h"
#include "platform/convert/SCColorConversion.h"
#include "support/SVQtTry.h"
#include "ui/boards/arcway/SCArcwayLaneRow.h"
#include "ui/boards/arcway/SCArcwayPanel.h"

#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the notifications of one name while it lives.
class NotificationCounter : public SVObserver {
public:
    explicit NotificationCounter(const char* name) { SVNotificationCenter::GetInstance().AddObserver(this, name); }
    ~NotificationCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    NotificationCounter(const NotificationCounter&) = delete;
    NotificationCounter& operator=(const NotificationCounter&) = delete;
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

// A script window's Arcway strip with its lane strip at the left: the script of twelve scenes,
// an "Outline 1" paragraph before every third, whose Arcway has its two default outline lanes.
class ArcwayLaneStripTest : public BoardWindowTest {
protected:
    void SetUp() override
    {
        document = OpenBoards("lanes.svx");
        ASSERT_NE(document, nullptr);
        strip = StripViewOf(document);
        ASSERT_NE(strip, nullptr);
        panel = strip->GetLanePanel();
        ASSERT_NE(panel, nullptr);
        arcway = ArcwayOf(document);
        ASSERT_NE(arcway, nullptr);
        ASSERT_NE(panel->panel(), nullptr);
        ASSERT_GE(OutlineLaneNames().size(), 2U);
        QTRY_COMPARE(panel->rowCount(), static_cast<int>(OutlineLaneNames().size()));
    }
    void TearDown() override
    {
        SCArcwayPanel::setLaneDragRunner(nullptr);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    SVArcwayPanel& Model() const { return *panel->panel(); }
    std::vector<std::string> OutlineLaneNames() const
    {
        std::vector<std::string> names;
        for (const SVArcwayLaneInfo& lane : arcway->GetLanes())
            if (!lane.isScriptLane)
                names.push_back(lane.name);
        return names;
    }
    QRect LaneRect(int lane) const
    {
        const SVGenericRect<int> rect = Model().GetLaneRowRect(lane);
        return {rect.x, rect.y, rect.width, rect.height};
    }
    // A point of the lane's row left of its label (in the row's own margin), in the strip.
    QPoint InRow(int lane) const { return {3, LaneRect(lane).center().y()}; }
    QString ShownLabel(int lane) const
    {
        return sv::platform::ToFormattedTextWithCaps(Model().GetLaneDisplayInfo(lane).label, true).text;
    }

    // Moves the pointer to the widget's point as the window system does (the cursor moves): the
    // widget under it gets the move, with enter and leave events on the way.
    static void MovePointer(QWidget* widget, const QPoint& point)
    {
        // From a pixel beside it: a cursor already there (left by an earlier window) moves.
        QTest::mouseMove(widget, point + QPoint(1, 0));
        QTest::mouseMove(widget, point);
        QApplication::processEvents();
    }

    // The pixels of the rectangle of the strip's picture that are far from the strip's background.
    int InkIn(const QRect& area) const
    {
        const QImage image = panel->grab().toImage();
        const QColor background = sv::platform::ToQColor(Model().GetPanelColors().background);
        const qreal ratio = image.devicePixelRatio();
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint at(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
                if (!image.rect().contains(at))
                    continue;
                const QColor pixel = image.pixelColor(at);
                if (std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green()) +
                        std::abs(pixel.blue() - background.blue()) > 90)
                    ++ink;
            }
        return ink;
    }
    QRect MenuButtonRect(int lane) const
    {
        // The button keeps its place in the row while hidden.
        const SCArcwayLaneRow* row = panel->rowAt(lane);
        return row->button(SCArcwayLaneRow::kMenuColumn)->geometry().translated(row->pos());
    }

    QMenu* OpenLaneMenu(int lane)
    {
        MovePointer(panel, InRow(lane));
        QToolButton* button = panel->rowAt(lane)->button(SCArcwayLaneRow::kMenuColumn);
        if (!button->isVisible())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu* menu = panel->laneMenu();
        return QTest::qWaitFor([&] { return menu->isVisible(); }, 5000) ? menu : nullptr;
    }
    static QAction* Entry(QMenu& menu, const QString& title)
    {
        for (QAction* action : menu.actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }
    // Chooses the entry with a click, as the writer does. The offscreen platform leaves the
    // closed menu's window active: the script window is made active again, as a desktop does.
    void Choose(QMenu& menu, QAction* action) const
    {
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        QApplication::processEvents();
        QWidget* shown = panel->window();
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        Settle();
    }
    // Types the text into the row's label field as the writer does and presses Return.
    void TypeLabel(int lane, const QString& text)
    {
        SCOutlineEditorPanelTextField* field = panel->rowAt(lane)->labelField();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
    }
    // Opens the menu of the row's button and chooses the entry whose title (without the indent
    // of its level) is given.
    void ChooseFromButton(int lane, int column, const QString& title)
    {
        MovePointer(panel, InRow(lane));
        QTest::mouseClick(panel->rowAt(lane)->button(column), Qt::LeftButton);
        QMenu* menu = panel->laneMenu();
        QTRY_VERIFY(menu->isVisible());
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().trimmed() == title)
                chosen = action;
        ASSERT_NE(chosen, nullptr) << title.toStdString() << " in " << Titles(*menu).toStdString();
        Choose(*menu, chosen);
        Settle();
    }
    // The outline lanes with their ids, element, level, name and title.
    std::vector<std::string> LanesWithIDs() const
    {
        std::vector<std::string> records;
        for (const SVArcwayLaneInfo& lane : arcway->GetLanes())
            if (!lane.isScriptLane)
                records.push_back(lane.id.ToString() + "/" + std::to_string(lane.styleID) + "/" +
                                  std::to_string(lane.level) + "/" + lane.name + "/" + lane.title);
        return records;
    }
    // The script's element names, in order.
    std::vector<std::string> ElementNames() const
    {
        std::vector<std::string> names;
        const SVElementList& elements = ScriptOf(document)->GetElementList();
        for (int i = 0; i < elements.GetCount(); ++i)
            if (const SVElement* element = elements.GetElement(i))
                names.push_back(element->GetName() + "/" + std::to_string(element->GetOutlineLevel()));
        return names;
    }
    // The outline lanes without their ids: element, level, name and title.
    std::vector<std::string> LaneRecords() const
    {
        std::vector<std::string> records;
        for (const SVArcwayLaneInfo& lane : arcway->GetLanes())
            if (!lane.isScriptLane)
                records.push_back(std::to_string(lane.styleID) + "/" + std::to_string(lane.level) + "/" + lane.name +
                                  "/" + lane.title);
        return records;
    }
    // What the rows show.
    std::vector<QString> RowLabels() const
    {
        std::vector<QString> labels;
        for (int row = 0; row < panel->rowCount(); ++row)
            labels.push_back(panel->rowAt(row) ? panel->rowAt(row)->labelField()->text() : QString());
        return labels;
    }

    static QString Titles(const QMenu& menu)
    {
        QStringList titles;
        for (const QAction* action : menu.actions())
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return titles.join(QLatin1Char('|'));
    }

    SCNSDocument* document = nullptr;
    SCArcwayStripView* strip = nullptr;
    SCArcwayPanel* panel = nullptr;
    std::shared_ptr<SVArcwayDisplayBoard> arcway;
};

// The strip stands at the left of the board's viewport, as wide as the model keeps it, with one
// row per outline lane over that lane, showing the lane's label; hiding the row controls keeps
// the rows and narrows the strip.
TEST_F(ArcwayLaneStripTest, OneRowPerOutlineLaneOverItsLane)
{
    EXPECT_EQ(panel->geometry().left(), 0);
    EXPECT_EQ(panel->width(), Model().GetPanelWidth());
    EXPECT_EQ(strip->viewport()->geometry().left(), panel->width());
    EXPECT_TRUE(panel->isVisible());

    const std::vector<std::string> names = OutlineLaneNames();
    ASSERT_EQ(panel->rowCount(), static_cast<int>(names.size()));
    for (int lane = 0; lane < panel->rowCount(); ++lane) {
        const SCArcwayLaneRow* row = panel->rowAt(lane);
        ASSERT_NE(row, nullptr) << lane;
        EXPECT_TRUE(row->isVisible()) << lane;
        EXPECT_TRUE(LaneRect(lane).contains(row->geometry())) << lane;
        EXPECT_GE(row->height(), LaneRect(lane).height() - 2) << lane;
        EXPECT_EQ(row->labelField()->text(), ShownLabel(lane)) << lane;
        EXPECT_EQ(row->labelField()->text().toLower(), QString::fromStdString(names[lane]).toLower()) << lane;
        // The label is drawn where the writer reads it.
        EXPECT_GT(InkIn(row->labelField()->geometry().translated(row->labelCell()->pos() + row->pos())), 0) << lane;
    }
    // No row for the script lane, whose label the model draws.
    EXPECT_EQ(panel->rowAt(panel->rowCount()), nullptr);
    EXPECT_GT(InkIn(LaneRect(panel->rowCount()).adjusted(1, 1, -1, -1)), 0);

    // A lane moved by the model takes its row along.
    const int before = panel->width();
    ASSERT_TRUE(Model().HandleCommand(SVArcwayPanel::kMoveLaneDown, 0));
    Settle();
    EXPECT_EQ(panel->rowAt(0)->labelField()->text().toLower(), QString::fromStdString(names[1]).toLower());

    panel->setShowPanelControls(false);
    Settle();
    EXPECT_EQ(panel->rowCount(), static_cast<int>(names.size()));
    for (int column = SCArcwayLaneRow::kMenuColumn; column < SCArcwayLaneRow::kColumnCount; ++column)
        EXPECT_FALSE(panel->rowAt(0)->button(column)->isVisible()) << column;
    EXPECT_TRUE(panel->rowAt(0)->labelField()->isVisible());
    EXPECT_EQ(panel->controlsWidth(), 0);
    EXPECT_EQ(panel->width(), before - (SCArcwayLaneRow::kColumnCount - 1) * SCArcwayLaneRow::kButtonWidth);
    EXPECT_EQ(strip->viewport()->geometry().left(), panel->width());
}

// Renaming in the label field: a new name renames the lane; the lane's own name in other letters
// and an empty field change nothing and show the lane's label again.
TEST_F(ArcwayLaneStripTest, RenamingInTheLabelFieldIgnoresCaseAndEmptyText)
{
    const std::vector<std::string> names = OutlineLaneNames();
    struct Case {
        QString typed;
        bool renames;
    };
    const std::vector<Case> cases{{QString::fromStdString(names[0]).toUpper(), false},
                                  {QString::fromStdString(names[0]).toLower(), false},
                                  {QString(), false},
                                  {QStringLiteral("Rising Action"), true}};
    for (const Case& test : cases) {
        const QString before = panel->rowAt(0)->labelField()->text();
        SCOutlineEditorPanelTextField* field = panel->rowAt(0)->labelField();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (test.typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, test.typed);
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
        if (test.renames) {
            EXPECT_EQ(OutlineLaneNames()[0], test.typed.toStdString());
            QTRY_VERIFY(panel->rowAt(0) && panel->rowAt(0)->labelField()->text().toLower() == test.typed.toLower());
        } else {
            EXPECT_EQ(OutlineLaneNames(), names) << test.typed.toStdString();
            ASSERT_NE(panel->rowAt(0), nullptr);
            EXPECT_EQ(panel->rowAt(0)->labelField()->text(), before) << test.typed.toStdString();
        }
        EXPECT_EQ(OutlineLaneNames()[1], names[1]);
    }
}

// The pointer over a lane shows that row's menu button and the lane's title as the tool tip;
// over another lane the first button goes, and off the strip every button is hidden again.
TEST_F(ArcwayLaneStripTest, HoverShowsTheRowButtonOfTheLaneUnderThePointer)
{
    ASSERT_TRUE(panel->hasMouseTracking());
    const QRect first = MenuButtonRect(0);
    const QRect second = MenuButtonRect(1);
    EXPECT_EQ(InkIn(first), 0);
    EXPECT_EQ(InkIn(second), 0);

    MovePointer(panel, InRow(0));
    EXPECT_EQ(panel->hoveredLane(), 0);
    EXPECT_TRUE(panel->rowAt(0)->button(SCArcwayLaneRow::kMenuColumn)->isVisible());
    EXPECT_GT(InkIn(first), 0);
    EXPECT_EQ(InkIn(second), 0);
    EXPECT_EQ(panel->toolTip().toStdString(), Model().GetLaneDisplayInfo(0).toolTip);

    // Over the label field of the second lane.
    SCOutlineEditorPanelTextField* field = panel->rowAt(1)->labelField();
    MovePointer(field, field->rect().center());
    EXPECT_EQ(panel->hoveredLane(), 1);
    EXPECT_EQ(InkIn(first), 0);
    EXPECT_GT(InkIn(second), 0);

    // Over the script lane nothing shows.
    MovePointer(panel, InRow(panel->rowCount()));
    EXPECT_EQ(InkIn(second), 0);
    EXPECT_TRUE(panel->toolTip().isEmpty());

    MovePointer(panel, InRow(0));
    EXPECT_GT(InkIn(first), 0);
    MovePointer(strip->viewport(), QPoint(200, 20));
    EXPECT_EQ(panel->hoveredLane(), -1);
    EXPECT_EQ(InkIn(first), 0);
    EXPECT_TRUE(panel->toolTip().isEmpty());
}

// The row button opens the lane's menu: the model's entries in order, separators kept, the
// submenus one level deep, the theme's icons where it has them, disabled entries disabled;
// choosing Move Lane Down moves the lane. Over the script lane no menu opens.
TEST_F(ArcwayLaneStripTest, TheRowMenuShowsTheLanesEntriesAndRunsThem)
{
    const std::vector<std::string> names = OutlineLaneNames();
    QMenu* menu = OpenLaneMenu(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(panel->selectedLaneIndex(), 0);

    SVArcwayPanel::MenuItems expected;
    Model().AddContextMenuItems(0, false, [&](const SVArcwayPanel::MenuItemPtr& item) { expected.push_back(item); });
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const SVContextMenuItem& item = *expected[static_cast<std::size_t>(i)];
        const QAction* action = actions[i];
        if (item.GetCommandID() == 0) {
            EXPECT_TRUE(action->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(action->text().toStdString(), item.GetTitle().GetText()) << i;
        EXPECT_EQ(action->isEnabled(), item.IsEnabled()) << i;
        EXPECT_EQ(action->menu() != nullptr, item.HasChildren()) << i;
        if (action->menu()) {
            EXPECT_EQ(action->menu()->actions().size(), static_cast<qsizetype>(item.GetChildren().size())) << i;
        }
        const std::string image = SVArcwayPanelMenuItem::ImageNameOf(item);
        const QString theme = image == "d"   ? QStringLiteral("format-indent-more")
                              : image == "e" ? QStringLiteral("format-indent-less")
                              : image == "f" ? QStringLiteral("go-up")
                              : image == "g" ? QStringLiteral("go-down")
                                             : QString();
        EXPECT_EQ(!action->icon().isNull(), !theme.isEmpty() && QIcon::hasThemeIcon(theme)) << i;
    }
    EXPECT_TRUE(Titles(*menu).startsWith(QStringLiteral("Add Lane|Remove Lane|-|"))) << Titles(*menu).toStdString();
    EXPECT_EQ(Entry(*menu, QStringLiteral("Move Lane Up")), nullptr);
    ASSERT_NE(Entry(*menu, QStringLiteral("Add Lane")), nullptr);
    EXPECT_NE(Entry(*menu, QStringLiteral("Add Lane"))->menu(), nullptr);
    ASSERT_NE(Entry(*menu, QStringLiteral("Format...")), nullptr);
    // No elements dialog is installed here.
    EXPECT_FALSE(Entry(*menu, QStringLiteral("Format..."))->isEnabled());

    Choose(*menu, Entry(*menu, QStringLiteral("Move Lane Down")));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(panel->menuCommandID(), 0);
    EXPECT_EQ(OutlineLaneNames()[0], names[1]);
    EXPECT_EQ(OutlineLaneNames()[1], names[0]);

    // The change-element button lists the elements, without submenus.
    MovePointer(panel, InRow(1));
    QTest::mouseClick(panel->rowAt(1)->button(SCArcwayLaneRow::kChangeElementColumn), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    EXPECT_EQ(panel->menuCommandID(), SVArcwayPanel::kChangeElement);
    EXPECT_EQ(menu->actions().size(), static_cast<qsizetype>(Model().GetCommandMenuItems(SVArcwayPanel::kChangeElement, 1).size()));
    for (const QAction* action : menu->actions())
        EXPECT_EQ(action->menu(), nullptr);
    menu->close();
    QTRY_COMPARE(panel->menuCommandID(), 0);

    // A right click over the script lane opens nothing.
    QContextMenuEvent right(QContextMenuEvent::Mouse, InRow(panel->rowCount()), panel->mapToGlobal(InRow(panel->rowCount())));
    QApplication::sendEvent(panel, &right);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(menu->isEmpty());
}

// A row dragged onto another row moves its lane there live (the dragged row highlighted) and
// the drag ends with "Script Changed" once; lane data from another widget, data of another type
// and a drop from outside the program are refused and change nothing.
TEST_F(ArcwayLaneStripTest, DraggingARowReordersTheLanesAndOnlyFromThisStrip)
{
    const std::vector<std::string> names = OutlineLaneNames();
    NotificationCounter changed("Script Changed");
    int steps = 0;
    bool highlighted = false;
    SCArcwayPanel::setLaneDragRunner([&](QDrag& drag) {
        ++steps;
        EXPECT_TRUE(drag.mimeData()->hasFormat(SCArcwayPanel::laneMimeType()));
        EXPECT_EQ(drag.mimeData()->data(SCArcwayPanel::laneMimeType()).size(), 8);
        // Another widget's drag of the same data is refused.
        EXPECT_EQ(panel->validateLaneDrop(*drag.mimeData(), InRow(1), strip), Qt::IgnoreAction);
        EXPECT_EQ(OutlineLaneNames(), names);
        const Qt::DropAction action = panel->validateLaneDrop(*drag.mimeData(), InRow(1), drag.source());
        EXPECT_EQ(action, Qt::MoveAction);
        Settle();
        highlighted = panel->rowAt(1) && panel->rowAt(1)->isDragged() && !panel->rowAt(0)->isDragged();
        return action;
    });
    EXPECT_EQ(SCArcwayPanel::laneMimeType(), QStringLiteral("application/x-example-scrivora-outlineeditor-lane"));

    SCArcwayLaneRow* row = panel->rowAt(0);
    const QPoint press = row->mapFrom(panel, InRow(0));
    QTest::mousePress(row, Qt::LeftButton, {}, press);
    QTest::mouseMove(row, press + QPoint(0, QApplication::startDragDistance() + 4));
    QTRY_COMPARE(steps, 1);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, InRow(1));
    Settle();
    EXPECT_TRUE(highlighted);
    EXPECT_EQ(OutlineLaneNames()[0], names[1]);
    EXPECT_EQ(OutlineLaneNames()[1], names[0]);
    EXPECT_FALSE(Model().IsDraggingLane());
    EXPECT_EQ(changed.count, 1);
    EXPECT_FALSE(panel->rowAt(1)->isDragged());

    // Refused: lane data whose drag came from elsewhere, another type, and a real drag event
    // from outside the program (it has no source).
    const std::vector<std::string> reordered = OutlineLaneNames();
    std::unique_ptr<QMimeData> data = panel->laneDragData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(panel->validateLaneDrop(*data, InRow(1), nullptr), Qt::IgnoreAction);
    QMimeData text;
    text.setText(QStringLiteral("Outline 2"));
    EXPECT_EQ(panel->validateLaneDrop(text, InRow(1), panel), Qt::IgnoreAction);
    QDragMoveEvent move(InRow(1), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    EXPECT_FALSE(move.isAccepted());
    panel->laneDragEnded();
    Settle();
    EXPECT_EQ(OutlineLaneNames(), reordered);
}

// The writer renames, adds, moves and removes lanes in the strip and sends the outline to the
// script; then takes it all back in the reverse order by hand (the send by its undo step, each
// lane edit by its inverse command in the strip): after each step back
// the lanes and the rows are what they were before the step, and at the end what they were at
// the start, with the script text as it was.
TEST_F(ArcwayLaneStripTest, LaneEditsAndTheSendAreTakenBackInOrderToTheStart)
{
    SVSPText& text = *ScriptOf(document)->GetText();
    SVUndoMgr* undo = text.GetUndoMgr();
    ASSERT_NE(undo, nullptr);
    const int startSize = text.GetTextSize();
    const std::string second = OutlineLaneNames()[1];
    std::vector<std::vector<std::string>> lanes{LaneRecords()};
    std::vector<std::vector<QString>> rows{RowLabels()};
    const auto step = [&] {
        lanes.push_back(LaneRecords());
        rows.push_back(RowLabels());
        EXPECT_NE(lanes.back(), lanes[lanes.size() - 2]);
    };
    const auto back = [&](const char* what) {
        lanes.pop_back();
        rows.pop_back();
        EXPECT_EQ(LaneRecords(), lanes.back()) << what;
        EXPECT_EQ(RowLabels(), rows.back()) << what;
    };

    // Rename the second lane (its element is not used in the text, so it is renamed in place).
    TypeLabel(1, QStringLiteral("Turning Point"));
    EXPECT_EQ(OutlineLaneNames()[1], "Turning Point");
    step();
    // Add a lane after it: its element is shown already, so the new lane gets a copy to name.
    const std::size_t before = OutlineLaneNames().size();
    ChooseFromButton(1, SCArcwayLaneRow::kAddColumn, QStringLiteral("Turning Point (New)"));
    ASSERT_EQ(OutlineLaneNames().size(), before + 1);
    const std::string added = OutlineLaneNames()[2];
    EXPECT_NE(added, "Turning Point");
    // The new lane's label is up for naming.
    QTRY_VERIFY(panel->rowAt(2) && panel->rowAt(2)->labelField()->hasFocus());
    step();
    // Move the first lane down, from its menu.
    QMenu* menu = OpenLaneMenu(0);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, Entry(*menu, QStringLiteral("Move Lane Down")));
    step();
    // Remove the added lane with its row's button.
    QTest::mouseClick(panel->rowAt(2)->button(SCArcwayLaneRow::kRemoveColumn), Qt::LeftButton);
    Settle();
    ASSERT_EQ(OutlineLaneNames().size(), before);
    step();
    // Send the outline to the script.
    MovePointer(panel, panel->sendOutlineToScriptButton()->geometry().center());
    QTest::mouseClick(panel->sendOutlineToScriptButton(), Qt::LeftButton);
    QTRY_VERIFY(panel->sendRefreshMenu() && panel->sendRefreshMenu()->isVisible());
    QMenu* send = panel->sendRefreshMenu();
    EXPECT_EQ(Titles(*send), QStringLiteral("Send Outline to Script"));
    Choose(*send, send->actions().value(0));
    Settle();
    const int sentSize = text.GetTextSize();
    EXPECT_GT(sentSize, startSize);
    EXPECT_EQ(LaneRecords(), lanes.back());

    undo->Undo();
    Settle();
    EXPECT_EQ(text.GetTextSize(), startSize);
    EXPECT_EQ(LaneRecords(), lanes.back());
    // The removed lane comes back after the lane it followed, with the element it showed.
    ChooseFromButton(1, SCArcwayLaneRow::kAddColumn, QString::fromStdString(added));
    back("remove");
    menu = OpenLaneMenu(1);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, Entry(*menu, QStringLiteral("Move Lane Up")));
    back("move");
    QTest::mouseClick(panel->rowAt(2)->button(SCArcwayLaneRow::kRemoveColumn), Qt::LeftButton);
    Settle();
    back("add");
    TypeLabel(1, QString::fromStdString(second));
    back("rename");
    EXPECT_EQ(lanes.size(), 1U);
    EXPECT_EQ(OutlineLaneNames()[1], second);
    EXPECT_EQ(text.GetTextSize(), startSize);
}

// The same road taken back through the undo steps: each lane edit in the strip is one step, and
// undoing them in order after the send puts back, step by step, the lanes (ids included), the
// rows and the elements as they were before each edit, and the script text as it was.
TEST_F(ArcwayLaneStripTest, LaneEditsAndTheSendAreUndoneInOrderToTheStart)
{
    SVSPText& text = *ScriptOf(document)->GetText();
    SVUndoMgr* undo = text.GetUndoMgr();
    ASSERT_NE(undo, nullptr);
    const int startSize = text.GetTextSize();
    struct State {
        std::vector<std::string> lanes;
        std::vector<QString> rows;
        std::vector<std::string> elements;
        std::size_t steps;
    };
    std::vector<State> states;
    const auto now = [&] { return State{LanesWithIDs(), RowLabels(), ElementNames(), undo->GetUndoCount()}; };
    states.push_back(now());
    const auto step = [&](const char* what) {
        const State after = now();
        EXPECT_EQ(after.steps, states.back().steps + 1) << what;
        EXPECT_NE(after.lanes, states.back().lanes) << what;
        states.push_back(after);
    };

    TypeLabel(1, QStringLiteral("Turning Point"));
    step("rename");
    ChooseFromButton(1, SCArcwayLaneRow::kAddColumn, QStringLiteral("Turning Point (New)"));
    QTRY_VERIFY(panel->rowAt(2) && panel->rowAt(2)->labelField()->hasFocus());
    step("add");
    QMenu* menu = OpenLaneMenu(0);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, Entry(*menu, QStringLiteral("Move Lane Down")));
    step("move");
    QTest::mouseClick(panel->rowAt(2)->button(SCArcwayLaneRow::kRemoveColumn), Qt::LeftButton);
    Settle();
    step("remove");
    QTest::mouseClick(panel->sendOutlineToScriptButton(), Qt::LeftButton);
    QTRY_VERIFY(panel->sendRefreshMenu() && panel->sendRefreshMenu()->isVisible());
    Choose(*panel->sendRefreshMenu(), panel->sendRefreshMenu()->actions().value(0));
    EXPECT_GT(text.GetTextSize(), startSize);
    EXPECT_EQ(undo->GetUndoCount(), states.back().steps + 1);

    undo->Undo();
    Settle();
    EXPECT_EQ(text.GetTextSize(), startSize);
    EXPECT_EQ(LanesWithIDs(), states.back().lanes);
    for (const char* what : {"remove", "move", "add", "rename"}) {
        undo->Undo();
        Settle();
        states.pop_back();
        EXPECT_EQ(LanesWithIDs(), states.back().lanes) << what;
        EXPECT_EQ(RowLabels(), states.back().rows) << what;
        EXPECT_EQ(ElementNames(), states.back().elements) << what;
        EXPECT_EQ(undo->GetUndoCount(), states.back().steps) << what;
    }
    EXPECT_EQ(text.GetTextSize(), startSize);
}

} // namespace
