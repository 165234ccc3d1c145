#pragma once

#include "ui/speech/dictation/SCSpeechToTextCommand.h"

#include <memory>

// "interior" or "exterior", a location and a time of day of the script's list: the words go and
// a Scene Heading paragraph takes "INT" or "EXT", the scene-intro separator, the location, the
// time-of-day separator, the time of day and a blank, the spoken parts upper-cased.
class SCSpeechToTextSceneCommand : public SCSpeechToTextCommand {
public:
    using SCSpeechToTextCommand::SCSpeechToTextCommand;

    // The command of the phrase, or null. The phrase starts with "interior" or "exterior" and
    // ends with the longest time of day of the list (the later of two as long) that stands there
    // as a whole word, both ignoring ASCII case; what lies between, without blanks at its ends,
    // is the location. Intro, location and time of day must all be there.
    static std::unique_ptr<SCSpeechToTextCommand> Create(const std::string& phrase, SVScript* script,
                                                         SVDictationTarget* target);

    const std::string& GetIntro() const { return mIntro; }
    const std::string& GetLocation() const { return mLocation; }
    const std::string& GetTimeOfDay() const { return mTimeOfDay; }

    bool Execute() override;

private:
    std::string mIntro;
    std::string mLocation;
    std::string mTimeOfDay;
};
