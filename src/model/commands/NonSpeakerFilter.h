#pragma once

#include "core/services/dialogs/Filter.h"

#include <cstdint>
#include <string>

class SVScene;
class SVScript;

// The input dialog's check of a non-speaking character's name for one scene: a confirmed entry
// that is blank once trimmed, or names a member of the scene's cast list (any case), is refused
// with a modal alert and the dialog stays open. Typing is never refused.
class NonSpeakerFilter : public Filter {
public:
    static constexpr char kBlankNameMessage[] = "Non-speaking characters cannot have blank names";
    static constexpr char kAlreadyInSceneSuffix[] = " is already in the scene";

    // Neither is owned; both outlive the dialog.
    NonSpeakerFilter(const SVScene& scene, SVScript* script) : Filter(kText), mScene(&scene), mScript(script) {}

    bool Validate(const std::string& current, std::int32_t start, std::int32_t end, const std::string& replacement,
                  bool final) const override;

    // The refusal message of the text; empty when the name may be added.
    std::string RefusalFor(const std::string& text) const;

private:
    const SVScene* mScene;
    SVScript* mScript;
};
