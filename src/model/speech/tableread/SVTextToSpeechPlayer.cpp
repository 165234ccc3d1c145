/*
 * Reads a script range aloud, one utterance at a time. Play takes the active pane, has
 * PrepareRange turn the range into utterances and starts the first through PlayNext; SpeechDone
 * then starts the following ones until the list is used up and the state falls back to stopped.
 * Prefetch requests premium audio ahead of its turn on a worker pool, and it comes back through a
 * slot; when it is late, the utterance is parked in mWaiting and AudioArrived starts it. The
 * player has to be held by a shared_ptr, because StartUtterance calls shared_from_this.
 */
#include "model/speech/tableread/SVTextToSpeechPlayer.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/loop/DispatchPool.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/tableread/SVAudioSlot.h"
#include "model/speech/tableread/SVPremiumVoices.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>
#include <utility>

namespace {

std::string Upper(std::string text)
{
    sv::ToUpper(text);
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a == b || Upper(a) == Upper(b);
}

// A range wholly outside becomes empty, not inverted: 0 to 3 within 4 to 8 gives 4 to 4.
SVGenericRange<int> Clamp(SVGenericRange<int> range, const SVGenericRange<int>& within)
{
    range.start = std::max(range.start, within.start);
    range.end = std::min(range.end, within.end);
    range.end = std::max(range.end, range.start);
    range.flag = false;
    return range;
}

bool EndsSentence(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

// The character of the list whose name is the cue's (its extensions left out), ignoring case.
const SVCharacter* FindCharacter(const std::vector<SVCharacter>& characters, const std::string& cue)
{
    const std::string name = sv::CueNameOf(cue, true);
    if (name.empty())
        return nullptr;
    for (const SVCharacter& character : characters) {
        if (SameIgnoringCase(character.GetName(), name) || SameIgnoringCase(character.GetName(), cue))
            return &character;
    }
    return nullptr;
}

// The request of one utterance's audio: it delivers into the slot whether it runs, fails or
// is dropped from the pool unrun.
struct AudioRequest {
    // The worker only reads the utterance's text and premium actor; the result goes through the
    // slot, and audioFile is set by whoever takes it from there.
    std::shared_ptr<SVAudioSlot> slot;
    std::shared_ptr<SVTextToSpeechPlayer::AudioRange> utterance;
    AudioRequest(std::shared_ptr<SVAudioSlot> s, std::shared_ptr<SVTextToSpeechPlayer::AudioRange> u)
        : slot(std::move(s)), utterance(std::move(u)) {}
    AudioRequest(const AudioRequest&) = delete;
    AudioRequest& operator=(const AudioRequest&) = delete;
    // Runs after a normal delivery too, so the type counts on Cancel leaving a delivered slot as
    // it is. Copying is deleted because the end of a copy would cancel a request still queued.
    ~AudioRequest() { slot->Cancel(); }
    void Run() const {
        if (slot->IsDelivered())
            return;
        try {
            slot->Deliver(SVPremiumVoices::RequestAudio(utterance->text, *utterance->premium));
        } catch (...) {
            slot->Fail(std::current_exception());
        }
    }
};

} // namespace

SVTextToSpeechPlayer::SVTextToSpeechPlayer() : mEngine(&SVTextToSpeechEngine::GetInstance())
{
    TakeActivePane();
    auto& center = SVNotificationCenter::GetInstance();
    center.AddObserver(this, kEditingVoices);
    center.AddObserver(this, SVTextDisplay::kTextPaneDestroyed);
}

SVTextToSpeechPlayer::~SVTextToSpeechPlayer()
{
    // mEngine is a bare pointer to a shared engine, so it is used here only while FindInstance
    // still answers the same one.
    if (mState != kStopped && SVTextToSpeechEngine::FindInstance() == mEngine)
        mEngine->Stop();
    CancelPending();
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

// The pane is not owned, and Notify clears the pointer when the pane is destroyed. An active pane
// of another kind gives null.
void SVTextToSpeechPlayer::TakeActivePane()
{
    mPane = nullptr;
    if (const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance())
        mPane = dynamic_cast<SVTextDisplay*>(display->GetActivePane());
}

SVSPText* SVTextToSpeechPlayer::GetScriptText() const
{
    SVSPText* text = mPane ? dynamic_cast<SVSPText*>(mPane->GetText()) : nullptr;
    return text && text->GetScript() ? text : nullptr;
}

std::string SVTextToSpeechPlayer::CleanSpeechText(const std::string& source, int classType)
{
    std::string text = source;
    sv::StraightenQuotes(text);
    // The search goes on behind the five characters just put in, since they contain the three dots
    // and would be found again without end: "Wait...what" becomes "Wait ... what".
    for (std::size_t at = text.find("..."); at != std::string::npos; at = text.find("...", at + 5)) {
        text.replace(at, 3, " ... ");
    }
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '"' || c == '\n' || c == '\r'; }),
               text.end());
    const std::size_t first = text.find_first_not_of("\t\r ");
    if (first == std::string::npos)
        return {};
    text = text.substr(first, text.find_last_not_of("\t\r ") - first + 1);
    if (classType == SVElement::kSceneHeading) {
        const std::size_t space = text.find(' ');
        const std::string intro = Upper(text.substr(0, space));
        const char* spelt = intro == "INT." ? "Interior" : intro == "EXT." ? "Exterior" : nullptr;
        if (spelt)
            text.replace(0, space == std::string::npos ? text.size() : space, spelt);
    }
    return text;
}

