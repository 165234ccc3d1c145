#pragma once

#include <cstdint>
#include <functional>
#include <string>

class SVAppPrefs;

// The platform-neutral base of the onboarding flow that asks a new writer about their
// experience, what they write, their colour theme and their goals. It stores the answers as
// online preferences (kept with the account store and on this machine), announces every stored
// answer to usage analytics ("Onboarding Preference Changed"), gives the answers' labels and
// the goal texts, applies the chosen theme and opens the introductory pages.
//
// The flow's operations under their names here, with the older names of the same slots:
// Run (Show), NextStep (Next), PreviousStep (Back), Finish (Skip), ShowCurrentStep (ShowStep),
// UseSystemAppearance. SetWritingFormat/GetWritingFormat were SetFormat/GetFormat,
// GetExperienceLabel/GetFormatLabel were ExperienceName/FormatName, and
// GetGoalsHeadline/GetGoalsSuggestion were GetGoalsTitle/GetGoalsPrompt.
//
// The platform persona shows the steps and records the writer's choices in the fields below;
// Finish stores them by the rules of the flow's end. Main thread only.
class SVPersona {
public:
    static constexpr char kWritingExperienceKey[] = "onboard.experience.writing";
    static constexpr char kProductExperienceKey[] = "onboard.experience.sv";
    static constexpr char kWritingFormatKey[] = "onboard.format";
    // The page names under the media folder, and the setting that holds the folder's address.
    static constexpr char kWhatsNewPage[] = "whats_new.html";
    static constexpr char kQuickStartPage[] = "quick_start.html";
    static constexpr char kMediaFolderKey[] = "Onboarding Media Folder";
    // The category of the theme events.
    static constexpr char kOnboardCategory[] = "Onboard";

    // Makes the application follow the system's light or dark appearance; the platform installs it.
    using SystemAppearanceHook = std::function<void()>;

    // Takes the application preference record (which may be missing: then the theme is applied
    // without touching "Use System Mode").
    SVPersona();
    virtual ~SVPersona();
    SVPersona(const SVPersona&) = delete;
    SVPersona& operator=(const SVPersona&) = delete;

    // Shows the onboarding steps.
    virtual void Run() = 0;
    virtual void NextStep() {}
    virtual void PreviousStep() {}
    // Ends the flow without its last page: when any of the three answers is 0 all three are
    // stored as 0, else as given (writing experience, experience with the program, format); the
    // step becomes -1 and is shown (which closes the window); then the theme of the choice is
    // applied (skipped when the theme page was never confirmed; "System" when nothing was
    // chosen) and the launch dialog is shown.
    virtual void Finish();
    virtual void ShowCurrentStep() {}
    // Sets "Use System Mode" and runs the platform's hook.
    virtual void UseSystemAppearance();

    // The stored answers.
    void SetWritingExperience(std::int32_t code);
    void SetProductExperience(std::int32_t code);
    void SetWritingFormat(std::int32_t code);
    // The account store's value, 0 when it has none; the copy of this machine is not consulted.
    std::int32_t GetWritingExperience() const;
    std::int32_t GetProductExperience() const;
    // The account store's value; when that is missing or 0, the copy of this machine (0 without).
    std::int32_t GetWritingFormat() const;

    // 0 "Skipped", 1 "Beginner", 2 "Experienced", any other "Unknown".
    static std::string GetExperienceLabel(std::int32_t code);
    // 0 "None", 1 "Screenplay", 2 "Series", 3 "Stage", 4 "Manuscript", 5 "Graphic Novel",
    // 6 "Podcast", any other "Unknown".
    static std::string GetFormatLabel(std::int32_t code);
    // Theme choices of the theme page: 0 "System", 1 "Day Mode", 2 "Night Mode", 3 "Midnight
    // Mode"; another choice gives the empty name, which applies nothing.
    static std::string GetThemeName(std::int32_t choice);

    // The productivity step's texts by the writing experience (above 1: experienced).
    static std::string GetGoalsHeadline(std::int32_t writingExperience);
    static std::string GetGoalsSuggestion(std::int32_t writingExperience);

    // Reports the choice ("ChooseSkipTheme" when skipped, else by name), then follows the system
    // for "System" or makes the named theme current and posts "Theme changed". Nothing for an
    // empty name.
    void ApplyTheme(const std::string& themeName, bool skipped);

    // Play the page of the media folder in the video player; nothing without a player or
    // without an https address for the folder.
    void ShowWhatsNewPage() const;
    void ShowQuickStartPage() const;

    // Announces a stored answer: "Onboarding Preference Changed" with the key and the label.
    static void PostPreferenceChanged(const std::string& key, const std::string& label);

    static void SetSystemAppearanceHook(SystemAppearanceHook hook);

    // The writer's choices while the flow runs.
    std::int32_t mWritingExperience = 0;
    std::int32_t mProductExperience = 0;
    std::int32_t mWritingFormat = 0;
    std::int32_t mTheme = 0;
    bool mThemeChosen = false;
    std::int32_t mStep = 0;

protected:
    // Shows the launch dialog; false while the program has none to show.
    virtual bool ShowLaunchDialog();
    void PlayMediaPage(const std::string& page) const;

    SVAppPrefs* mAppPrefs;
};
