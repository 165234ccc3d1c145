/*
 * Keeps named steps in one vector whose order is the order of running. Additions pass the name
 * check before the vector changes, so a refused step leaves the list as it was. Both runs go
 * through a copy of the list and skip a step that is outside the mode or has no function; they
 * differ in what an exception does.
 */
#include "model/app/SVLaunchSteps.h"

#include "core/kernel/SVException.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace {

// Interactive mode takes every step; conversion takes just those flagged for it.
bool RunsIn(const SVLaunchSteps::Step& step, SVLaunchSteps::Mode mode) {
    return mode == SVLaunchSteps::Mode::kInteractive || step.inConversion;
}

} // namespace

void SVLaunchSteps::Append(Step step) {
    CheckNew(step);
    mSteps.push_back(std::move(step));
}

void SVLaunchSteps::InsertBefore(const std::string& existing, Step step) {
    CheckNew(step);
    const auto at = Find(existing);
    // Repeated calls with one anchor keep call order: B, then C, before A gives B, C, A.
    mSteps.insert(at, std::move(step));
}

void SVLaunchSteps::InsertAfter(const std::string& existing, Step step) {
    CheckNew(step);
    const auto at = Find(existing);
    // After the last step, at + 1 is the end, where insertion is still valid. Repeated calls
    // reverse: B, then C, after A gives A, C, B.
    mSteps.insert(at + 1, std::move(step));
}

bool SVLaunchSteps::Contains(const std::string& name) const {
    return std::any_of(mSteps.begin(), mSteps.end(), [&name](const Step& step) { return step.name == name; });
}

// A step without a function is listed too, though running skips it.
std::vector<std::string> SVLaunchSteps::GetNames(Mode mode) const {
    std::vector<std::string> names;
    for (const Step& step : mSteps)
        if (RunsIn(step, mode))
            names.push_back(step.name);
    return names;
}

void SVLaunchSteps::Run(Mode mode) const {
    // A step may add steps to a later list, never to this one while it runs: iterate a copy.
    const std::vector<Step> steps = mSteps;
    for (const Step& step : steps)
        if (RunsIn(step, mode) && step.run)
            step.run();
}

void SVLaunchSteps::RunEach(Mode mode) const {
    const std::vector<Step> steps = mSteps;
    for (const Step& step : steps) {
        if (!RunsIn(step, mode) || !step.run)
            continue;
        try {
            step.run();
        } catch (...) {
            std::string message = "unknown exception";
            std::string detail;
            // Must stay inside the handler, where the exception is still current.
            DescribeCurrentException(message, detail);
            std::cerr << "Shut-down step failed (" << step.name << "): " << message << detail << std::endl;
        }
    }
}

std::vector<SVLaunchSteps::Step>::iterator SVLaunchSteps::Find(const std::string& name) {
    const auto found = std::find_if(mSteps.begin(), mSteps.end(), [&name](const Step& step) { return step.name == name; });
    if (found == mSteps.end())
        throw std::invalid_argument("No launch step \"" + name + "\"");
    return found;
}

void SVLaunchSteps::CheckNew(const Step& step) const {
    if (step.name.empty() || Contains(step.name))
        throw std::invalid_argument("The launch step \"" + step.name + "\" needs a name of its own");
}