// The dialogue element is spoken even when its name is in the muted set. mMuted is a copy, taken
// when a range is prepared or an export file is named.
bool SVTextToSpeechPlayer::ShouldSpeak(const std::string& elementName) const
{
    const SVSPText* text = GetScriptText();
    if (text) {
        const SVElement* dialogue = text->GetScript()->GetElementList().GetDialogueElement();
        if (dialogue && dialogue->GetName() == elementName)
            return true;
    }
    return mMuted.count(Upper(elementName)) == 0;
}

// Gives two ranges: spoken bounds the text to read, widened to whole words, and visit covers the
// paragraphs to walk. A caret, whose start equals its end, reads on to the end of the text.
SVTextToSpeechPlayer::ReadRange SVTextToSpeechPlayer::ComputeReadRange(const SVSPText& text, const SVGenericRange<int>& range)
{
    ReadRange read;
    const int s = range.start;
    const int e = range.end;
    const int d = text.GetTextSize();
    if (s >= d) {
        read.spoken = read.visit = {s, s, false};
        return read;
    }
    read.valid = true;
    const SVGenericRange<int> startWord = text.GetWordRange(s);
    // With a word from 0 to 5, a start of 3 goes back to 0, while a start of 5 lies behind the
    // word and moves on to 6.
    read.spoken.start = s == startWord.end && startWord.start != startWord.end ? s + 1 : std::min(startWord.start, s);
    if (s < e) {
        const SVGenericRange<int> endWord = text.GetWordRange(e);
        // With a word from 6 to 11, an end of 6 only touches it and goes back to 5, while an end
        // of 8 moves to 11, or to 12 when a full stop follows.
        int end = e == endWord.start ? e - 1 : std::max(endWord.end, e);
        if (end < d && EndsSentence(text.GetCharacterAt(end)))
            ++end;
        read.spoken.end = std::min(end, d);
    } else {
        read.spoken.end = d;
    }
    const SVGenericRange<int> paragraph = text.GetParagraphRange(s);
    // A caret at the end of a paragraph means the next one: in a paragraph from 0 to 10, a caret
    // at 9 starts the visit at 10. Otherwise the visit starts at the paragraph's beginning and
    // spoken cuts the text.
    const bool caretAtParagraphEnd = s == e && s >= paragraph.end - 1 && s > paragraph.start;
    read.visit.start = caretAtParagraphEnd ? s + 1 : paragraph.start;
    read.visit.end = read.spoken.end;
    read.spoken.end = std::max(read.spoken.end, read.spoken.start);
    read.visit.end = std::max(read.visit.end, read.visit.start);
    return read;
}

// The speaker carried from paragraph to paragraph. A cue sets current; a parenthetical moves it to
// pending, so that the narrator reads the parenthetical, and the next dialogue moves it back.
struct SVTextToSpeechPlayer::Cast {
    const SVCharacter* current = nullptr;
    const SVCharacter* pending = nullptr;
};

