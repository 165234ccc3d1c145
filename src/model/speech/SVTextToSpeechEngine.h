#pragma once

#include "model/speech/SVVoiceSpec.h"

#include <memory>
#include <string>
#include <vector>

class SVSpeechCallbackObject;

// The one speech engine of the process: the system voices it lists, speaking a text with a
// voice, playing a prepared audio file, pause, resume and stop. The platform's engine derives
// from it and is installed once at start-up with SetInstance; the command line and the tests run
// without one unless they install their own.
//
// Each utterance or audio file is one step: Speak or PlayAudioFile starts it and replaces the
// client of the step before, and the platform reports the step's normal end on the main thread
// (ReportSpeechDone), which tells the latest client. Stop ends the step with no report.
class SVTextToSpeechEngine {
public:
    // The command that stands for speech in the application's command veto.
    static constexpr int kSpeechCommand = 32879;

    struct Voice {
        std::string identifier; // 8 bytes or more
        std::string name;
        int gender = 0;         // 0 not given, 1 male, 2 female
        int age = 0;            // in years; 0 when not given
    };

    SVTextToSpeechEngine() = default;
    SVTextToSpeechEngine(const SVTextToSpeechEngine&) = delete;
    SVTextToSpeechEngine& operator=(const SVTextToSpeechEngine&) = delete;
    virtual ~SVTextToSpeechEngine();

    // The system voices, in the engine's order.
    virtual std::vector<Voice> ListVoices() const = 0;

    // The identifiers of the voices of that gender (0 male, 1 female, 2 neither given; 3 all)
    // and age (0 toddler, 1 youth, 2 adult, 3 old, by the voice's years; 4 all; a voice without
    // an age is an adult), in list order.
    std::vector<std::string> GetVoices(int gender, int age) const;
    // The display name of the listed voice with that identifier; "" when the identifier is
    // shorter than 8 bytes or names no listed voice.
    std::string GetVoiceName(const std::string& identifier) const;
    // The identifier of the first listed voice with exactly that display name; "" when none.
    std::string FindVoice(const std::string& name) const;
    // FindVoice of a non-empty text when it finds one; the text itself otherwise.
    std::string VoiceIdFromText(const std::string& text) const;
    // GetVoiceName of a non-empty text when it knows it; the text itself otherwise.
    std::string VoiceNameFromId(const std::string& text) const;
    // The voice that speaking with the spec uses: the spec itself when its voice is listed,
    // otherwise the first voice of its gender and age (then of its gender, then any) at speed 2
    // and pitch 2. Throws SVTextToSpeechException when no voice is listed at all.
    SVVoiceSpec ResolveVoice(const SVVoiceSpec& voice) const;

    // Speaks the prepared text (PrepareText) with the resolved voice and returns at once; an
    // empty text reports its end to the callback before returning. Nothing is spoken, and no
    // end follows, when no voice is listed.
    void Speak(const std::string& text, const SVVoiceSpec& voice, std::shared_ptr<SVSpeechCallbackObject> callback);
    // Plays the audio file and returns at once; an empty path plays nothing.
    void PlayAudioFile(const std::string& path, std::shared_ptr<SVSpeechCallbackObject> callback);

    // Whether a voice is speaking or an audio file playing.
    virtual bool IsSpeaking() const = 0;
    // Pauses at once (not at a word's end); Resume continues.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Ends whatever is sounding; no end is reported for it.
    virtual void Stop() = 0;
    virtual bool IsPaused() const = 0;

    // The text as it is spoken: lower case, each sentence's first ASCII letter upper case again
    // (the text's first and the first after ".", "!" or "?"), so that lines in capitals are
    // read as words and not spelled out.
    static std::string PrepareText(const std::string& text);

    // Whether an engine is installed and the application does not block the speech command.
    static bool IsAvailable();
    // The installed engine, or null: never makes one.
    static SVTextToSpeechEngine* FindInstance();
    // The installed engine; throws SVAssert when there is none.
    static SVTextToSpeechEngine& GetInstance();
    // Installs the engine, or removes it with null, and answers the one it replaces. Installing
    // while another is installed throws std::runtime_error and keeps that one. Main thread, at
    // start-up or in a test.
    static std::unique_ptr<SVTextToSpeechEngine> SetInstance(std::unique_ptr<SVTextToSpeechEngine> engine);

protected:
    // The platform's part: speak the prepared text with the resolved voice, or play the file,
    // each in place of whatever sounds (which ends unreported).
    virtual void SpeakPrepared(const std::string& text, const SVVoiceSpec& voice) = 0;
    virtual void PlayFile(const std::string& path) = 0;
    // The current step has ended: tells the latest client, holding it for the call. Main thread.
    void ReportSpeechDone();
    // The current step could not sound at all: the writer is told why, and the latest client
    // that nothing more will. Main thread.
    void ReportSpeechFailed(const std::string& reason);

private:
    static std::unique_ptr<SVTextToSpeechEngine>& InstanceRef();

    std::shared_ptr<SVSpeechCallbackObject> mCallback;
};
