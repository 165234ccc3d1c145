#pragma once

#include "core/geometry/SVGenericRange.h"

#include <cstdint>
#include <set>
#include <vector>

class SVRangeSpec;

// One tagged style run of the script text: its tag number and its range.
struct SVTaggedRun {
    std::uint16_t tagNumber = 0;
    SVGenericRange<int> range;
};

// What the tag manager asks of the script that owns it: the script's queries over its whole
// text (dual-dialogue columns included) and its scenes. The script connects itself with
// SVTagManager::SetScript; until then the manager's operations that need the script do nothing.
class SVTagScript {
public:
    SVTagScript() = default;
    SVTagScript(const SVTagScript&) = default;
    SVTagScript& operator=(const SVTagScript&) = default;
    virtual ~SVTagScript() = default;

    // The valid tag numbers the style runs of the range carry, ascending.
    virtual std::set<std::uint16_t> GetTagNumsInRange(const SVRangeSpec& range) = 0;
    // Sets tag number 0 on every run of the range whose number is in the set, each change handed
    // to the undo delegate first (code 1099 with an SVTagNumberRecord).
    virtual void ClearTagNumbersInRange(const SVRangeSpec& range, const std::set<std::uint16_t>& numbers) = 0;
    // Gives every run of the range that carries the number from the number to instead, inside
    // the range only, each change handed to the undo delegate first as above.
    virtual void ReplaceTagNumberInRange(const SVRangeSpec& range, std::uint16_t from, std::uint16_t to) = 0;
    // Every run with a valid tag number from the start of the script text, up to the first
    // untagged run that starts after the end of the range; empty when the range resolves to
    // nothing.
    virtual std::vector<SVTaggedRun> GetTaggedRuns(const SVRangeSpec& range) = 0;
    // The text range of the scene; start kUnresolvedRangeStart when the index names no scene.
    virtual SVGenericRange<int> GetSceneRange(int sceneIndex) = 0;
    // The tag number of the range of a column (0 left, 1 right) of the dual dialogue at the
    // position of the script text, and writing one there (into the dual dialogue's record). A
    // script without dual dialogues answers 0 and writes nothing.
    virtual std::uint16_t GetColumnTagNumber(int dualDialogue, int column, const SVGenericRange<int>& range);
    virtual void SetColumnTagNumber(int dualDialogue, int column, const SVGenericRange<int>& range,
                                    std::uint16_t number);
};
