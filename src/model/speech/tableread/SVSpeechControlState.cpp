#include "model/speech/tableread/SVSpeechControlState.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"

#include <filesystem>
#include <system_error>

namespace {

// The stored voice level: the preference store's, which the premium voices read; "standard"
// when there is none or no store.
std::string StoredVoicesLevel()
{
    std::string level = SVSpeechControlState::kStandardLevel;
    try {
        SVPreferences().GetString(sv::prefs::kVoicesLevel, level);
    } catch (const std::exception&) {
        // A host without preferences reads the default.
    }
    return level;
}

// The path with links and "." and ".." resolved, when it names an existing folder; else empty.
std::filesystem::path ExistingFolder(const std::string& text)
{
    if (text.empty())
        return {};
    const std::filesystem::path path(text);
    if (!path.is_absolute())
        return {};
    std::error_code error;
    if (!std::filesystem::is_directory(path, error) || error)
        return {};
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path() : resolved;
}

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root)
{
    auto part = folder.begin();
    for (const auto& rootPart : root) {
        if (rootPart.empty())
            continue; // a trailing separator
        if (part == folder.end() || *part != rootPart)
            return false;
        ++part;
    }
    return true;
}

} // namespace

SVSpeechControlState::Buttons SVSpeechControlState::UpdateButtons(bool hasApplication, bool scriptInFront,
                                                                  const SVTextToSpeechPlayer* player,
                                                                  const StringLookup& strings)
{
    Buttons buttons;
    if (!hasApplication)
        return buttons;
    if (!scriptInFront || !player) {
        buttons.reach = Reach::kReadingDisabled;
        return buttons;
    }
    buttons.reach = Reach::kFollowsPlayer;
    const int state = player->GetState();
    const bool playing = state == SVTextToSpeechPlayer::kPlaying;
    buttons.skipEnabled = playing || state == SVTextToSpeechPlayer::kPaused;
    buttons.playIcon = playing ? kPauseIcon : kPlayIcon;
    buttons.playToolTip = playing ? kPauseToolTip : kStartToolTip;
    buttons.playEnabled = true;
    buttons.readAlongEnabled = true;
    buttons.readAlongOn = player->GetReadAlong();
    if (state >= 0 && state < static_cast<int>(std::size(kStatusKeys)) && strings) {
        const std::string text = strings(kStatusKeys[state]);
        if (!text.empty())
            buttons.status = kStatusPrefix + text;
    }
    return buttons;
}

SVSpeechControlState::PlayStep SVSpeechControlState::ChoosePlayStep(const SVTextToSpeechPlayer& player)
{
    const int state = player.GetState();
    if (state == SVTextToSpeechPlayer::kPlaying)
        return PlayStep::kPause;
    // A read paused while its next utterance waited for premium audio is paused too, though the
    // engine had nothing to pause: it resumes where it was rather than starting again.
    if (player.IsPaused() || state == SVTextToSpeechPlayer::kPaused)
        return PlayStep::kResume;
    return PlayStep::kStartAtSelection;
}

SVSpeechControlState::PlayStep SVSpeechControlState::Play(SVTextToSpeechPlayer& player)
{
    const PlayStep step = ChoosePlayStep(player);
    switch (step) {
    case PlayStep::kPause:
        player.Pause();
        break;
    case PlayStep::kResume:
        player.Resume();
        break;
    case PlayStep::kStartAtSelection:
        player.Stop();
        player.Play(sv::textinterface::range::SELECTION);
        break;
    }
    return step;
}

bool SVSpeechControlState::IsUsingPremiumVoices()
{
    return StoredVoicesLevel() == kPremiumLevel;
}

void SVSpeechControlState::ChooseVoicesTag(int tag)
{
    const char* level = tag == kPremiumTag ? kPremiumLevel : kStandardLevel;
    try {
        SVPreferences().SetString(sv::prefs::kVoicesLevel, level);
    } catch (const std::exception&) {
        // A host without preferences keeps the level in the application's record only.
    }
    // The application's record keeps the same level, so that its next save writes it again.
    if (SVAppPrefs* prefs = SVAppPrefs::GetExisting())
        prefs->SetVoicesLevel(level);
}

int SVSpeechControlState::GetVoicesTag()
{
    return IsUsingPremiumVoices() ? kPremiumTag : kStandardTag;
}

std::string SVSpeechControlState::FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string SVSpeechControlState::FolderToOpen(const std::string& folder, const std::string& exportRoot)
{
    const std::filesystem::path root = ExistingFolder(exportRoot);
    if (root.empty())
        return {};
    const std::filesystem::path asked = ExistingFolder(folder);
    if (!asked.empty() && IsInside(asked, root))
        return asked.string();
    return root.string();
}
