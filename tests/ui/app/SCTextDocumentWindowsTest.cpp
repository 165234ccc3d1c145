/*
 * Checks where the text windows step lands in the launch order and that running it installs the
 * text document windows.
 */
#include "model/app/SVLaunchSteps.h"
#include "ui/app/support/SCExchangeExports.h"
#include "ui/app/SCTextDocumentWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SCTextDocumentWindowsTest, TheInteractiveLaunchInstallsTheTextWindowsRightAfterTheExports) {
    using Mode = SVLaunchSteps::Mode;
    SVLaunchSteps steps;
    steps.Append({sv::ui::kStepExports, true, [] {}});
    steps.Append({"first-launch tasks", true, [] {}});
    // Added last, yet expected directly behind the exports: the step is placed by the name of that
    // one, not appended.
    sv::ui::AddTextWindowsStep(steps);
    EXPECT_EQ(steps.GetNames(Mode::kInteractive),
              (std::vector<std::string>{"exports", "text windows", "first-launch tasks"}));
    EXPECT_EQ(steps.GetNames(Mode::kConversion), (std::vector<std::string>{"exports", "first-launch tasks"}));

    // Starts from no windows at all, so a null after the conversion run proves that this mode
    // installed none.
    SCDocumentWindows::Reset();
    steps.Run(Mode::kConversion);
    EXPECT_EQ(SCDocumentWindows::GetInstance().get(), nullptr);
    steps.Run(Mode::kInteractive);
    EXPECT_NE(dynamic_cast<SCTextDocumentWindows*>(SCDocumentWindows::GetInstance().get()), nullptr);
    SCDocumentWindows::Reset();
}
