#pragma once

#include "model/commands/SVInsertNonSpeakingCharacterCommand.h"

class SVScenePane;

// Adds a non-speaking character to the scene selected in a scene pane: available with exactly
// one selected scene, and the suggested name is always a new character's.
class SVInsertScenePaneNonSpeakingCharacterCommand : public SVInsertNonSpeakingCharacterCommand {
public:
    explicit SVInsertScenePaneNonSpeakingCharacterCommand(SVScenePane& pane);

    bool IsAvailable() override;
    bool Update(SVCommandUIObject& uiObject) override;
    std::string GetDefaultName(const SVScene& scene) const override;
    SVScene GetTargetScene() const override;

private:
    SVScenePane& mPane;
};
