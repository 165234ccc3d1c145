#include "model/panes/commands/SVBrowseTemplateCommand.h"

#include "support/fakes/SVAnsweringChooseDialogs.h"
#include "support/fakes/SVFakeApp.h"

#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TemplateChooserFactory = SVAnsweringChooseDialogs;

class BrowseTemplateCommandTest : public ::testing::Test {
protected:
    BrowseTemplateCommandTest()
    {
        auto made = std::make_unique<TemplateChooserFactory>();
        // The raw pointer is taken before the move on the next line, because `made` no longer
        // holds the object afterwards; the test sets answers through it.
        factory = made.get();
        SVCommonDialogFactory::GetInstance(std::move(made));
    }
    // This body runs before the members are destroyed, so the factory is reset while `app` still
    // exists.
    ~BrowseTemplateCommandTest() override { SVCommonDialogFactory::Reset(); }

    SVFakeApp app;
    TemplateChooserFactory* factory = nullptr;
};

} // namespace

// The writer chooses among templates and documents; the application opens the choice unless it
// is for the current document; a cancel changes nothing.
TEST_F(BrowseTemplateCommandTest, AChosenTemplateIsOpenedUnlessItIsForTheCurrentDocument)
{
    struct Case {
        bool forCurrent;
        std::string chosen;
        bool executed;
        std::vector<std::string> opened;
    };
    // An empty answer stands for a cancel: Execute gives false. The last case gives true yet opens
    // nothing, so the caller reads its path from GetTemplateFile.
    for (const Case& c : {Case{false, "", false, {}}, Case{false, "/tmp/a.svxt", true, {"/tmp/a.svxt"}},
                          Case{true, "/tmp/b.svx", true, {}}}) {
        // One `app` serves all the cases, so paths left from the case before would break the
        // comparison.
        app.openedPaths.clear();
        factory->answer = c.chosen;
        SVBrowseTemplateCommand command(c.forCurrent);
        EXPECT_EQ(command.Execute(), c.executed) << c.chosen;
        EXPECT_EQ(app.openedPaths, c.opened) << c.chosen;
        EXPECT_EQ(command.GetTemplateFile().GetPath(), c.chosen) << c.chosen;
    }
    EXPECT_EQ(factory->asked.back(), "Choose Template|Open|svxt|svx");
}
