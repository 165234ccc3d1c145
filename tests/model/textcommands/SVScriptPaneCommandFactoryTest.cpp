#include "model/textcommands/SVScriptPaneCommandFactory.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/RecordingViewHost.h"
#include "support/recording/SVCommandKinds.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/runtime/ManualMainThreadQueue.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "model/commands/SVElementCommands.h"
#include "model/commands/SVInsertNonSpeakingCharacterCommand.h"
#include "model/commands/SVPasteCommand.h"
#include "model/commands/SVTextCommand.h"
#include "model/commands/SVThemeCommand.h"
#include "model/find/SVFindCommand.h"
#include "model/find/SVFindReplaceCommand.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textcommands/SVChangeDisplayModeCommand.h"
#include "model/textcommands/SVSecureScriptPaneCommandFactory.h"
#include "model/textpanes/SCScriptDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

class ScriptPaneFactoryTest : public GalleyEngineFixture {
protected:
    ScriptPaneFactoryTest()
    {
        built.Script().SetScriptLoaded();
        pane.Connect(built.Script().GetSharedText());
    }

    // The enabled flag and state the command made for the id sets.
    std::pair<std::optional<bool>, std::optional<int>> Validate(SVTextPaneCommandFactory& factory, int id)
    {
        const SVCommand command = factory.Create(id, pane);
        EXPECT_FALSE(command.IsEmpty()) << id;
        const std::shared_ptr<SVRecordingCommandUIObject> item = SVRecordingCommandUIObject::Validated(command, id);
        return {item->enabled, item->state};
    }

    ScopedManualPeriodicActionFactory timers;
    ScopedManualMainThreadQueue queue;
    ScriptBuilder built{{{"SH", "INT. HOUSE - DAY"}, {"A", "He |waves|."}}};
    RecordingViewHost view;
    SCScriptDisplay pane{&view};
};

// Every id that changes the text, as a later row of the script pane's table would make it: an
// enabled command.
class LaterRows : public SVSecureScriptPaneCommandFactory {
public:
    static constexpr int kIds[] = {12, 13, 14, 15, 1211, 5008, 5009, 5013, 1250, 1255, 1259, 10002, 10004, 1406};
    LaterRows()
    {
        for (int id : kIds)
            SetMaker(id, id, [](int, SVTextPane&) { return SVCommand(std::make_shared<SVThemeCommand>(1000)); });
    }
};

} // namespace

// The script pane's own ids and what falls through to the text pane's table; ids whose commands
// come later make none.
TEST_F(ScriptPaneFactoryTest, EachIdMakesItsCommand)
{
    SVScriptPaneCommandFactory factory;
    using Row = SVCommandKindRow;
    for (const Row& row : {Row{7102, &typeid(SVChangeDisplayModeCommand)}, Row{50308, &typeid(SVChangeDisplayModeCommand)},
                           Row{50309, &typeid(SVChangeDisplayModeCommand)}, Row{14, &typeid(SVScriptPasteCommand)},
                           Row{5009, &typeid(SVToggleDualDialogueCommand)}, Row{5008, &typeid(SVEditDualDialogueCommand)},
                           Row{12, &typeid(SVCutCommand)}, Row{16, &typeid(SVSelectAllCommand)},
                           Row{1001, &typeid(SVThemeCommand)}, Row{2205, &typeid(SVFindCommand)}, Row{2206, &typeid(SVFindCommand)},
                           Row{1400, &typeid(SVFindReplaceCommand)}, Row{1406, &typeid(SVFindReplaceCommand)}, Row{1211, &typeid(SVInsertNonSpeakingCharacterCommand)}, Row{7101, nullptr}})
        EXPECT_TRUE(MakesKind(factory.Create(row.id, pane), row));
    EXPECT_EQ(Validate(factory, 50308), std::make_pair(std::optional<bool>(true), std::optional<int>(0)));
    EXPECT_EQ(Validate(factory, 7102), std::make_pair(std::optional<bool>(true), std::optional<int>(1)));
}

// A read-only script: the view modes are disabled with the one in use checked, every id that
// changes the text is disabled, also where a later row would make an enabled command; find and
// spelling rows are not the secure factory's, select all and the themes stay as they are.
TEST_F(ScriptPaneFactoryTest, TheSecureFactoryDisablesEveryTextChange)
{
    SVSecureScriptPaneCommandFactory secure;
    for (const auto& [id, checked] : {std::pair{7102, 1}, std::pair{50308, 0}, std::pair{50309, 0}})
        EXPECT_EQ(Validate(secure, id), std::make_pair(std::optional<bool>(false), std::optional<int>(checked))) << id;
    LaterRows later;
    for (int id : LaterRows::kIds) {
        EXPECT_TRUE(SVSecureScriptPaneCommandFactory::ChangesText(id)) << id;
        EXPECT_EQ(Validate(later, id).first, false) << id;
        const SVCommand command = later.Create(id, pane);
        const SVCommandImp& made = *command.GetImp();
        EXPECT_EQ(typeid(made), typeid(SVDisabledCommand)) << id;
    }
    for (int id : {16, 1000, 2205, 2206, 1400, 1260, 10001, 10003, 1249})
        EXPECT_FALSE(SVSecureScriptPaneCommandFactory::ChangesText(id)) << id;
    EXPECT_EQ(Validate(secure, 16).first, true);
    EXPECT_EQ(Validate(secure, 1211).first, false);
    const SVCommand theme = secure.Create(1002, pane);
    EXPECT_EQ(typeid(*theme.GetImp()), typeid(SVThemeCommand));

    const std::string before = built.Dump(true);
    EXPECT_TRUE(secure.Create(12, pane).Execute());
    EXPECT_TRUE(secure.Create(7102 + 0, pane).Execute());
    EXPECT_EQ(built.Dump(true), before);
}

// Installed, a script pane takes the script pane's factory when it is given its text, the secure
// one for a read-only text.
TEST_F(ScriptPaneFactoryTest, ScriptPanesTakeTheFactoryOfTheirText)
{
    const SCScriptDisplay::CommandFactoryMaker before = SCScriptDisplay::SetCommandFactoryMaker(nullptr);
    SVScriptPaneCommandFactory::InstallInScriptPanes();
    SCScriptDisplay plain(&view);
    plain.Connect(built.Script().GetSharedText());
    EXPECT_EQ(typeid(plain.GetCommandFactory()), typeid(SVScriptPaneCommandFactory));

    ScriptBuilder locked(std::vector<ScriptRow>{{"A", "Locked."}});
    locked.Text().SetReadOnly(true);
    SCScriptDisplay secure(&view);
    secure.Connect(locked.Script().GetSharedText());
    EXPECT_EQ(typeid(secure.GetCommandFactory()), typeid(SVSecureScriptPaneCommandFactory));
    EXPECT_EQ(secure.ExecuteCommand(12), 1);
    EXPECT_EQ(locked.Dump(), "A|Locked.");
    SCScriptDisplay::SetCommandFactoryMaker(before);
}