void SVTextToSpeechPlayer::VisitReadableParagraphs(SVSPText& text, const ReadRange& read,
                                                   const ParagraphVisitor& visitor) const
{
    SVElementList& elements = text.GetScript()->GetElementList();
    const std::vector<SVCharacter>& characters = text.GetCuewiseLists().GetCharacters();
    Cast cast;
    text.VisitNestedElementParagraphs(
        SV::kForward, read.visit,
        [&](const std::vector<SVGenericRange<int>>& path, SVGalleyText& inner, SVElement::ClassType type,
            const SVElement& element) {
            SVGenericRange<int> last = path.back();
            // The paragraph that holds a dual dialogue is only its columns' place: they are read.
            if (path.size() == 1 && text.IsDualDialogueAt(last.start, false))
                return kVisitorContinue;
            // Only a path of one range is in the script's own positions, which read.spoken uses; a
            // deeper range counts within its inner text.
            if (path.size() == 1)
                last = Clamp(last, read.spoken);
            const std::string cleaned = CleanSpeechText(inner.GetText(SVRangeSpec(last), 0, 0, 0, 0), type);
            if (cleaned.empty())
                return kVisitorContinue;
            // The cast is updated before the muted test below, so that a cue that is not read
            // aloud still decides who speaks the dialogue.
            switch (type) {
            case SVElement::kDialogue:
                if (cast.pending) {
                    cast.current = cast.pending;
                    cast.pending = nullptr;
                }
                // Happens when the read starts inside a speech, or after two parentheticals in a
                // row, where the second overwrites pending with null. The search passes over
                // blank, dialogue and parenthetical paragraphs and gives up at anything else;
                // without a match the narrator speaks.
                if (!cast.current) {
                    // The cue before the dialogue, looked up backwards through its block.
                    std::string cue;
                    SVElementVisitors::VisitElementParagraphs(
                        inner, &elements, SV::kBackward, {0, last.start, false},
                        [&](const SVGenericRange<int>& range, SVElement::ClassType kind, const SVElement&) {
                            const std::string words = CleanSpeechText(inner.GetText(SVRangeSpec(range), 0, 0, 0, 0), kind);
                            if (kind == SVElement::kCharacter) {
                                cue = words;
                                return kVisitorStop;
                            }
                            const bool inBlock = words.empty() || kind == SVElement::kDialogue || kind == SVElement::kParenthetical;
                            return inBlock ? kVisitorContinue : kVisitorStop;
                        });
                    cast.current = FindCharacter(characters, cue);
                }
                break;
            case SVElement::kParenthetical:
                cast.pending = cast.current;
                cast.current = nullptr;
                break;
            case SVElement::kCharacter:
                cast.current = FindCharacter(characters, cleaned);
                cast.pending = nullptr;
                break;
            default:
                cast.current = nullptr;
                cast.pending = nullptr;
                break;
            }
            if (!ShouldSpeak(element.GetName()))
                return kVisitorContinue;
            const SVCharacter* speaker = cast.current;
            // The visitor gets the outermost range, cut to the part being read, since PlayNext
            // later selects it in the pane; false from the visitor ends the visit.
            return visitor(Clamp(path.front(), read.spoken), cleaned, element, type, speaker) ? kVisitorContinue
                                                                                              : kVisitorStop;
        },
        true);
}

// Fills the list and requests the first audio, but starts no speech and leaves the state alone, so
// that DoExport can use it as well as Play.
void SVTextToSpeechPlayer::PrepareRange(const SVRangeSpec& spec)
{
    CancelPending();
    AudioRanges previous = std::move(mPrepared);
    mPrepared.clear();
    mNext = 0;
    mWaiting.reset();
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    SVSPTextData& data = text->GetTextData();
    const SVVoicePrefs& prefs = data.GetVoicePrefs();
    mMuted = prefs.GetMutedElements();
    const ReadRange read = ComputeReadRange(*text, text->GetRange(spec));
    if (!read.valid)
        return;
    const SVCharacter narrator = prefs.GetNarrator();
    const std::vector<SVActor>& actors = data.GetActors();
    const bool premium = SVPremiumVoices::IsEnabled();
    VisitReadableParagraphs(*text, read, [&](const SVGenericRange<int>& range, const std::string& spoken,
                                             const SVElement&, int, const SVCharacter* speaker) {
        const SVCharacter& character = speaker ? *speaker : narrator;
        auto utterance = std::make_shared<AudioRange>();
        utterance->range = range;
        utterance->text = spoken;
        // A premium voice that is not found leaves premium unset, and the character falls through
        // to a system voice below.
        if (premium && !character.GetService().empty()) {
            if (const auto& voices = SVPremiumVoices::GetInstance())
                utterance->premium = voices->FindActorByName(character.GetVoice());
        }
        if (!utterance->premium) {
            const std::string& actorName = character.GetActor().empty() ? narrator.GetActor() : character.GetActor();
            const auto actor = std::find_if(actors.begin(), actors.end(), [&](const SVActor& candidate) {
                return SameIgnoringCase(candidate.GetName(), actorName);
            });
            if (actor == actors.end())
                return true; // nobody is cast: the paragraph is silent
            utterance->voice = actor->GetVoiceSpec();
        }
        mPrepared.push_back(std::move(utterance));
        return true;
    });
    Prefetch();
}

