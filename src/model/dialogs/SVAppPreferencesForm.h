#pragma once

#include "core/text/colors/SVColor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVAutocorrections;

// The application preferences as the Preferences window edits them, without the window: every
// value is read from its owner by Load into working copies (the autocorrect list included), the
// writer's edits are checked, and only Save writes them back, in a fixed order. Dropping the form
// discards every change; the trackpad switch alone is written at once. Main thread only.
//
// The owners: SVAppPrefs (its record and keys), the themes, the software updater (through
// SVAppPrefs), the writer identity, the recent-documents list (through RecentList), the autosave
// manager, the backup keys, the autocorrect database, the format assistant's print keys, the
// spell-check engine and its keys, the premium voices' keys, the "Accessibility" entries, the
// diagnostic log's keys and the crash reporter's consent.
class SVAppPreferencesForm {
public:
    static constexpr char kSystemMode[] = "System";
    static constexpr char kDayMode[] = "Day Mode";
    static constexpr std::int32_t kMinBackups = 1;
    static constexpr std::int32_t kMaxBackups = 10000;
    static constexpr std::array<std::int32_t, 6> kRecentCounts = {1, 5, 10, 15, 30, 60};
    static constexpr char kTrackpadMagnificationDisabledKey[] = "Trackpad Magnification Disabled";
    // The autocorrect table's columns.
    static constexpr int kMisspellingColumn = 0;
    static constexpr int kCorrectionColumn = 1;
    static constexpr char kStandardVoices[] = "standard";
    static constexpr char kPremiumVoices[] = "premium";
    // What the premium voices do with the script, said beside their switch.
    static constexpr char kPremiumVoicesNotice[] =
        "Premium voices send the lines of the script being read to the speech gateway set here.";

    // The owner of the recent-documents list's length.
    class RecentList {
    public:
        virtual ~RecentList() = default;
        virtual std::int32_t GetMaxCount() const = 0;
        // Cuts the list to the count and stores it.
        virtual void SetMaxCount(std::int32_t count) = 0;
    };

    struct General {
        bool speechCommands = true;
        bool mimicWord = true;
        bool capitalize = true;
        std::string mode = kSystemMode; // "System" or a theme's name
        bool trackWritingStats = true;
        bool autoCreateFlowLines = true;
        bool checkForUpdates = false;
        bool optIn = false;
        std::int32_t recentCount = 15;
        std::string writerName;
        SVColor writerColor;
        bool workspace = false;
        std::string defaultTemplate; // a template file's path, or empty
        bool functionKeyShortcuts = false;
        std::int32_t productivityTimeOut = 180; // seconds
    };
    struct Autosave {
        bool available = false; // whether the application has an autosave manager
        bool on = true;
        bool askBefore = false;
        std::int32_t interval = 15;
        bool backupActive = true;
        std::string backupCount = "1000"; // as typed
        std::string backupFolder;         // a folder path ending in "/", set only by ChooseBackupFolder
    };
    struct Autocorrect {
        bool on = true;
        bool scanBeforePrint = true;
        bool askBeforeScan = true;
    };
    struct Spelling {
        bool asYouType = true;
        bool repeats = true;
        bool capitals = true;
        std::string language;
        std::string dictionaryFolder; // empty: the system's dictionaries alone
    };
    struct Speech {
        std::string voiceLevel = kStandardVoices;
        std::string gateway;     // a host name
        std::string service;
        std::string sampleHosts; // host names separated by commas
    };
    struct Accessibility {
        bool isRunning = false;
        bool spellcheck = true;
        bool scriptNotes = true;
        bool otherScriptViews = true;
        bool alts = true;
        bool outlineEditor = true;
        bool launchRecentFiles = true;
    };
    struct Advanced {
        bool logging = false;
        std::int32_t logLevel = 1;
        bool crashReports = false;
        bool offlineMode = false; // no request makes a connection
    };
    struct Values {
        General general;
        Autosave autosave;
        Autocorrect autocorrect;
        Spelling spelling;
        Speech speech;
        Accessibility accessibility;
        Advanced advanced;
    };

    // What an edit of an autocorrect cell did.
    enum class CellEdit { Unchanged, Changed, RefusedEmpty, RefusedListed };
    struct Cell {
        int row = -1;
        int column = kMisspellingColumn;
    };

    explicit SVAppPreferencesForm(RecentList* recent = nullptr);
    ~SVAppPreferencesForm();
    SVAppPreferencesForm(const SVAppPreferencesForm&) = delete;
    SVAppPreferencesForm& operator=(const SVAppPreferencesForm&) = delete;

    // Reads every value from its owner and a fresh working copy of the autocorrect list.
    void Load();
    Values& GetValues() { return mValues; }
    const Values& GetValues() const { return mValues; }

    // "System", then the names of the themes offered, in their order.
    std::vector<std::string> GetModeTitles() const;
    // The writer's name and colour cannot change while a collaboration session runs.
    static bool AreWriterFieldsLocked();
    // The folder the chooser gave becomes the backup folder when it exists and can be written;
    // otherwise false with the reason, the folder kept.
    bool ChooseBackupFolder(const std::string& path, std::string& error);
    // The template file the chooser gave becomes the default template when it is an existing
    // template file (".svxt"); otherwise false with the reason.
    bool ChooseDefaultTemplate(const std::string& path, std::string& error);

    // ---- the autocorrect list (the working copy) ----
    SVAutocorrections& GetAutocorrections() { return *mAutocorrections; }
    int GetAutocorrectionCount() const;
    // The misspelling, or the writer's correction else the built-in one; empty past the end.
    std::string GetCellText(int row, int column) const;
    // The add segment: a blank entry appended unless the last one is unfinished; answers the cell
    // to edit (the new or last row's misspelling, or its correction once the misspelling is
    // filled in).
    Cell PressAdd();
    void RemoveRow(int row);
    // An empty text is refused, as is a misspelling another entry already has; a different
    // misspelling renames the entry in place; a different correction becomes the writer's.
    CellEdit EditCell(int row, int column, const std::string& text);

    // The trackpad's magnification switch, read and written at once.
    static bool GetMagnificationDisabled();
    static void SetMagnificationDisabled(bool disabled);

    // The "don't ask again" answers the program keeps; ResetWarnings forgets them all, at once,
    // and answers how many there were.
    static const std::vector<std::string>& GetWarningKeys();
    static int ResetWarnings();

    // Empty when the values can be saved, else the alert's message (the backup count first).
    std::string Check() const;
    // Check, then every value to its owner in the fixed order; false with the message when the
    // check refused them, nothing written.
    bool Save(std::string& message);

private:
    void LoadGeneral();
    void LoadAutosave();
    void LoadAutocorrect();
    void LoadMore();
    void SaveGeneral();
    void SaveAutosave();
    void SaveAutocorrect();
    void SaveMore();

    RecentList* mRecent;
    Values mValues;
    std::shared_ptr<SVAutocorrections> mAutocorrections;
};
