#include "model/textpanes/SVTextPaneCommandFactory.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/TestTextPane.h"
#include "support/recording/SVCommandKinds.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVPasteCommand.h"
#include "model/commands/SVTextCommand.h"
#include "model/commands/SVThemeCommand.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

class SVTextPaneCommandFactoryTest : public GalleyEngineFixture {
protected:
    SVTextPaneCommandFactoryTest() { text.InsertText("Some words.", SVRangeSpec(0), false, false); }

    ScopedManualPeriodicActionFactory timers;
    SVGalleyText text;
};

// A factory that knows one more id, as the panes' own factories extend the table.
class ExtendedFactory : public SVTextPaneCommandFactory {
public:
    ExtendedFactory()
    {
        SetMaker(17, 17, [](int, SVTextPane&) { return SVCommand(std::make_shared<SVDisabledCommand>()); });
    }
};

} // namespace

// The ids of the table and the command each makes; an id outside the table makes none.
TEST_F(SVTextPaneCommandFactoryTest, EachIdMakesItsCommandAndOthersNone)
{
    TestTextPane pane(text);
    SVTextPaneCommandFactory factory;
    using Row = SVCommandKindRow;
    for (const Row& row : {Row{12, &typeid(SVCutCommand)}, Row{13, &typeid(SVCopyCommand)},
                           Row{14, &typeid(SVPasteCommand)}, Row{15, &typeid(SVClearCommand)},
                           Row{16, &typeid(SVSelectAllCommand)}, Row{1000, &typeid(SVThemeCommand)},
                           Row{1002, &typeid(SVThemeCommand)}, Row{11, nullptr}, Row{17, nullptr},
                           Row{999, nullptr}, Row{1003, nullptr}, Row{1260, nullptr}})
        EXPECT_TRUE(MakesKind(factory.Create(row.id, pane), row));
    const SVCommand theme = factory.Create(1001, pane);
    EXPECT_EQ(static_cast<const SVThemeCommand&>(*theme.GetImp()).GetCommandID(), 1001);
    const SVCommand cut = factory.Create(12, pane);
    EXPECT_EQ(static_cast<const SVTextCommand&>(*cut.GetImp()).GetText(), &text);
}

// The pane runs and validates commands through its factory: an id it makes nothing for answers 0
// and disables its item; a replaced factory answers from then on.
TEST_F(SVTextPaneCommandFactoryTest, ThePaneRunsAndValidatesThroughItsFactory)
{
    TestTextPane pane(text);
    EXPECT_EQ(pane.ExecuteCommand(1260), 0);
    SVRecordingCommandUIObject unknown(1260);
    unknown.enabled = true;
    EXPECT_EQ(pane.UpdateCommand(unknown), 0);
    EXPECT_EQ(unknown.enabled, false);

    SVRecordingCommandUIObject selectAll(16);
    EXPECT_EQ(pane.UpdateCommand(selectAll), 1);
    EXPECT_EQ(selectAll.enabled, true);
    EXPECT_EQ(pane.ExecuteCommand(16), 1);
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION), SVGenericRange<int>(0, 11, false));

    EXPECT_EQ(pane.ExecuteCommand(17), 0);
    pane.SetCommandFactory(new ExtendedFactory);
    EXPECT_EQ(pane.ExecuteCommand(17), 1);
    EXPECT_EQ(pane.ExecuteCommand(16), 1) << "the extended table keeps the base rows";
}
