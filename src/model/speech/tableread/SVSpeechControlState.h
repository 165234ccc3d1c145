#pragma once

#include <functional>
#include <optional>
#include <string>

class SVTextToSpeechPlayer;

// What the speech control panel decides without a window: what its reading controls show for
// the player's state, what the play button does, the voice level behind the voices pop-up, and
// which folder the export's folder button may open. Main thread only.
class SVSpeechControlState {
public:
    static constexpr char kPlayIcon[] = "media-playback-start";
    static constexpr char kPauseIcon[] = "media-playback-pause";
    static constexpr char kStartToolTip[] = "Start reading script";
    static constexpr char kPauseToolTip[] = "Pause reading script";
    static constexpr char kVoicesToolTip[] =
        "Choose Standard or Premium Voices to read your script. Standard Voices are free.";
    static constexpr char kStatusPrefix[] = "Status: ";
    // The string-table keys of the player's states: stopped, playing, paused.
    static constexpr const char* kStatusKeys[] = {"kStoppedString", "kPlayingString", "kPausedString"};
    static constexpr char kPremiumLevel[] = "premium";
    static constexpr char kStandardLevel[] = "standard";
    // The tags of the voices pop-up's items.
    static constexpr int kStandardTag = 0;
    static constexpr int kPremiumTag = 1;

    // How far a refresh reaches: nothing changes (no application), the reading controls are
    // disabled (no script in front, or no player), or every reading control follows the player.
    enum class Reach { kNothing, kReadingDisabled, kFollowsPlayer };

    struct Buttons {
        Reach reach = Reach::kNothing;
        // Skip forward and back.
        bool skipEnabled = false;
        bool playEnabled = false;
        bool readAlongEnabled = false;
        bool readAlongOn = false;
        // Set while the player follows: the play button's icon and tool tip.
        const char* playIcon = nullptr;
        const char* playToolTip = nullptr;
        // The status label's new text; none leaves the label as it is.
        std::optional<std::string> status;
        bool operator==(const Buttons&) const = default;
    };

    // The text of a string-table key; empty when no table has one.
    using StringLookup = std::function<std::string(const std::string& key)>;

    // The controls for the front window: hasApplication when there is an application core
    // object, scriptInFront when the front document window's text display is a script display,
    // the player when the panel has one (none when the program has no speech engine).
    static Buttons UpdateButtons(bool hasApplication, bool scriptInFront, const SVTextToSpeechPlayer* player,
                                 const StringLookup& strings);

    // The play button's step: pause while playing, resume a paused read where it stopped,
    // else start again at the selection.
    enum class PlayStep { kPause, kResume, kStartAtSelection };
    static PlayStep ChoosePlayStep(const SVTextToSpeechPlayer& player);
    // Runs the play button's step on the player (the start reads the front script's selection)
    // and answers it.
    static PlayStep Play(SVTextToSpeechPlayer& player);

    // The application's voice level ("tableRead.voices.level") is "premium" exactly.
    static bool IsUsingPremiumVoices();
    // Stores "premium" for the premium item's tag, "standard" for any other.
    static void ChooseVoicesTag(int tag);
    // The tag of the item that shows the stored level.
    static int GetVoicesTag();

    // The folder part of a path (without the last component); empty for a bare name.
    static std::string FolderOf(const std::string& path);
    // The local folder the export's folder button opens: the folder when it is an existing
    // folder inside the table-read export folder (links resolved), else the export folder itself;
    // empty when neither exists. Never anything but a folder path, whatever the folder's text.
    static std::string FolderToOpen(const std::string& folder, const std::string& exportRoot);
};