void SVTextToSpeechPlayer::Prefetch()
{
    // PlayNext has already moved mNext past the current utterance, so with mNext at 3 the window
    // covers index 2, the current one, and the kPrefetchWindow utterances after it.
    const std::size_t from = mNext > 0 ? mNext - 1 : 0;
    const std::size_t to = std::min(mPrepared.size(), from + kPrefetchWindow + 1);
    for (std::size_t i = from; i < to; ++i) {
        const std::shared_ptr<AudioRange>& utterance = mPrepared[i];
        if (!utterance->premium || utterance->requested)
            continue;
        utterance->requested = true;
        utterance->pendingAudio = std::make_shared<SVAudioSlot>();
        const std::weak_ptr<SVTextToSpeechPlayer> player = weak_from_this();
        utterance->pendingAudio->SetDeliveredHandler([player] {
            if (const auto alive = player.lock())
                alive->AudioArrived();
        });
        // The queued job and this scope share one request, whose destructor runs when the last
        // holder lets go; that is how a dropped job still answers its slot.
        auto request = std::make_shared<AudioRequest>(utterance->pendingAudio, utterance);
        try {
            sv::async::GetDispatchPool(SVPremiumVoices::kPoolName)->Push([request] { request->Run(); });
        } catch (const std::exception&) {
            // No worker could be started: the request is dropped, and delivers none.
        }
    }
}

void SVTextToSpeechPlayer::CancelPending()
{
    // Requests not yet started are dropped (each delivers none into its slot); running ones
    // finish within their time limit.
    sv::async::ClearDispatchPool(SVPremiumVoices::kPoolName);
}

bool SVTextToSpeechPlayer::PlayNext()
{
    if (mState == kStopped)
        return false;
    if (mNext >= mPrepared.size()) {
        mState = kStopped;
        return false;
    }
    const std::shared_ptr<AudioRange> utterance = mPrepared[mNext++];
    mCurrentRange = utterance->range;
    if (mReadAlong && mPane && GetScriptText()) {
        mPane->SetSelection(SVRangeSpec(mCurrentRange), false);
        mPane->ScrollToRange(2, SVRangeSpec(mCurrentRange));
        mHighlightedRange = mCurrentRange;
    }
    Prefetch();
    if (!utterance->audioFile && utterance->pendingAudio && !utterance->pendingAudio->IsDelivered()) {
        mWaiting = utterance; // starts when its audio arrives
        return true;
    }
    StartUtterance(*utterance);
    return true;
}

void SVTextToSpeechPlayer::AudioArrived()
{
    // The slots of all prefetched utterances call this, in no fixed order, so an arrival counts
    // only when the awaited utterance has its audio. While paused nothing starts: mWaiting stays
    // set and Resume calls this again.
    if (!mWaiting || mState != kPlaying || !mWaiting->pendingAudio || !mWaiting->pendingAudio->IsDelivered())
        return;
    const std::shared_ptr<AudioRange> utterance = std::move(mWaiting);
    mWaiting.reset();
    StartUtterance(*utterance);
}

void SVTextToSpeechPlayer::StartUtterance(AudioRange& utterance)
{
    if (!utterance.audioFile && utterance.pendingAudio) {
        try {
            utterance.audioFile = utterance.pendingAudio->Take();
        } catch (...) {
            utterance.audioFile.reset(); // a failed request is no audio
        }
        utterance.pendingAudio.reset();
    }
    const std::shared_ptr<SVTextToSpeechPlayer> self = shared_from_this();
    // The level is read again here, so audio already fetched is not played after a change to the
    // standard level; the engine then speaks the text, as it does when the request failed.
    if (utterance.audioFile && SVPremiumVoices::IsPremiumLevel())
        mEngine->PlayAudioFile(utterance.audioFile->GetPath(), self);
    else if (GetScriptText())
        mEngine->Speak(utterance.text, utterance.voice, self);
}

bool SVTextToSpeechPlayer::SpeechDone()
{
    // The next utterance starts before the notification goes out, so observers see the state that
    // follows. After Stop nothing starts, but the notification is still posted.
    bool started = false;
    if (mState != kStopped) {
        mState = kPlaying;
        started = PlayNext();
    }
    SVNotificationCenter::GetInstance().PostNotification(kFinishedSpeaking);
    return started;
}

