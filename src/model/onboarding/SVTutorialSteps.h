#pragma once

#include "model/onboarding/SVTutorial.h"

#include <string>
#include <utility>
#include <vector>

// The texts of the tutorials, by segment, and the few letters in which they are written: a
// step's title with its lines, and each line by kind (P plain, B bullet, N numbered, S sample,
// T sample sitting on the next) with its own lines below it.
namespace sv::tutorial {

// The segment of a format from 1 to 6.
SVTutorial::StepList PlotwallSteps(int format);
SVTutorial::StepList OutlineEditorSteps(int format);
SVTutorial::StepList ScriptSteps(int format);

using Line = SVTutorial::Step;
using Lines = std::vector<Line>;

// The sample girl of every script sample, in the capitals of a character cue and as written in
// prose.
inline constexpr char kGirlCue[] = "WREN";
inline constexpr char kGirl[] = "Wren";

inline Line Step(std::string title, Lines lines) {
    return Line(std::move(title), ListItemType::Plain, std::move(lines));
}
inline Line P(std::string text, Lines lines = {}) { return Line(std::move(text), ListItemType::Plain, std::move(lines)); }
inline Line B(std::string text, Lines lines = {}) { return Line(std::move(text), ListItemType::Bullet, std::move(lines)); }
inline Line N(std::string text, Lines lines = {}) {
    return Line(std::move(text), ListItemType::Numbered, std::move(lines));
}
inline Line S(std::string text, Lines lines = {}) { return Line(std::move(text), ListItemType::Sample, std::move(lines)); }
inline Line T(std::string text, Lines lines = {}) {
    return Line(std::move(text), ListItemType::SampleNoSpacing, std::move(lines));
}

} // namespace sv::tutorial
