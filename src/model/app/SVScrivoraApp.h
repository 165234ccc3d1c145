#pragma once

#include "core/files/SVDirectorySpec.h"
#include "core/services/app/SVApp.h"
#include "model/app/SVLaunchSteps.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVFindDialog;
class SVGalleyScrapText;
class SVSpellCheckEngineBase;
class SVTextToSpeechEngine;

// The application core of the program: the product's values, the command-line arguments, the
// launch of the core and the writer's session, each an ordered list of named steps
// (SVLaunchSteps) that the subsystems extend, and the session's end, which runs once however
// often the quit road asks for it. The platform's application object (SCScrivoraApp) is the
// only one that derives from it and publishes it.
//
// A launch is interactive or a command-line conversion (SetConversionLaunch, decided by the
// program's entry): a conversion runs only the steps marked for it, starts no session and writes
// no setting when it stops.
class SVScrivoraApp : public SVApp {
public:
    static constexpr char kSessionStarted[] = "App Session Started";
    static constexpr char kSessionWillEnd[] = "App Session Will End";
    static constexpr char kInstallIDKey[] = "Install ID";
    // The built-in template File → New Plotwall opens, in the templates folder.
    static constexpr char kPlotwallTemplate[] = "Script/Plotwall.svxt";

    // The steps of the core launch (Launch), in this order.
    static constexpr char kStepStart[] = "start";                          // Initialize: FmaP, autosave
    static constexpr char kStepUserData[] = "user data";                  // foreign XML kept by documents
    static constexpr char kStepXMLNodes[] = "xml nodes";                  // the window layout's node steps
    static constexpr char kStepCuewise[] = "cuewise";                      // the completion manager
    static constexpr char kStepLocale[] = "locale";                        // a UTF-8 character type
    static constexpr char kStepUserDictionaries[] = "user dictionaries";  // first run: older ones copied
    static constexpr char kStepScratchGraphics[] = "scratch graphics";    // measuring without a window
    static constexpr char kStepBoardTransfer[] = "board transfer";        // board copy, paste and drops
    static constexpr char kStepSpelling[] = "spelling";                    // the spell-check engine
    static constexpr char kStepAutocorrect[] = "autocorrect";              // autocorrect.db, typing hook
    static constexpr char kStepScriptPaneCommands[] = "script pane commands"; // the script panes' factories
    // The steps of the session start (StartSession), in this order.
    static constexpr char kStepFirstRun[] = "first run";                  // "First Run" cleared
    static constexpr char kStepSessionStarted[] = "session started";      // kSessionStarted posted
    // The steps of the session end (EndSession), in this order, before kSessionWillEnd is posted.
    static constexpr char kStepSpellingOptions[] = "spelling options";    // "SpeL" saved
    static constexpr char kStepEndDisplayModes[] = "display modes";      // every mode restores its objects
    static constexpr char kStepEndWorkspace[] = "workspace";             // the open files kept or cleared
    // The steps after the launch (DidLaunch), in this order.
    static constexpr char kStepReopenWorkspace[] = "workspace";          // the kept files reopened

    // Reports feature use from the notifications of the navigator, the tables and document
    // opening (SVFeatureObserver.h); the application core owns one.
    class SVFeatureObserver;

    ~SVScrivoraApp() override;

    // The published application object as the program's core; null when there is none or it is
    // another kind.
    static SVScrivoraApp* Get();

    // What the "spelling" step installs as the spell-check engine: the engine that the maker
    // set here makes (MakeHunspellSpellCheckEngine for the program's windows, which their
    // application sets), with the "SpeL" record as its options. Without a maker the step installs
    // none, so that a launch that checks no spelling, the conversion, never loads the engine's
    // libraries.
    using SpellCheckEngineMaker = std::unique_ptr<SVSpellCheckEngineBase> (*)();
    static void SetSpellCheckEngineMaker(SpellCheckEngineMaker maker);
    // The engine over Hunspell and MyThes with the installed dictionaries.
    static std::unique_ptr<SVSpellCheckEngineBase> MakeHunspellSpellCheckEngine();

    std::string GetDefaultFontName() const override { return "Courier Scrivora"; }
    std::string GetVersionString() const override { return "13.3.4"; }
    // The build of this version, which the launch window shows after the version.
    static constexpr char kBuildNumber[] = "117";
    std::string GetName() const override { return "Scrivora 13"; }
    bool KeepsUndoTitles() const override { return false; }
    std::uint32_t GetFileCode() const override { return 0xA5A5A5A5; }
    std::uint32_t GetOlderFileCode() const override { return 0xA5999999; }

    // ---- the launch ----

    void SetConversionLaunch(bool conversion) { mConversion = conversion; }
    bool IsConversionLaunch() const { return mConversion; }
    SVLaunchSteps::Mode GetLaunchMode() const;

    // Every program argument, the program path first.
    void SetCommandLineArguments(const std::vector<std::string>& arguments);
    const std::vector<std::string>& GetCommandLineArguments() const { return mArguments; }

    // Set from construction until the first-launch tasks (or the conversion) clear it; the
    // autosave manager does nothing meanwhile.
    bool IsLaunching() const override { return mLaunching; }
    void ClearLaunching() { mLaunching = false; }