void SVTextToSpeechPlayer::SpeechFailed()
{
    Stop();
    SVNotificationCenter::GetInstance().PostNotification(kFinishedSpeaking);
}

void SVTextToSpeechPlayer::Play(const SVRangeSpec& spec)
{
    TakeActivePane();
    SVSPText* text = GetScriptText();
    const SVGenericRange<int> range = text ? text->GetRange(spec) : SVGenericRange<int>{0, 0, false};
    mPlayRange = range;
    mCurrentRange = range;
    if (mPane)
        mHighlightedRange = mPane->GetStoredRange();
    PrepareRange(SVRangeSpec(range));
    // PlayNext does nothing in the stopped state, so the state is set first; with an empty list
    // PlayNext sets it back to stopped.
    mState = kPlaying;
    PlayNext();
}

void SVTextToSpeechPlayer::Stop()
{
    if (mState != kStopped)
        mEngine->Stop();
    // The state and mWaiting are cleared before the requests are dropped, so that the deliveries
    // this sets off find nothing to start.
    mState = kStopped;
    mWaiting.reset();
    CancelPending();
}

void SVTextToSpeechPlayer::Pause()
{
    if (IsPaused())
        return;
    mEngine->Pause();
    // Set even when the engine had nothing to pause because the next audio was still on its way;
    // Resume's second branch depends on it.
    mState = kPaused;
}

void SVTextToSpeechPlayer::Resume()
{
    if (IsPaused()) {
        mEngine->Resume();
        mState = kPlaying;
    } else if (mState == kPaused && mWaiting) {
        mState = kPlaying;
        AudioArrived();
    }
}

bool SVTextToSpeechPlayer::IsPaused() const
{
    return mEngine->IsPaused();
}

void SVTextToSpeechPlayer::SkipParagraph()
{
    Stop();
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    // The paragraph's end is where the next one starts; when it is the end of the text, no
    // utterance is prepared and Play ends stopped.
    const int end = text->GetParagraphRange(GetPosition()).end;
    mCurrentRange = {end, end, false};
    text->SetSelection(SVRangeSpec(end), false);
    Play(SVRangeSpec(end));
}

void SVTextToSpeechPlayer::PreviousParagraph()
{
    Stop();
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    // Backwards paragraph by paragraph over the muted ones, each step strictly before the last.
    int position = GetPosition();
    int start = 0;
    // With paragraphs at 0, 10 and 25 and a position of 30, start becomes 10; if that one is
    // muted, the next round gives 0, which is taken even when muted, as the read then skips over
    // it.
    for (;;) {
        const int paragraphStart = text->GetParagraphRange(position).start;
        start = paragraphStart < 1 ? 0 : text->GetParagraphRange(paragraphStart - 1).start;
        if (start > 0 && start < paragraphStart && !ShouldSpeak(text->GetElementAt(SVRangeSpec(start)).GetName())) {
            position = start;
            continue;
        }
        break;
    }
    mCurrentRange = {start, start, false};
    if (mPane)
        mPane->SetSelection(SVRangeSpec(start), false);
    Play(SVRangeSpec(start));
}

void SVTextToSpeechPlayer::PlayScript()
{
    const SVSPText* text = GetScriptText();
    mPlayRange = {0, text ? text->GetTextSize() : 0, false};
    Stop();
    Play(SVRangeSpec(mPlayRange));
}

void SVTextToSpeechPlayer::MoveToEnd()
{
    const SVSPText* text = GetScriptText();
    const int end = text ? text->GetTextSize() : 0;
    mPlayRange = {end, end, false};
}

void SVTextToSpeechPlayer::Notify(const SVNotification& notification)
{
    // The prepared utterances hold voices chosen from the settings as they were, so the read ends;
    // the next Play prepares them anew.
    if (notification.GetName() == kEditingVoices)
        Stop();
    // Converted to SVSubject so that both pointers name the same base part of the object. The
    // ranges are reset too, as they refer to the lost pane's text.
    if (mPane && notification.GetSender() == static_cast<SVSubject*>(mPane)) {
        Stop();
        mPane = nullptr;
        mPlayRange = mCurrentRange = mHighlightedRange = {0, 0, false};
    }
}

// Hands the list over, while requests still queued share its utterances and go on filling their
// slots.
SVTextToSpeechPlayer::AudioRanges SVTextToSpeechPlayer::TakePreparedRanges()
{
    AudioRanges taken = std::move(mPrepared);
    mPrepared.clear();
    mNext = 0;
    mWaiting.reset();
    return taken;
}
