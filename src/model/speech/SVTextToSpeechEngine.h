#pragma once

#include <memory>
#include <string>
#include <vector>

// The one speech engine of the process, as the document nodes see it: the system voices it
// lists, each with the identifier stored with actors and the display name files carry. The
// platform's engine derives from it and is installed once at start-up with SetInstance; the
// command line and the tests run without one unless they install their own.
//
// Names only ever go from the engine's own list to the caller: a name read from a file is
// compared with the listed names and never handed to the engine to look a voice up.
class SVTextToSpeechEngine {
public:
    struct Voice {
        std::string identifier;
        std::string name;
    };

    SVTextToSpeechEngine() = default;
    SVTextToSpeechEngine(const SVTextToSpeechEngine&) = delete;
    SVTextToSpeechEngine& operator=(const SVTextToSpeechEngine&) = delete;
    virtual ~SVTextToSpeechEngine();

    // The system voices, in the engine's order.
    virtual std::vector<Voice> ListVoices() const = 0;

    // The identifier of the first listed voice with exactly that display name; the text itself
    // when none has it.
    std::string GetVoiceId(const std::string& name) const;
    // The display name of the first listed voice with exactly that identifier; the identifier
    // itself when none has it ("" for "").
    std::string GetVoiceName(const std::string& identifier) const;

    // The installed engine, or null: never makes one.
    static SVTextToSpeechEngine* FindInstance();
    // The installed engine; throws SVTextToSpeechException when there is none.
    static SVTextToSpeechEngine& GetInstance();
    // Installs the engine (null removes it) and answers the one it replaces. Main thread, at
    // start-up or in a test.
    static std::unique_ptr<SVTextToSpeechEngine> SetInstance(std::unique_ptr<SVTextToSpeechEngine> engine);

private:
    static std::unique_ptr<SVTextToSpeechEngine>& InstanceRef();
};
