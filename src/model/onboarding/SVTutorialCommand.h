#pragma once

#include "core/services/commands/SVCommand.h"

#include <cstdint>
#include <string>

// The Help menu's sample documents: the outline (1784), the script (1785) and the shooting
// script (1786) of the sample story, templates of the tutorial folder ("Data/Tutorial") whose
// names share the story's title. Choosing one opens it and counts the use; 1783 opens nothing.
// Always enabled.
class SVTutorialCommand : public SVCommandImp {
public:
    static constexpr std::int32_t kFirstCommandID = 1783;
    static constexpr std::int32_t kProduction = 1784;
    static constexpr std::int32_t kScript = 1785;
    static constexpr std::int32_t kShootingScript = 1786;
    static constexpr std::int32_t kLastCommandID = 1786;
    // The shared prefix of the three templates.
    static constexpr char kSampleStory[] = "The Library Key";

    explicit SVTutorialCommand(std::int32_t commandID) : mCommandID(commandID) {}

    static bool IsTutorialCommand(std::int32_t commandID) {
        return commandID >= kFirstCommandID && commandID <= kLastCommandID;
    }
    // The template's file name and the usage event of the id; empty for an id without a template.
    static std::string GetTemplateName(std::int32_t commandID);
    static std::string GetUsageEvent(std::int32_t commandID);

    // Opens the template (a missing file opens nothing) and counts the use; true for every id.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

    std::int32_t GetCommandID() const { return mCommandID; }

private:
    std::int32_t mCommandID;
};
