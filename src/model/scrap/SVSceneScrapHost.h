#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/scrap/SVScrapSourceIdentity.h"

#include <cstdint>
#include <string>

class SVGalleyText;
class SVSPParagraphRun;

// What the scene scrap asks of the script it copies scenes from or pastes them into. The script
// implements it. Each host carries its own identity (SVScrapSourceIdentity), which a scene scrap
// made from it records as its source.
class SVSceneScrapHost {
public:
    SVSceneScrapHost() : mScrapIdentity(SVScrapSourceIdentity::Next()) {}
    SVSceneScrapHost(const SVSceneScrapHost&) = delete;
    SVSceneScrapHost& operator=(const SVSceneScrapHost&) = delete;
    virtual ~SVSceneScrapHost() = default;

    std::uint64_t GetScrapIdentity() const { return mScrapIdentity; }

    // The script text; null when there is none.
    virtual SVGalleyText* GetSceneHostText() const = 0;
    virtual int GetSceneHostSceneCount() const = 0;
    // The range of the scene at the index (its heading paragraph to the next scene's).
    virtual SVGenericRange<int> GetSceneHostSceneRange(int index) const = 0;
    virtual std::string GetSceneHostHeadingText(int index) const = 0;
    // The run that holds the scene's properties; null when it has none.
    virtual SVSPParagraphRun* GetSceneHostProperties(int index) const = 0;
    // Gives the paragraph at the position the Scene Heading element.
    virtual void ApplySceneHostHeading(int position) = 0;

private:
    const std::uint64_t mScrapIdentity;
};
