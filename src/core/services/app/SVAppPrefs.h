#pragma once

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVAbstractSingleton.h"
#include "core/streams/objects/SVStreamObject.h"

#include <array>
#include <cstdint>
#include <string>

// The application-wide settings that no feature owns. Some are one stream object stored in the
// preferences under the record key "AppP" (through the preference data store); the others are
// individual preference keys, some kept in fields (read with the record, written with it)
// and some read and written at each call. Main thread only.
//
// The instance reads "AppP" when it is made. It is written back only by Save, which the
// application's shut-down step calls while the preferences still exist: destroying the instance
// writes nothing.
class SVAppPrefs : public SVStreamObject, public SVAbstractSingleton<SVAppPrefs> {
public:
    // Keys used only here.
    static constexpr char kWorkspaceKey[] = "Workspace";
    static constexpr char kOptInKey[] = "OptIn";
    static constexpr char kAutoUpdateCheckKey[] = "Automatically check for updates";
    static constexpr char kFirstRunKey[] = "First Run"; // in the online preferences
    static constexpr char kCapitalizeKey[] = "Capitalize Sentence Starts";
    static constexpr char kDefaultTemplateName[] = "Screenplay.svxt";

    // The defaults; the first "Screenplay.svxt" in the application's templates folder (sub-folders
    // included) as the default template; then the record "AppP" when the data store holds one.
    // A damaged record is reported to the error log, once, and replaced by the defaults, which are
    // written back at once where the settings can be written; a failed write stops nothing.
    SVAppPrefs();
    ~SVAppPrefs() override;
    SVAppPrefs(const SVAppPrefs&) = delete;
    SVAppPrefs& operator=(const SVAppPrefs&) = delete;

    // The stream part in its fixed order, then the fields kept in their own keys.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Writes the record under "AppP" and its fields' keys, durably; false when no preference data
    // store is installed. Failures of the store are thrown.
    bool Save() const;

    // Fields of the record.
    bool GetFunctionKeyShortcuts() const { return mRecord.functionKeyShortcuts; }
    void SetFunctionKeyShortcuts(bool on) { mRecord.functionKeyShortcuts = on; }
    // The Arcway panel above the script; under accessibility mode also its entry "Outline Editor".
    bool GetShowArcway() const;
    void SetShowArcway(bool show);
    // Reads "First Run" from the online preferences into the field; the field when none is known.
    bool IsFirstRun();
    void SetFirstRun(bool firstRun);

    // Fields kept in their own keys.
    const SVFileSpec& GetDefaultTemplate() const { return mKeyed.defaultTemplate; }
    void SetDefaultTemplate(const SVFileSpec& file) { mKeyed.defaultTemplate = file; }
    // Alternates shown; under accessibility mode also its entry "Alts".
    bool GetShowAlts() const;
    void SetShowAlts(bool show) { mKeyed.altsShown = show; }
    // Hides or shows the alternates and answers whether they are shown now; see the definition.
    bool ToggleShowAlts();
    bool GetTrackWritingStats() const { return mKeyed.trackWritingStats; }
    // A change posts "Track Productivity Stats Toggle".
    void SetTrackWritingStats(bool track);
    bool GetAutoCreateFlowLines() const { return mKeyed.autoCreateFlowLines; }
    void SetAutoCreateFlowLines(bool on) { mKeyed.autoCreateFlowLines = on; }
    std::int32_t GetProductivityTimeOutInterval() const { return mKeyed.productivityTimeOut; }
    void SetProductivityTimeOutInterval(std::int32_t seconds) { mKeyed.productivityTimeOut = seconds; }
    bool GetFirstRunWritingStats() const { return mKeyed.firstRunWritingStats; }
    void SetFirstRunWritingStats(bool due) { mKeyed.firstRunWritingStats = due; }
    bool GetAutocorrect() const { return mKeyed.autocorrect; }
    void SetAutocorrect(bool on) { mKeyed.autocorrect = on; }
    const std::string& GetVoicesLevel() const { return mKeyed.voicesLevel; }
    void SetVoicesLevel(const std::string& level) { mKeyed.voicesLevel = level; }

