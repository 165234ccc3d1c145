#pragma once

#include "core/files/SVPathUtilities.h"
#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVObserver.h"
#include "model/speech/SVSpeechCallbackObject.h"
#include "model/speech/SVVoiceSpec.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SVAudioSlot;
class SVCharacter;
class SVElement;
class SVFileSpec;
class SVGalleyText;
class SVPremiumActor;
class SVRangeSpec;
class SVSPText;
class SVTextDisplay;
class SVTextToSpeechEngine;

// The table read: each paragraph of a range becomes one utterance, spoken by the actor cast
// for its speaking character, or by the narrator for all that is not dialogue. The utterances
// are prepared at once; premium audio is fetched in the background for the next few only, and
// an utterance whose audio is not there yet starts when it arrives (the main thread never
// waits). The spoken paragraph is selected when read-along is on. Main thread only; held shared
// (the export reaches it through a weak reference).
class SVTextToSpeechPlayer : public SVSpeechCallbackObject,
                             public SVObserver,
                             public std::enable_shared_from_this<SVTextToSpeechPlayer> {
public:
    static constexpr char kFinishedSpeaking[] = "Finished Speaking";
    static constexpr char kEditingVoices[] = "Editing Voices";
    // How many premium utterances ahead of the one playing have their audio asked for.
    static constexpr std::size_t kPrefetchWindow = 15;

    enum State : int { kStopped = 0, kPlaying = 1, kPaused = 2 };

    // One utterance.
    struct AudioRange {
        SVGenericRange<int> range{0, 0, false};
        SVVoiceSpec voice;
        std::string text;
        std::shared_ptr<SVPremiumActor> premium;  // the premium voice, when one speaks it
        std::shared_ptr<SVAudioSlot> pendingAudio; // while its request is out
        sv::fs::TemporaryFileSpec audioFile;      // deleted with the utterance
        bool requested = false;
    };
    using AudioRanges = std::vector<std::shared_ptr<AudioRange>>;

    // What reading a range covers: the text spoken and the paragraphs visited.
    struct ReadRange {
        bool valid = false;
        SVGenericRange<int> spoken{0, 0, false};
        SVGenericRange<int> visit{0, 0, false};
    };

    // Takes the engine (SVTextToSpeechEngine::GetInstance, which asserts without one) and the
    // active pane; watches "Editing Voices" and "Text Pane Destroyed".
    SVTextToSpeechPlayer();
    ~SVTextToSpeechPlayer() override;

    bool SpeechDone() override;
    // Nothing can sound: the read stops where it is.
    void SpeechFailed() override;
    void Notify(const SVNotification& notification) override;

    virtual void Play(const SVRangeSpec& range);
    virtual void Stop();
    virtual int GetState() const { return mState; }
    virtual int GetPosition() const { return mCurrentRange.start; }
    virtual void Pause();
    virtual void Resume();
    virtual bool IsPaused() const;
    virtual void SkipParagraph();
    virtual void PreviousParagraph();
    virtual void PlayScript();
    virtual void MoveToEnd();

    void SetReadAlong(bool readAlong) { mReadAlong = readAlong; }
    bool GetReadAlong() const { return mReadAlong; }
    bool ShouldSpeak(const std::string& elementName) const;
    // Prepares the utterances of the range in the pane's script.
    void PrepareRange(const SVRangeSpec& range);
    // Starts the next utterance; whether one started (or is waiting for its audio).
    bool PlayNext();

    const AudioRanges& GetPreparedRanges() const { return mPrepared; }
    // Hands the prepared utterances over (the export's), leaving none.
    AudioRanges TakePreparedRanges();
    SVTextDisplay* GetPane() const { return mPane; }

    // The proposed export file: in the export folder (the document's sub-folder when there is
    // an active document), named from the first five words of the selection's first readable
    // paragraph and the local time, without extension.
    SVFileSpec GetExportFileSpec();
    // Writes the premium audio of the selection's utterances, in reading order, to the path on
    // the export queue. The report comes on the main thread: true when a file was written, false
    // (and no file left) when it could not be written or held no audio.
    void DoExport(const std::string& destination, std::function<void(bool written, const std::string& message)> report);

    // The text as it is spoken: quotes straightened, "..." spaced, double quotes and line ends
    // removed, trimmed; a scene heading's "INT." or "EXT." spelt out.
    static std::string CleanSpeechText(const std::string& text, int classType);
    static ReadRange ComputeReadRange(const SVSPText& text, const SVGenericRange<int>& range);

private:
    struct Cast;
    // Walks the readable paragraphs of the range in the text; each with its utterance range,
    // cleaned text and speaking character's voice choice. The visitor answers false to stop.
    using ParagraphVisitor = std::function<bool(const SVGenericRange<int>& range, const std::string& text,
                                                const SVElement& element, int classType, const SVCharacter* speaker)>;
    void VisitReadableParagraphs(SVSPText& text, const ReadRange& read, const ParagraphVisitor& visitor) const;
    SVSPText* GetScriptText() const;
    void TakeActivePane();
    void Prefetch();
    void CancelPending();
    void AudioArrived();
    void StartUtterance(AudioRange& utterance);

    SVTextDisplay* mPane = nullptr;
    SVTextToSpeechEngine* mEngine = nullptr;
    SVGenericRange<int> mPlayRange{0, 0, false};
    SVGenericRange<int> mCurrentRange{0, 0, false};
    SVGenericRange<int> mHighlightedRange{0, 0, false};
    int mState = kStopped;
    bool mReadAlong = true;
    std::set<std::string> mMuted;
    AudioRanges mPrepared;
    std::size_t mNext = 0;
    // The utterance waiting for its audio before it can start; null when none.
    std::shared_ptr<AudioRange> mWaiting;
};
