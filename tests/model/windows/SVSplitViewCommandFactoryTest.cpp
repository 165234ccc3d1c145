#include "model/windows/SVSplitViewCommandFactory.h"

#include "support/fakes/SVTestCollabSession.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVCommandKinds.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include "model/commands/SVThemeCommand.h"
#include "model/windows/SVChangePanelTypeCommand.h"
#include "model/windows/SVSplitViewCommand.h"
#include "model/windows/SVSwapPanelsCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace {

class SplitViewFactoryTest : public ::testing::Test {
protected:
    SplitViewFactoryTest()
    {
        displays->frontDocument = document.get();
        splitView.SetSplitMode(SVSplitView::kStacked);
    }

    // The enabled flag the command made for the id sets (empty when it leaves it alone).
    std::optional<bool> EnabledOf(int id)
    {
        const SVCommand command = splitView.GetCommandFactory().CreateCommand(id, splitView);
        EXPECT_FALSE(command.IsEmpty()) << id;
        return SVRecordingCommandUIObject::Validated(command, id)->enabled;
    }

    static constexpr int kLayoutIds[] = {7102, 7101, 50308, 50309, 7103, 1703, 1705, 50304, 50305, 50306, 50307};

    std::shared_ptr<SVDocument> document = std::make_shared<SVTestDocument>();
    SVScopedTestDisplayMgr displays;
    SVTestSplitView splitView;
};

} // namespace

// Each id makes its command; an id outside the table makes none.
TEST_F(SplitViewFactoryTest, EachIdMakesItsCommand)
{
    SVSplitViewCommandFactory factory;
    using Row = SVCommandKindRow;
    for (const Row& row : {Row{7102, &typeid(SVChangePanelTypeCommand)}, Row{7101, &typeid(SVChangePanelTypeCommand)},
                           Row{1705, &typeid(SVChangePanelTypeCommand)}, Row{1000, &typeid(SVThemeCommand)},
                           Row{1002, &typeid(SVThemeCommand)}, Row{50305, &typeid(SVSplitViewCommand)},
                           Row{50306, &typeid(SVSplitViewCommand)}, Row{50307, &typeid(SVSwapPanelsCommand)},
                           Row{7104, nullptr}, Row{1003, nullptr}, Row{50303, nullptr}, Row{50310, nullptr}})
        EXPECT_TRUE(MakesKind(factory.CreateCommand(row.id, splitView), row));
    EXPECT_EQ(static_cast<const SVThemeCommand&>(*factory.CreateCommand(1001, splitView).GetImp()).GetCommandID(), 1001);
}

// The ids carry their panel types, modes and split modes: executing each shows what it names.
TEST_F(SplitViewFactoryTest, EachIdShowsWhatItNames)
{
    struct Row {
        int id;
        int type;
        int mode;
    };
    for (const Row& row : {Row{7101, 4, 0}, Row{50308, 1, 1}, Row{50309, 1, 2}, Row{7103, 3, 0}, Row{1703, 3, 1},
                           Row{1705, 2, 0}}) {
        SVTestSplitView view;
        const SVCommand command = view.GetCommandFactory().CreateCommand(row.id, view);
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(row.id, item);
        command.Update(holder);
        EXPECT_EQ(item->state, 0) << row.id;
        // Without a script the change itself is refused; the panel view answers the command's values.
        view.SetPanelType(1, static_cast<short>(row.type), row.mode);
        command.Update(holder);
        EXPECT_EQ(item->state, 1) << row.id;
    }
    for (const auto& [id, mode] : std::vector<std::pair<int, short>>{{50305, 2}, {50304, 1}, {50306, 0}}) {
        ASSERT_TRUE(splitView.GetCommandFactory().CreateCommand(id, splitView).Execute());
        EXPECT_EQ(splitView.GetSplitMode(), mode) << id;
    }
}

// Outside a session every layout command is enabled.
TEST_F(SplitViewFactoryTest, OutsideASessionEveryLayoutCommandIsEnabled)
{
    for (int id : kLayoutIds)
        EXPECT_EQ(EnabledOf(id), true) << id;
}

// Locked, every layout command validates disabled; the themes leave the flag alone.
TEST_F(SplitViewFactoryTest, LockedCommandsAreDisabledButTheThemes)
{
    splitView.SetCommandsLocked(true);
    EXPECT_TRUE(splitView.GetCommandFactory().AreCommandsLocked());
    for (int id : kLayoutIds)
        EXPECT_EQ(EnabledOf(id), false) << id;
    for (int id : {1000, 1001, 1002})
        EXPECT_EQ(EnabledOf(id), std::nullopt) << id;
    splitView.SetCommandsLocked(false);
    EXPECT_EQ(EnabledOf(50306), true);
}

// While the front document takes part in a session only the script's page view, the Plotwall and
// the themes stay available; a session over another document changes nothing.
TEST_F(SplitViewFactoryTest, InASessionOnlyPageViewAndThePlotwallStay)
{
    {
        SVTestCollabSession session(document);
        for (int id : kLayoutIds)
            EXPECT_EQ(EnabledOf(id), id == 7102 || id == 7101) << id;
        EXPECT_EQ(EnabledOf(1001), std::nullopt);
    }
    SVTestCollabSession other(std::make_shared<SVTestDocument>());
    for (int id : kLayoutIds)
        EXPECT_EQ(EnabledOf(id), true) << id;
}

// The split view's own answers: the inactive panel, the split flag, the first panel's extent and
// the divider the core cannot move.
TEST_F(SplitViewFactoryTest, TheSplitViewAnswersItsPanels)
{
    EXPECT_TRUE(splitView.IsSplit());
    EXPECT_EQ(splitView.GetActivePanelIndex(), 1);
    EXPECT_EQ(splitView.GetInactivePanel(), splitView.GetSecondPanel());
    splitView.SetActivePanel(splitView.GetSecondPanel());
    EXPECT_EQ(splitView.GetActivePanelIndex(), 2);
    EXPECT_EQ(splitView.GetInactivePanel(), splitView.GetFirstPanel());
    splitView.divider = 300;
    EXPECT_EQ(splitView.GetFirstPanelExtent(), 293);
    EXPECT_THROW(splitView.SetDividerPosition(200), std::logic_error);
    splitView.SetSplitMode(SVSplitView::kNotSplit);
    EXPECT_FALSE(splitView.IsSplit());
    EXPECT_EQ(splitView.GetInactivePanel(), nullptr);
}
