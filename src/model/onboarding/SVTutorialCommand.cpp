/*
 * Maps a command id to a sample document and a usage event through one table, and opens and counts
 * the sample on Execute. The name lookups and Execute share FindSample, so an id without a row
 * gives empty strings and does nothing. A new sample needs a row and an id within the range that
 * IsTutorialCommand accepts.
 */
#include "model/onboarding/SVTutorialCommand.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVUsageEvents.h"

namespace {

struct Sample {
    std::int32_t commandID;
    const char* ending;
    const char* event;
};

// Each ending follows kSampleStory, so 1785 gives "The Library Key - Script.svxt".
constexpr Sample kSamples[] = {
    {SVTutorialCommand::kProduction, " - Outline.svxt", "Sample Production"},
    {SVTutorialCommand::kScript, " - Script.svxt", "Sample Script"},
    {SVTutorialCommand::kShootingScript, " - Shooting Script.svxt", "Sample Shooting"},
};

const Sample* FindSample(std::int32_t commandID) {
    for (const Sample& sample : kSamples)
        if (sample.commandID == commandID)
            return &sample;
    return nullptr;
}

} // namespace

std::string SVTutorialCommand::GetTemplateName(std::int32_t commandID) {
    const Sample* sample = FindSample(commandID);
    return sample ? std::string(kSampleStory) + sample->ending : std::string();
}

std::string SVTutorialCommand::GetUsageEvent(std::int32_t commandID) {
    const Sample* sample = FindSample(commandID);
    return sample ? sample->event : std::string();
}

bool SVTutorialCommand::Execute() {
    const Sample* sample = FindSample(mCommandID);
    // 1783 ends here, before anything is opened or counted, yet still answers true.
    if (!sample)
        return true;
    if (SVApp* app = SVApp::GetInstance()) {
        const SVFileSpec file(SVDirectoryFactory::Instance().GetTutorialFolderSpec(), GetTemplateName(mCommandID));
        app->OpenDocument(file);
    }
    // Reached even without an app instance, so the count covers choices, not opened documents.
    TrackUsageEvent(sample->event);
    CountFeatureUse(sample->event, {{"category", "Tutorial"}});
    return true;
}

bool SVTutorialCommand::Update(SVCommandUIObject& uiObject) {
    uiObject.SetEnabled(true);
    return true;
}
