/*
 * Speaks the number of the page at the start of the selection when a script text posts
 * kSayPageNumber, using the voice of the narrator's actor. The object listens from construction to
 * destruction. A request that arrives while the engine is speaking or paused is dropped, not
 * queued.
 */
#include "model/speech/tableread/SVPageNumberSpeaker.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/speech/SVVoicePrefs.h"

#include <algorithm>

namespace {

std::string CaseKey(std::string text)
{
    sv::ToUpper(text);
    return text;
}

} // namespace

SVPageNumberSpeaker::SVPageNumberSpeaker()
{
    SVNotificationCenter::GetInstance().AddObserver(this, kSayPageNumber);
}

SVPageNumberSpeaker::~SVPageNumberSpeaker()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVPageNumberSpeaker::Notify(const SVNotification& notification)
{
    if (notification.GetName() != kSayPageNumber)
        return;
    auto* text = dynamic_cast<SVSPText*>(notification.GetSender());
    SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    if (!text || !engine || engine->IsSpeaking() || engine->IsPaused())
        return;
    std::string label = text->GetPageLabelAt(sv::textinterface::range::SELECTION_START_POSITION, 0);
    // Trailing dots and spaces are not spoken: "12. " becomes "12". A label of nothing else ends
    // up empty and takes the fallback below.
    while (!label.empty() && (label.back() == '.' || label.back() == ' '))
        label.pop_back();
    // The index counts from zero, so the first page without a label is spoken as "Page 1".
    if (label.empty())
        label = std::to_string(text->GetPageIndexAt(sv::textinterface::range::SELECTION_START_POSITION, 0) + 1);
    // Stays at the default speed and pitch, with no system voice, when no actor matches the
    // narrator's. Names are compared in upper case, and the first match wins.
    SVVoiceSpec voice;
    SVSPTextData& data = text->GetTextData();
    const std::string narrator = CaseKey(data.GetVoicePrefs().GetNarrator().GetActor());
    const auto& actors = data.GetActors();
    const auto actor = std::find_if(actors.begin(), actors.end(),
                                    [&](const SVActor& candidate) { return CaseKey(candidate.GetName()) == narrator; });
    if (actor != actors.end())
        voice = actor->GetVoiceSpec();
    engine->Speak("Page " + label, voice, nullptr);
}
