/*
 * Holds the platform-independent half of speech: filtering and resolving voices, preparing text,
 * passing reports to the client and keeping the one installed engine. Speak prepares the text,
 * resolves the voice, stores the client and hands over to the platform's SpeakPrepared; the end
 * comes back through ReportSpeechDone to whichever client was stored last. Voice queries call
 * ListVoices each time, so nothing is cached.
 */
#include "model/speech/SVTextToSpeechEngine.h"

#include "core/kernel/SVException.h"
#include "core/services/app/SVApp.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVCase.h"
#include "model/speech/SVSpeechCallbackObject.h"

#include <stdexcept>
#include <utility>

namespace {

// Both values lie just past the real group numbers, 0 to 2 for gender and 0 to 3 for age.
constexpr int kAllGenders = 3;
constexpr int kAllAges = 4;

// The filter's numbers are not those of Voice::gender: filter 0 asks for a voice's 1, and filter 1
// for its 2. An unknown filter matches nothing.
bool MatchesGender(const SVTextToSpeechEngine::Voice& voice, int gender)
{
    switch (gender) {
    case 0: return voice.gender == 1;
    case 1: return voice.gender == 2;
    case 2: return voice.gender != 1 && voice.gender != 2;
    default: return gender == kAllGenders;
    }
}

// Lower bounds belong to the older group: 4 is a toddler, 5 and 17 youths, 18 and 59 adults, 60
// old.
int AgeGroupOf(int years)
{
    if (years <= 0)
        return 2;
    if (years < 5)
        return 0;
    if (years < 18)
        return 1;
    return years < 60 ? 2 : 3;
}

bool IsASCIILetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsASCII(const std::string& text)
{
    for (const char c : text) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass as ASCII.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

SVTextToSpeechEngine::~SVTextToSpeechEngine() = default;

std::vector<std::string> SVTextToSpeechEngine::GetVoices(int gender, int age) const
{
    std::vector<std::string> identifiers;
    for (const Voice& voice : ListVoices()) {
        if (gender != kAllGenders && !MatchesGender(voice, gender))
            continue;
        if (age != kAllAges && AgeGroupOf(voice.age) != age)
            continue;
        identifiers.push_back(voice.identifier);
    }
    return identifiers;
}

std::string SVTextToSpeechEngine::GetVoiceName(const std::string& identifier) const
{
    // Listed identifiers have 8 bytes or more, so a shorter one is turned away without asking for
    // the list.
    if (identifier.size() < 8)
        return {};
    for (const Voice& voice : ListVoices()) {
        if (voice.identifier == identifier)
            return voice.name;
    }
    return {};
}

std::string SVTextToSpeechEngine::FindVoice(const std::string& name) const
{
    for (const Voice& voice : ListVoices()) {
        if (voice.name == name)
            return voice.identifier;
    }
    return {};
}

std::string SVTextToSpeechEngine::VoiceIdFromText(const std::string& text) const
{
    if (text.empty())
        return text;
    std::string identifier = FindVoice(text);
    // Unknown text passes through, so an identifier given here stays itself. When two voices share
    // a name, the first listed is chosen, so going from identifier to name and back may change the
    // voice.
    return identifier.empty() ? text : identifier;
}

std::string SVTextToSpeechEngine::VoiceNameFromId(const std::string& text) const
{
    if (text.empty())
        return text;
    std::string name = GetVoiceName(text);
    return name.empty() ? text : name;
}

SVVoiceSpec SVTextToSpeechEngine::ResolveVoice(const SVVoiceSpec& voice) const
{
    SVVoiceSpec resolved = voice;
    // A listed voice with an empty name also fails this test and takes the fallback.
    if (!GetVoiceName(voice.GetMacVoice()).empty())
        return resolved;
    // Wishes are dropped one at a time: for an old woman (1, 3) the search asks for old women,
    // then any woman, then any voice.
    std::vector<std::string> fallback = GetVoices(voice.GetGender(), voice.GetAge());
    if (fallback.empty())
        fallback = GetVoices(voice.GetGender(), kAllAges);
    if (fallback.empty())
        fallback = GetVoices(kAllGenders, kAllAges);
    if (fallback.empty())
        throw SVTextToSpeechException();
    // The listed identifier itself: the platform's identifiers are not display names.
    resolved.SetMacVoice(fallback.front());
    resolved.SetSpeed(2);
    resolved.SetPitch(2);
    return resolved;
}

std::string SVTextToSpeechEngine::PrepareText(const std::string& text)
{
    std::string prepared = text;
    // Lowering must come before the loop below, whose arithmetic holds for lower-case letters
    // alone.
    if (IsASCII(prepared))
        sv::ToLowerASCII(prepared);
    else
        sv::ToLower(prepared, "", "");
    // Stays set until an ASCII letter uses it, so digits, spaces and non-ASCII bytes are passed
    // over: "HELLO. 2 DAYS" becomes "Hello. 2 Days", and "1.5 KG" becomes "1.5 Kg".
    bool sentenceStart = true;
    for (char& c : prepared) {
        if (c == '.' || c == '!' || c == '?') {
            sentenceStart = true;
        } else if (sentenceStart && IsASCIILetter(c)) {
            c = static_cast<char>(c - 'a' + 'A');
            sentenceStart = false;
        }
    }
    return prepared;
}

void SVTextToSpeechEngine::Speak(const std::string& text, const SVVoiceSpec& voice,
                                 std::shared_ptr<SVSpeechCallbackObject> callback)
{
    try {
        const std::string prepared = PrepareText(text);
        if (prepared.empty()) {
            // Stops the earlier step before the client changes, then reports to the new client at
            // once.
            Stop();
            mCallback = std::move(callback);
            ReportSpeechDone();
            return;
        }
        // Resolved before the client is replaced: if no voice is listed, the exception leaves the
        // earlier client in place.
        const SVVoiceSpec resolved = ResolveVoice(voice);
        mCallback = std::move(callback);
        SpeakPrepared(prepared, resolved);
    } catch (const SVTextToSpeechException&) {
        // No voice to speak with: nothing is spoken.
    }
}

void SVTextToSpeechEngine::PlayAudioFile(const std::string& path, std::shared_ptr<SVSpeechCallbackObject> callback)
{
    try {
        // An empty path silences what is sounding; the given callback is neither stored nor told.
        if (path.empty()) {
            Stop();
            return;
        }
        // Stored before playing starts, so a report made during PlayFile already reaches the new
        // client.
        mCallback = std::move(callback);
        PlayFile(path);
    } catch (const SVTextToSpeechException&) {
        // Nothing can play it.
    }
}

void SVTextToSpeechEngine::ReportSpeechDone()
{
    // The local copy keeps the client alive during the call, as SpeechDone may start another step
    // and thereby replace mCallback.
    const std::shared_ptr<SVSpeechCallbackObject> callback = mCallback;
    if (callback)
        callback->SpeechDone();
}

void SVTextToSpeechEngine::ReportSpeechFailed(const std::string& reason)
{
    const std::shared_ptr<SVSpeechCallbackObject> callback = mCallback;
    if (callback)
        callback->SpeechFailed();
    ShowAlert(reason, std::string(), kAlertOK);
}

bool SVTextToSpeechEngine::IsAvailable()
{
    if (!FindInstance())
        return false;
    SVApp* app = SVApp::GetInstance();
    // Without an application object nothing can block the command, so an installed engine is
    // enough.
    return !app || !app->IsCommandBlocked(kSpeechCommand);
}

std::unique_ptr<SVTextToSpeechEngine>& SVTextToSpeechEngine::InstanceRef()
{
    // Created on first use and returned by reference, so that SetInstance can swap its content.
    static std::unique_ptr<SVTextToSpeechEngine> instance;
    return instance;
}

SVTextToSpeechEngine* SVTextToSpeechEngine::FindInstance()
{
    return InstanceRef().get();
}

SVTextToSpeechEngine& SVTextToSpeechEngine::GetInstance()
{
    SVTextToSpeechEngine* engine = FindInstance();
    if (!engine)
        throw SVAssert(__LINE__, __FILE__);
    return *engine;
}

std::unique_ptr<SVTextToSpeechEngine>
SVTextToSpeechEngine::SetInstance(std::unique_ptr<SVTextToSpeechEngine> engine)
{
    // Replacing an engine takes two calls: null to remove the old one, then the new one.
    if (engine && InstanceRef())
        throw std::runtime_error("More than one text-to-speech object cannot be created.");
    // After the swap the parameter holds the former engine, and ownership passes to the caller; a
    // discarded result destroys it.
    std::swap(InstanceRef(), engine);
    return engine;
}