    // Run-time flags, neither streamed nor stored.
    bool IsAssistantEnabled() const { return mAssistantEnabled; }
    void SetAssistantEnabled(bool on) { mAssistantEnabled = on; }
    bool GetAllowAssistantFeedback() const { return mAllowAssistantFeedback; }
    void SetAllowAssistantFeedback(bool allow) { mAllowAssistantFeedback = allow; }
    // Whether the assistant's hint is shown in an empty paragraph holding the caret.
    bool IsAssistantHintShown() const { return mAssistantHintShown; }
    void SetAssistantHintShown(bool shown) { mAssistantHintShown = shown; }
    bool IsOnboarding() const { return mOnboarding; }
    void SetOnboarding(bool on) { mOnboarding = on; }
    // Whether text inserted at the start of a sentence gets a capital first letter: on unless the
    // writer turned it off (the key read when the instance is made). Set changes it for the run
    // only (a field may hold it off while it types); Store also keeps it in the key.
    bool GetCapitalizeSentenceStarts() const { return mCapitalizeSentenceStarts; }
    void SetCapitalizeSentenceStarts(bool on) { mCapitalizeSentenceStarts = on; }
    void StoreCapitalizeSentenceStarts(bool on);

    // Preferences read and written at each call.
    bool GetNavigationKeysMimicWord() const;
    void SetNavigationKeysMimicWord(bool on);
    bool GetUseSpeechCommands() const;
    void SetUseSpeechCommands(bool on);
    bool GetUseSystemMode() const; // follow the system appearance
    void SetUseSystemMode(bool on);
    bool GetOptIn() const; // usage analytics
    void SetOptIn(bool on);
    // Whether the open documents are reopened at the next launch; see the definition for
    // accessibility mode.
    bool GetWorkspace() const;
    void SetWorkspace(bool reopen);
    bool GetAutoUpdateCheck() const;
    void SetAutoUpdateCheck(bool on);

    // Themes.
    bool IsNonDayTheme() const;
    // "Night Mode" or "Day Mode" current; posts "Theme changed".
    void SetNightMode(bool on);
    // Stores "Use System Mode" (true exactly for "System") and makes the named theme current.
    void SetTheme(const std::string& name);

private:
    struct Record {
        std::int32_t reserved1 = 15;
        bool reserved2 = true;
        bool functionKeyShortcuts = false;
        bool reserved4 = true;
        std::int32_t reserved6 = 1000;
        bool reserved8 = true;
        bool reserved9 = true;
        bool reserved10 = false;
        bool reserved13 = true;
        bool reserved14 = false;
        bool reserved15 = true;
        bool firstRun = true;
        bool reserved17 = true;
        std::int32_t reserved18 = 0;
        std::int32_t reserved19 = 0;
        bool showArcway = true;
        std::array<unsigned char, 4> reserved21{};
        std::array<unsigned char, 8> reserved22{};
    };

    struct Keyed {
        SVFileSpec defaultTemplate;
        bool altsShown = false;
        bool trackWritingStats = true;
        bool autoCreateFlowLines = true;
        std::int32_t productivityTimeOut = 180;
        bool firstRunWritingStats = true;
        bool autocorrect = true;
        std::string voicesLevel = "standard";
    };

    void ReadRecord(SVIStream& stream);
    void WriteRecord(SVOStream& stream) const;
    void ReadKeys();
    void WriteKeys() const;
    void LoadRecord();

    Record mRecord;
    Keyed mKeyed;
    bool mAssistantEnabled = false;
    bool mAllowAssistantFeedback = false;
    bool mAssistantHintShown = false;
    bool mOnboarding = false;
    bool mCapitalizeSentenceStarts = true;
};