    // Runs the core launch steps of the launch mode.
    void Launch(const std::vector<std::string>& arguments) override;
    SVLaunchSteps& GetCoreLaunchSteps() { return mCoreLaunch; }

    // The writer's session: StartSession runs the session steps (never in a conversion);
    // EndSession runs the end steps and posts kSessionWillEnd once per session, however often
    // the quit road calls it; ResumeSession starts the session again after a quit the writer
    // cancelled once it had ended.
    virtual void StartSession();
    void EndSession();
    void ResumeSession();
    bool IsSessionRunning() const { return mSessionRunning; }
    SVLaunchSteps& GetSessionStartSteps() { return mSessionStart; }
    SVLaunchSteps& GetSessionEndSteps() { return mSessionEnd; }

    // The after-launch choice (the workspace or the on-launch dialog), as its subsystems add it.
    void DidLaunch() override;
    SVLaunchSteps& GetAfterLaunchSteps() { return mAfterLaunch; }

    // ---- the find window ----

    // The application's find window, which the platform layer gives at launch; null before.
    SVFindDialog* GetFindDialog() const;
    void SetFindDialog(std::unique_ptr<SVFindDialog> dialog);

    // ---- the clipboard ----

    // The RTF of a clipboard scrap, its paragraphs named after the elements of the front script
    // document (none when the front document is no script), through the clipboard's rich-text
    // conversion; empty when there is none or it fails.
    std::string ConvertScrapToRTF(const SVGalleyScrapText& scrap);

    // ---- new documents ----

    // File → New Plotwall: opens the built-in Plotwall template (kPlotwallTemplate of the
    // resources' templates folder) as a new script, whose window shows the Plotwall, through
    // OpenDocumentFile, and counts one "New Document Created" of the Plotwall. A template that
    // cannot be read is reported by the open (an alert), opens nothing and counts nothing; the
    // answer is whether a document opened.
    bool OpenPlotwallTemplate();

    // ---- quitting and commands ----

    // The question a running collaboration session asks before the program quits; true
    // without one.
    bool CanQuit() override;
    void SetQuitQuestion(std::function<bool()> question) { mQuitQuestion = std::move(question); }
    // The application's command veto: the one installed, which from construction is the
    // session veto (SessionVeto); no command is blocked without one.
    bool IsCommandBlocked(int commandID) override;
    void SetCommandVeto(std::function<bool(int)> veto) { mCommandVeto = std::move(veto); }
    // The session veto: VetoCommandInSession when the active document is the document of the
    // running collaboration session (as the collaboration factory answers), else false.
    bool SessionVeto(int commandID);
    // Whether the command must stay unavailable in a collaboration session: false unless the
    // active document is the session's; then vetoed for every writer, or for a writer who does
    // not host the session, or (find and replace) while the front window shows no text. The
    // navigator's panes and the tags ask it directly with 1440 before they edit.
    bool VetoCommandInSession(int commandID);

    // ---- identity and folders ----

    // The preference "Install ID"; made from a new random identifier and stored when absent.
    std::string GetInstallID();
    // "Scrivora/Scrivora <n>" in the user's application-support folder; empty on any failure.
    SVDirectorySpec GetVersionDataFolder(int majorVersion) const;
    // The version-8 data folder when it exists, else the version-7 one, else empty.
    SVDirectorySpec FindPreviousVersionFolder() const;
    // Copies each "User Dictionary.svdct" of the sub-folders of an older version's data folder
    // into the folder of the same name in the current data folder (made when missing). A
    // dictionary that exists there already is kept, so that a second first run (settings reset)
    // never puts an old dictionary over the writer's current one. Failures end it silently.
    void MigrateUserDictionaries() const;

    // What makes the speech engine at start-up (the platform's voices); none: no speech. A
    // maker that throws leaves the program without speech.
    void SetSpeechEngineMaker(std::function<std::unique_ptr<SVTextToSpeechEngine>()> maker) {
        mSpeechEngineMaker = std::move(maker);
    }

    // Whether the shut-down releases the platform's process-wide services (on by default; off
    // for a host, such as a test, that keeps them for others).
    void SetReleasesPlatformServices(bool releases) { mReleasesPlatformServices = releases; }

protected:
    SVScrivoraApp();

    void ReleasePlatformServices() override;

    // The base start-up, then the speech engine (not in a conversion).
    void Startup() override;
    // The speech engine goes, then the base shut-down; a conversion saves no setting.
    void Shutdown() override;

private:
    void AddCoreSteps();

    std::vector<std::string> mArguments;
    SVLaunchSteps mCoreLaunch;
    SVLaunchSteps mSessionStart;
    SVLaunchSteps mSessionEnd;
    SVLaunchSteps mAfterLaunch;
    std::function<bool()> mQuitQuestion;
    std::function<bool(int)> mCommandVeto;
    std::function<std::unique_ptr<SVTextToSpeechEngine>()> mSpeechEngineMaker;
    std::unique_ptr<SVFeatureObserver> mFeatureObserver;
    bool mConversion = false;
    bool mLaunching = true;
    bool mSessionRunning = false;
    bool mReleasesPlatformServices = true;
};
