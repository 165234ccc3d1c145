#include "model/app/SVScrivoraApp.h"

#include "model/app/SVFeatureObserver.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFileSpec.h"
#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "model/app/SVSessionCommandVeto.h"
#include "model/app/SVSpellingPreferenceStore.h"
#include "model/app/SVWorkspaceFiles.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/find/SVFindDialogHolder.h"
#include "model/find/SVFindReplaceCommand.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "model/panes/SVScenePanesInstall.h"
#include "model/spelling/autocorrect/SVAutocorrectMgr.h"
#include "model/spelling/commands/SVSpellingCommand.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"
#include "model/windows/SVXMLSplitStateNode.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"

#include <clocale>
#include <cstring>
#include <exception>
#include <filesystem>
#include <langinfo.h>
#include <system_error>

namespace {

constexpr char kUserDictionaryName[] = "User Dictionary.svdct";

// The character type of the C library is UTF-8: the environment's when it is one, else C.UTF-8.
// Nothing stored depends on it; it only decides how the C library reads multi-byte text.
void UseUTF8CharacterType() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = ::nl_langinfo(CODESET);
    if (!codeset || (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The maker of the launch's spell-check engine (SetSpellCheckEngineMaker); none until one is set.
SVScrivoraApp::SpellCheckEngineMaker gSpellCheckEngineMaker = nullptr;

} // namespace

void SVScrivoraApp::SetSpellCheckEngineMaker(SpellCheckEngineMaker maker) { gSpellCheckEngineMaker = maker; }

std::unique_ptr<SVSpellCheckEngineBase> SVScrivoraApp::MakeHunspellSpellCheckEngine() {
    return std::make_unique<SVHunspellSpellCheckEngine>();
}

SVScrivoraApp::SVScrivoraApp()
    : mCommandVeto([this](int commandID) { return SessionVeto(commandID); }),
      mFeatureObserver(std::make_unique<SVFeatureObserver>()) {
    AddCoreSteps();
}

SVScrivoraApp::~SVScrivoraApp() = default;

SVScrivoraApp* SVScrivoraApp::Get() { return dynamic_cast<SVScrivoraApp*>(SVApp::GetInstance()); }

SVLaunchSteps::Mode SVScrivoraApp::GetLaunchMode() const {
    return mConversion ? SVLaunchSteps::Mode::kConversion : SVLaunchSteps::Mode::kInteractive;
}

void SVScrivoraApp::SetCommandLineArguments(const std::vector<std::string>& arguments) {
    if (&arguments != &mArguments)
        mArguments = arguments;
}

void SVScrivoraApp::AddCoreSteps() {
    mCoreLaunch.Append({kStepStart, true, [this] { Initialize(); }});
    // Before any document exists: each one keeps what its file carried that the program does not
    // read itself, so that a save writes it back.
    mCoreLaunch.Append({kStepUserData, true, [] { SVXMLUserDataCollection::Install(); }});
    // A script reopens with the layout of its window.
    mCoreLaunch.Append({kStepXMLNodes, true, [] {
                            SVXMLSplitStateNode::Install();
                            sv::InstallScenePanes();
                        }});
    mCoreLaunch.Append({kStepCuewise, true, [] {
                            SVCuewiseMgrImp::Install();
                            if (SVCuewiseMgr* cuewise = SVCuewiseMgr::GetInstance().get())
                                cuewise->Initialize();
                        }});
    mCoreLaunch.Append({kStepLocale, true, [] { UseUTF8CharacterType(); }});
    mCoreLaunch.Append({kStepUserDictionaries, false, [this] {
                            if (SVAppPrefs* prefs = SVAppPrefs::GetInstance().get(); prefs && prefs->IsFirstRun())
                                MigrateUserDictionaries();
                        }});
    // Measuring outside any window (page layout, the adornments) uses it from the first text on.
    mCoreLaunch.Append({kStepScratchGraphics, true, [] { SVGraphics::GetScratchGraphics(); }});
    // The boards copy, paste and take drops through it; a conversion has no clipboard.
    mCoreLaunch.Append({kStepBoardTransfer, false, [] { sv::boards::InstallBoardTransfer(); }});
    // After the learned words were migrated: the engine reads them when it starts.
    mCoreLaunch.Append({kStepSpelling, false, [] {
                            if (!gSpellCheckEngineMaker)
                                return;
                            std::unique_ptr<SVSpellCheckEngineBase> engine = gSpellCheckEngineMaker();
                            engine->SetOptionsStore(std::make_unique<SVSpellingPreferenceStore>());
                            SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::move(engine));
                            // Started once: by the accessor's first use, or by the engine's own
                            // first question when something asked the accessor before.
                            GetSpellCheckEngine()->IsSpellCheckEngineAvailable();
                        }});
    // The program's own databases are opened before it; a database that cannot be opened leaves
    // typing without corrections.
    mCoreLaunch.Append({kStepAutocorrect, false, [] {
                            SVAutocorrectDatabaseMgr::GetInstance().Initialize();
                            SVAutocorrectMgr::InstallInScriptText();
                        }});

    mCoreLaunch.Append({kStepScriptPaneCommands, false, [] {
        SVScriptPaneCommandFactory::InstallInScriptPanes();
        SVFindReplaceCommand::AddToTextPanes();
        SVSpellingCommand::AddToTextPanes();
    }});

    mSessionStart.Append({kStepFirstRun, false, [] {
                              if (SVAppPrefs* prefs = SVAppPrefs::GetInstance().get())
                                  prefs->SetFirstRun(false);
                          }});
    mSessionStart.Append({kStepSessionStarted, false,
                          [] { SVNotificationCenter::GetInstance().PostNotification(kSessionStarted); }});

    mSessionEnd.Append({kStepSpellingOptions, false, [] {
                            if (auto* engine = dynamic_cast<SVSpellCheckEngineBase*>(
                                    SVAbstractSingleton<SVSpellCheckEngineImp>::GetExisting()))
                                engine->SaveOptions();
                        }});
    // A mode left on at the end of the session puts back what it changed (the ruler, the
    // navigator) while the windows and the settings are still there; the manager's own teardown
    // at exit restores nothing.
    mSessionEnd.Append({kStepEndDisplayModes, false, [] {
                            if (SVDisplayModeMgr* modes = SVDisplayModeMgr::GetExisting())
                                modes->EndAllDisplayModes();
                        }});
    // The list is written whole at every session end, so that no entry of an earlier session
    // outlives it.
    mSessionEnd.Append({kStepEndWorkspace, false, [] {
                            const SVAppPrefs* prefs = SVAppPrefs::GetInstance().get();
                            if (prefs && prefs->GetWorkspace())
                                sv::workspace::SaveWorkspace();
                            else
                                sv::workspace::ClearWorkspaceFiles();
                        }});
    // With nothing reopened the platform goes on with its usual start.
    mAfterLaunch.Append({kStepReopenWorkspace, false, [this] {
                             const SVAppPrefs* prefs = SVAppPrefs::GetInstance().get();
                             if (prefs && prefs->GetWorkspace())
                                 sv::workspace::ReopenWorkspace(*this);
                         }});
}

void SVScrivoraApp::Launch(const std::vector<std::string>&) { mCoreLaunch.Run(GetLaunchMode()); }

void SVScrivoraApp::StartSession() {
    if (mConversion || mSessionRunning)
        return;
    mSessionRunning = true;
    mSessionStart.Run(GetLaunchMode());
}

void SVScrivoraApp::EndSession() {
    // The quit road asks twice (the quit command, then closing every document): the session
    // ends once.
    if (!mSessionRunning)
        return;
    mSessionRunning = false;
    mSessionEnd.RunEach(GetLaunchMode());
    SVNotificationCenter::GetInstance().PostNotification(kSessionWillEnd);
}

void SVScrivoraApp::ResumeSession() {
    if (mConversion || mSessionRunning)
        return;
    mSessionRunning = true;
    SVNotificationCenter::GetInstance().PostNotification(kSessionStarted);
}

void SVScrivoraApp::DidLaunch() { mAfterLaunch.Run(GetLaunchMode()); }

bool SVScrivoraApp::CanQuit() { return !mQuitQuestion || mQuitQuestion(); }

bool SVScrivoraApp::IsCommandBlocked(int commandID) { return mCommandVeto && mCommandVeto(commandID); }

namespace {

// Whether the active document is the document of the running collaboration session.
bool IsSessionDocument(SVApp& app) {
    const SVDocument* document = app.GetActiveDocument();
    if (!document)
        return false;
    const auto& collab = SVCollabFactory::GetInstance();
    return collab && collab->IsSessionDocument(document);
}

} // namespace

bool SVScrivoraApp::SessionVeto(int commandID) {
    return IsSessionDocument(*this) && VetoCommandInSession(commandID);
}

bool SVScrivoraApp::VetoCommandInSession(int commandID) {
    if (!IsSessionDocument(*this))
        return false;
    if (sv::session_veto::IsVetoedForEveryWriter(commandID))
        return true;
    const auto& collab = SVCollabFactory::GetInstance();
    if (!(collab && collab->IsHostingSession()) && sv::session_veto::IsVetoedForGuests(commandID))
        return true;
    const auto& display = SVDisplayMgr::GetInstance();
    if (display && display->HasFrontTextDisplay())
        return false;
    return sv::session_veto::NeedsFrontTextDisplay(commandID);
}

bool SVScrivoraApp::OpenPlotwallTemplate() {
    const SVDirectorySpec templates = SVDirectoryFactory::Instance().GetTemplatesFolderSpec();
    // Without a templates folder the relative name still reaches the open, which tells the
    // writer that the file is not there.
    const std::string path = templates.IsEmpty() ? std::string(kPlotwallTemplate) : templates.GetPath() + kPlotwallTemplate;
    if (!OpenDocumentFile(SVFileSpec(path)))
        return false;
    CountFeatureUse("New Document Created", {{"category", "Plotwall"}, {"trigger.source", "Welcome Window"}});
    return true;
}

std::string SVScrivoraApp::GetInstallID() {
    SVPreferences preferences;
    std::string id;
    if (preferences.HasKey(kInstallIDKey))
        preferences.GetString(kInstallIDKey, id);
    if (!id.empty())
        return id;
    id = SVUUID::Generate().ToString();
    preferences.SetString(kInstallIDKey, id);
    return id;
}

SVDirectorySpec SVScrivoraApp::GetVersionDataFolder(int majorVersion) const {
    try {
        const SVDirectory support = SVDirectoryFactory::Instance().GetUserSupportDirectory();
        return support.GetSubdirectory("Scrivora").GetSubdirectory("Scrivora " + std::to_string(majorVersion)).GetDirectorySpec();
    } catch (...) {
        return SVDirectorySpec();
    }
}

SVDirectorySpec SVScrivoraApp::FindPreviousVersionFolder() const {
    for (const int version : {8, 7}) {
        const SVDirectorySpec folder = GetVersionDataFolder(version);
        if (!folder.IsEmpty() && folder.Exists())
            return folder;
    }
    return SVDirectorySpec();
}

void SVScrivoraApp::MigrateUserDictionaries() const {
    namespace fs = std::filesystem;
    try {
        const SVDirectorySpec older = FindPreviousVersionFolder();
        if (older.IsEmpty())
            return;
        const fs::path current = SVDirectory::GetDataDirectory().GetPath();
        for (const fs::directory_entry& entry : fs::directory_iterator(older.GetPath())) {
            const fs::path dictionary = entry.path() / kUserDictionaryName;
            if (!entry.is_directory() || !fs::is_regular_file(dictionary))
                continue;
            const fs::path folder = current / entry.path().filename();
            fs::create_directories(folder);
            std::error_code kept;
            fs::copy_file(dictionary, folder / kUserDictionaryName, fs::copy_options::skip_existing, kept);
        }
    } catch (...) {
        // The migration is a convenience: what was copied stays, the rest is left.
    }
}

void SVScrivoraApp::Startup() {
    SVApp::Startup();
    if (mConversion || !mSpeechEngineMaker)
        return;
    try {
        SVTextToSpeechEngine::SetInstance(mSpeechEngineMaker());
    } catch (const std::exception&) {
        // No voices: the program runs without speech.
    }
}

void SVScrivoraApp::ReleasePlatformServices() {
    if (mReleasesPlatformServices)
        SVApp::ReleasePlatformServices();
}

void SVScrivoraApp::Shutdown() {
    SVTextToSpeechEngine::SetInstance(nullptr);
    if (!mConversion) {
        SVApp::Shutdown();
        return;
    }
    // A conversion changed no setting of the writer's and stores none.
    SetAutoSaveMgr(nullptr);
    ReleasePlatformServices();
}

std::string SVScrivoraApp::ConvertScrapToRTF(const SVGalleyScrapText& scrap) {
    const SVClipboardConversions::ScrapToRichText& convert = SVClipboardConversions::Get().scrapToRichText;
    SVGalleyText* copied = scrap.GetText();
    if (!convert || !copied)
        return {};
    // The element names are the front document's when it is a text document, else none.
    SVDocument* front = GetActiveDocument();
    auto* source = front ? dynamic_cast<SVGalleyText*>(front->GetTextInterface()) : nullptr;
    try {
        const std::unique_ptr<SVMemObject> rtf = convert(scrap, source ? *source : *copied);
        return rtf ? std::string(reinterpret_cast<const char*>(rtf->GetData()), static_cast<std::size_t>(rtf->GetSize()))
                   : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

SVFindDialog* SVScrivoraApp::GetFindDialog() const
{
    return SVFindDialogHolder::GetFindDialog();
}

void SVScrivoraApp::SetFindDialog(std::unique_ptr<SVFindDialog> dialog)
{
    const SVFindDialogHolder::Holder& holder = SVFindDialogHolder::GetInstance();
    if (holder)
        holder->Set(std::move(dialog));
}
