#pragma once

#include <functional>
#include <string>
#include <vector>

// An ordered list of named steps of the program's launch or shut-down. Each subsystem adds its
// own step, by name before or after a step already in the list, so that the order is written in
// one place. A step says whether it also runs when the program only converts a document from the
// command line: nothing modal and nothing of the writer's session runs then.
class SVLaunchSteps {
public:
    enum class Mode { kInteractive, kConversion };

    struct Step {
        std::string name;
        bool inConversion = false;
        std::function<void()> run;
    };

    void Append(Step step);
    // Inserts next to the named step; throws std::invalid_argument when there is no such step or
    // a step of the new name exists already.
    void InsertBefore(const std::string& existing, Step step);
    void InsertAfter(const std::string& existing, Step step);
    bool Contains(const std::string& name) const;

    // The names of the steps that run in the mode, in order.
    std::vector<std::string> GetNames(Mode mode) const;
    // Runs the steps of the mode in order; the exception of a step ends the run and propagates.
    void Run(Mode mode) const;
    // Runs the steps of the mode in order, each even when an earlier one failed; a failure is
    // written to standard error with the step's name. For the shut-down.
    void RunEach(Mode mode) const;

private:
    std::vector<Step>::iterator Find(const std::string& name);
    void CheckNew(const Step& step) const;

    std::vector<Step> mSteps;
};
