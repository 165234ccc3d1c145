/*
 * Checks the ordered list of named launch steps. Steps are placed by position or relative to a
 * named one, and a mode then selects which of them run. Run lets an exception end the sequence,
 * while RunEach reports it and carries on.
 */
#include "model/app/SVLaunchSteps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Mode = SVLaunchSteps::Mode;

TEST(SVLaunchSteps, StepsAddedByNameRunInTheirPlaceAndAConversionRunsOnlyItsOwn) {
    std::vector<std::string> ran;
    // The inner function copies name because it runs long after this call has returned, but it
    // shares ran so that all steps write to one list.
    auto step = [&ran](const std::string& name, bool inConversion) {
        return SVLaunchSteps::Step{name, inConversion, [&ran, name] { ran.push_back(name); }};
    };
    SVLaunchSteps steps;
    steps.Append(step("start", true));
    steps.Append(step("session", false));
    steps.InsertAfter("start", step("find dialog", false));
    steps.InsertBefore("session", step("display manager", true));
    steps.InsertBefore("start", step("crash reporter", false));

    // The insertions come after "start" and "session" are in place: "find dialog" goes behind
    // "start", "display manager" ahead of "session" and "crash reporter" ahead of "start".
    const std::vector<std::string> all = {"crash reporter", "start", "find dialog", "display manager", "session"};
    EXPECT_EQ(steps.GetNames(Mode::kInteractive), all);
    steps.Run(Mode::kInteractive);
    EXPECT_EQ(ran, all);
    ran.clear();
    steps.Run(Mode::kConversion);
    EXPECT_EQ(ran, (std::vector<std::string>{"start", "display manager"}));

    // Names must be unique because they are the anchors for insertion. An unknown anchor also
    // throws, and the step is not added.
    EXPECT_THROW(steps.Append(step("start", true)), std::invalid_argument);
    EXPECT_THROW(steps.InsertAfter("no such step", step("late", true)), std::invalid_argument);
    EXPECT_FALSE(steps.Contains("late"));
}

TEST(SVLaunchSteps, ALaunchStopsAtAFailingStepButAShutDownRunsEveryStep) {
    std::vector<std::string> ran;
    SVLaunchSteps steps;
    steps.Append({"first", true, [&ran] { ran.push_back("first"); }});
    steps.Append({"failing", true, [] { throw std::runtime_error("no disk"); }});
    steps.Append({"last", true, [&ran] { ran.push_back("last"); }});
    EXPECT_THROW(steps.Run(Mode::kConversion), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    ran.clear();
    // RunEach throws nothing here, so the failure can only be seen in the error output, with the
    // step's name in parentheses.
    testing::internal::CaptureStderr();
    steps.RunEach(Mode::kConversion);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
    EXPECT_NE(err.find("(failing): no disk"), std::string::npos) << err;
}

} // namespace
