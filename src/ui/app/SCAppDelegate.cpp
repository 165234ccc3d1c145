/*
 * Carries the platform's launch, open-file, reopen and quit events to the application object, and
 * holds the active document's proxy for the interface. A single flag divides its life: until
 * ApplicationDidFinishLaunching sets it, OpenFile only queues paths, and afterwards it opens them
 * at once. The constructor registers the fonts, then makes the observer, then hands the
 * application a pointer to its own holder, which the destructor takes back.
 */
#include "ui/app/SCAppDelegate.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpecImp.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/documents/SVDocument.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentProxyObject.h"
#include "platform/fonts/SCFontConfiguration.h"
#include "ui/app/SCNSAppObserver.h"
#include "ui/app/SCScrivoraApp.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <sys/stat.h>

namespace {

// The separator is added only where it is missing: "/opt/res" and "/opt/res/" both give
// "/opt/res/fonts/".
std::string FontsFolder() {
    const auto& factory = SVDirectoryFactory::GetInstance();
    const auto folder = factory ? factory->GetApplicationResourcesFolder() : nullptr;
    if (!folder)
        return {};
    std::string path = folder->GetPath();
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + "fonts/";
}

} // namespace

std::vector<std::string> SCAppDelegate::GetFontFileNames() {
    const std::string font = "Courier Scrivora";
    return {font + " Regular.ttf",
            font + " Bold.ttf",
            font + " Italic.ttf",
            font + " Bold Italic.ttf",
            "BIZUDPMincho-Regular.ttf",
            "BIZUDPMincho-Bold.ttf",
            "Sans Mono CJK Scrivora.otf",
            "Sans Mono CJK Scrivora Bold.otf",
            "Sans Devanagari Scrivora.otf",
            "Sans Devanagari Scrivora Bold.otf",
            std::string("SVGlyphs") + ".otf"};
}

SCAppDelegate::SCAppDelegate(SCScrivoraApp& app) : mApp(app) {
    RegisterFonts();
    mObserver = std::make_unique<SCNSAppObserver>(*this);
    mApp.SetActiveDocumentHolder(&mActiveDocument);
}

SCAppDelegate::~SCAppDelegate() {
    // The observer goes first, so that it cannot call into a delegate that is being taken apart.
    // The holder is cleared only while it is still this one, which leaves a holder set by someone
    // else in place.
    mObserver.reset();
    if (mApp.GetActiveDocumentHolder() == &mActiveDocument)
        mApp.SetActiveDocumentHolder(nullptr);
}

void SCAppDelegate::UpdateActiveDocument() {
    const SVDocument* core = mApp.GetActiveDocument();
    // With no active document, or one whose platform side is not an SCDocument, the cast gives
    // null and the holder is set to no proxy.
    const auto* platform = core ? dynamic_cast<const SCDocument*>(core->GetPlatformDocument()) : nullptr;
    mActiveDocument.Set(platform ? &platform->GetProxy() : nullptr);
}

void SCAppDelegate::DocumentActivated(SCDocumentProxyObject* proxy) { mActiveDocument.Set(proxy); }

void SCAppDelegate::ClearActiveDocument() { mActiveDocument.Clear(); }

// The qualified name matters: unqualified, the call would find this member and recurse without
// end.
bool SCAppDelegate::LoadFontConfiguration() { return sv::platform::LoadFontConfiguration(); }

int SCAppDelegate::RegisterFonts() {
    int registered = 0;
    // Each call adds 1 or 0, so one bad file does not stop the rest: with two of the eleven
    // missing, the result is 9.
    for (const std::string& name : GetFontFileNames())
        registered += RegisterFont(name);
    return registered;
}

int SCAppDelegate::RegisterFont(const std::string& fileName) {
    // Most of the program's faces come from the system through the project's fontconfig file;
    // a file shipped in the resources is added for this process only.
    const std::string path = FontsFolder() + fileName;
    struct stat status {};
    // Because stat follows links, a link to a regular font file is accepted, while a folder of
    // that name is not.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        SVLogStream::Log("Font file not found: " + fileName);
        return 0;
    }
    // Qt's font database needs the application object, so its absence counts as a failed
    // registration; addApplicationFont reports failure as -1.
    if (!qGuiApp || QFontDatabase::addApplicationFont(QString::fromStdString(path)) < 0) {
        SVLogStream::Log("Font file could not be registered: " + fileName);
        return 0;
    }
    return 1;
}

void SCAppDelegate::ApplicationDidFinishLaunching() {
    // The appearance, font and tools menus, the recent-documents manager and the main-menu
    // delegate come with the windows and menus; store reviews do not exist on this platform.
    mApp.InitializeApplication();
    // Set after InitializeApplication, so files arriving during that step are queued, and before
    // the handler and FinishLaunching, so files arriving in those are opened directly, ahead of
    // the queue.
    mDidFinishLaunching = true;
    if (mDidFinishLaunchingHandler)
        mDidFinishLaunchingHandler();
    mApp.FinishLaunching();
    if (mPendingFiles.empty())
        return;
    // The queue is emptied before anything is opened, so code that runs during the opening finds
    // no pending files and cannot open them again.
    const std::vector<std::string> files = std::move(mPendingFiles);
    mPendingFiles.clear();
    mApp.GetDocumentController().OpenURLs(files);
}

void SCAppDelegate::UpdateCommand(SVCommandUIObject& item) { item.SetEnabled(false); }

bool SCAppDelegate::OpenFile(const std::string& path) {
    // C file calls stop at a NUL character, so a path containing one would name a different file
    // from the one asked for.
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    if (!mDidFinishLaunching) {
        mPendingFiles.push_back(path);
        // True means the path was accepted, not that the document has been opened.
        return true;
    }
    mApp.GetDocumentController().OpenURLs({path});
    return true;
}

bool SCAppDelegate::ApplicationShouldHandleReopen(bool hasVisibleWindows) {
    // Before launching has finished nothing is run here, since the launch still has its own
    // after-launch choice to come.
    if (!hasVisibleWindows && mDidFinishLaunching)
        mApp.DidLaunch();
    return hasVisibleWindows;
}

void SCAppDelegate::ApplicationWillTerminate() { mApp.WillTerminate(); }
