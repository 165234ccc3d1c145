#pragma once

#include "core/text/ranges/SVRangeSpec.h"
#include "model/textpanes/TestTextPane.h"
#include "platform/speech/SCWavFileSink.h"
#include "ui/speech/SCSpeechEngine.h"

#include <memory>
#include <string>
#include <vector>

// The program's engine, recording what it was asked to speak (the prepared text, the voice's
// display name, speed and pitch) and what the text selected then; it sounds into its sink.
class RecordingSpeechEngine : public SCSpeechEngine {
public:
    RecordingSpeechEngine(std::unique_ptr<SCAudioSink> sink, SVTextInterface* text)
        : SCSpeechEngine(std::move(sink)), mText(text) {}

    struct Spoken {
        std::string text;
        std::string voice;
        std::string selected;
        int speed = 0;
        int pitch = 0;
    };
    std::vector<Spoken> spoken;

    // The text whose selection is recorded; none: nothing is.
    void SetText(SVTextInterface* text) { mText = text; }

protected:
    void SpeakPrepared(const std::string& text, const SVVoiceSpec& voice) override {
        std::string selected;
        if (mText)
            selected = mText->GetText(SVRangeSpec(SelectionOf(*mText)), 0, 0, 0, 0);
        spoken.push_back({text, GetVoiceName(voice.GetMacVoice()), selected, voice.GetSpeed(), voice.GetPitch()});
        SCSpeechEngine::SpeakPrepared(text, voice);
    }

private:
    SVTextInterface* mText;
};
