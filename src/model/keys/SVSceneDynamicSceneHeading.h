#pragma once

#include "core/text/formats/SVAttributedString.h"

#include <string>
#include <vector>

class SVScene;
class SVScript;
class SVSPText;

// The three parts of one scene's heading (intro such as INT, location, time of day), split by the
// script text's scene-intro and time-of-day separators and its Cuewise lists of times of day and
// locations, each also as the formatted text it has in the heading paragraph, so that the scene
// tables and the reports can show and filter scenes by them. A part the heading does not give is
// empty.
class SVSceneDynamicSceneHeading {
public:
    // What a split reads of the script text.
    struct Sources {
        std::string introSeparator;
        std::string timeSeparator;
        std::vector<std::string> timesOfDay;
        std::vector<std::string> locations;
    };
    struct Parts {
        std::string intro;
        std::string location;
        std::string timeOfDay;
    };

    // The scene of the script, split by its script text's separators and lists.
    SVSceneDynamicSceneHeading(const SVScene& scene, const SVScript& script);
    SVSceneDynamicSceneHeading(const SVScene& scene, const Sources& sources);
    virtual ~SVSceneDynamicSceneHeading() = default;

    const std::string& GetIntro() const { return mIntro; }
    const std::string& GetLocation() const { return mLocation; }
    const std::string& GetTimeOfDay() const { return mTimeOfDay; }
    const SVAttributedString& GetAttributedIntro() const { return mAttributedIntro; }
    const SVAttributedString& GetAttributedLocation() const { return mAttributedLocation; }
    const SVAttributedString& GetAttributedTimeOfDay() const { return mAttributedTimeOfDay; }

    // The split of a heading text (UTF-8). The rest after the intro starts behind the whole
    // scene-intro separator when the heading holds it there, else behind the separator's
    // characters it does hold (so "INT.HOUSE" with ". " keeps HOUSE), and never past the end of
    // the heading.
    static Parts Split(const std::string& heading, const Sources& sources);
    // The separators and the names of the times-of-day and locations lists of a script text.
    static Sources SourcesOf(const SVSPText& text);

private:
    void BuildAttributedParts(const SVScene& scene, int flags);

    std::string mIntro;
    std::string mLocation;
    std::string mTimeOfDay;
    SVAttributedString mAttributedIntro;
    SVAttributedString mAttributedLocation;
    SVAttributedString mAttributedTimeOfDay;
    SVSPText* mText = nullptr;
};
