#pragma once

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/cast/SVCastList.h"
#include "model/scriptundo/SVScenePropertyUndoObject.h"

#include <string>
#include <vector>

// The scene title of the first recorded scene (the edited one).
class SVSceneTitleUndoObject : public SVScenePropertyUndoObject {
public:
    static constexpr int kActionID = 1017;
    explicit SVSceneTitleUndoObject(SVScript& script) : SVScenePropertyUndoObject(kActionID, script, 542) {}

protected:
    void Keep(const SVScene& scene, std::size_t position) override;
    void Restore(const SVScene& scene, std::size_t position) override;
    std::unique_ptr<SVScenePropertyUndoObject> MakeInverse() const override;

private:
    std::string mTitle;
};

// The summary of the first recorded scene (the edited one), with its runs: the step of a summary
// written back from a card, which hands its scene over by heading offset.
class SVSceneSummaryTextUndoObject : public SVScenePropertyUndoObject {
public:
    static constexpr int kActionID = 1018;
    explicit SVSceneSummaryTextUndoObject(SVScript& script) : SVScenePropertyUndoObject(kActionID, script, 543) {}

protected:
    void Keep(const SVScene& scene, std::size_t position) override;
    void Restore(const SVScene& scene, std::size_t position) override;
    std::unique_ptr<SVScenePropertyUndoObject> MakeInverse() const override;

private:
    SVAttributedString mSummary;
};

// The colour of every recorded scene.
class SVSceneColorUndoObject : public SVScenePropertyUndoObject {
public:
    static constexpr int kActionID = 1019;
    explicit SVSceneColorUndoObject(SVScript& script) : SVScenePropertyUndoObject(kActionID, script, 544) {}

protected:
    void Keep(const SVScene& scene, std::size_t position) override;
    void Restore(const SVScene& scene, std::size_t position) override;
    std::unique_ptr<SVScenePropertyUndoObject> MakeInverse() const override;

private:
    std::vector<SVColor> mColors;
};

// The cast list of the first recorded scene (action 1021), or of every recorded scene (removing
// a non-speaking character from the script, 1022).
class SVSceneCastListUndoObject : public SVScenePropertyUndoObject {
public:
    static constexpr int kActionID = 1021;
    static constexpr int kRemoveNonSpeakingActionID = 1022;
    SVSceneCastListUndoObject(int actionID, SVScript& script);

protected:
    void Keep(const SVScene& scene, std::size_t position) override;
    void Restore(const SVScene& scene, std::size_t position) override;
    std::unique_ptr<SVScenePropertyUndoObject> MakeInverse() const override;
    std::vector<std::string> GetNotices() const override;

private:
    bool KeepsEveryScene() const { return GetActionID() == kRemoveNonSpeakingActionID; }

    std::vector<SVCastList> mCastLists;
};
