/*
 * Builds the step lists of all formats once, hands out pointers into that table and flattens a
 * step's tree into prompt lines. GetSegmentsForFormat picks three neighbouring lists, and
 * GetPromptLines uses Walk to read what lies below the title. The range check on the format comes
 * before the index is computed, since the array access itself has no bounds check.
 */
#include "model/onboarding/SVTutorial.h"

#include "model/onboarding/SVTutorialSteps.h"

namespace SVTutorial {

const std::array<StepList, kFormatCount * kSegmentCount>& GetStepLists() {
    // A function-local static is built once even with several threads calling, and its entries
    // stay put, so pointers to them hold until the program exits.
    static const std::array<StepList, kFormatCount * kSegmentCount> lists = [] {
        std::array<StepList, kFormatCount * kSegmentCount> made;
        for (int format = 1; format <= kFormatCount; ++format) {
            const auto first = static_cast<std::size_t>((format - 1) * kSegmentCount);
            made[first] = sv::tutorial::PlotwallSteps(format);
            made[first + 1] = sv::tutorial::OutlineEditorSteps(format);
            made[first + 2] = sv::tutorial::ScriptSteps(format);
        }
        return made;
    }();
    return lists;
}

std::vector<const StepList*> GetSegmentsForFormat(int format) {
    std::vector<const StepList*> segments;
    if (format < 1 || format > kFormatCount)
        return segments;
    const auto& lists = GetStepLists();
    // Format 4, segment 2 is entry (4 - 1) * 3 + 2 = 11.
    for (int segment = 0; segment < kSegmentCount; ++segment)
        segments.push_back(&lists[static_cast<std::size_t>((format - 1) * kSegmentCount + segment)]);
    return segments;
}

std::string GetSegmentName(int format, int segment) {
    if (format < 1 || format > kFormatCount || segment < 0 || segment >= kSegmentCount)
        return {};
    if (segment == 0)
        return "Plotwall";
    if (segment == 1)
        return "Outline Editor";
    return format == 4 ? "Manuscript" : format == 5 ? "Graphic Novel" : "Script";
}

void Walk(const Step& node, int depth, const Visitor& visitor) {
    visitor(depth, node.mValue, node.mType);
    for (const Step& child : node.mChildren)
        Walk(child, depth + 1, visitor);
}

std::vector<PromptLine> GetPromptLines(const Step& step) {
    std::vector<PromptLine> lines;
    // Shared by the walks of all children, so numbered, bullet, numbered lines get 1, 0, 2.
    int counter = 0;
    for (const Step& child : step.mChildren)
        Walk(child, 1, [&](int depth, const std::string& text, const ListItemType& type) {
            lines.push_back({depth, text, type, type == ListItemType::Numbered ? ++counter : 0});
        });
    return lines;
}

} // namespace SVTutorial
