#include "ui/app/recovery/SCDocumentRecovery.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVDirectory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/logs/SVLogStream.h"
#include "platform/documents/SCDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraDocument.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr char kDataExtension[] = ".svx";
constexpr char kInfoExtension[] = ".info";

// The session's lock, held while the descriptor is open; the system lets it go when the process
// ends in any way. -1 when it cannot be held.
int HoldLock(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return -1;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Removes the session folder when nothing but its lock is left in it.
void RemoveIfEmpty(const std::string& session) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(session, error))
        if (entry.path().filename() != SCDocumentRecovery::kLockName)
            return;
    fs::remove(fs::path(session) / SCDocumentRecovery::kLockName, error);
    fs::remove(session, error);
}

} // namespace

std::string SCDocumentRecovery::DefaultFolder() {
    return (fs::path(SVDirectory::GetDataDirectory().GetPath()) / kFolderName).string();
}

SCDocumentRecovery::SCDocumentRecovery(SCDocumentController& controller, std::string folder)
    : mController(controller), mFolder(std::move(folder)) {
    std::error_code error;
    const std::string session = (fs::path(mFolder) / (std::to_string(::getpid()) + "-" +
                                                      std::to_string(QDateTime::currentMSecsSinceEpoch())))
                                    .string();
    fs::create_directories(session, error);
    fs::permissions(mFolder, fs::perms::owner_all, error);
    const int lock = error ? -1 : HoldLock((fs::path(session) / kLockName).string());
    if (lock < 0) {
        SVLogStream::Log("The unsaved state of documents cannot be kept in " + session);
        return;
    }
    mLock = lock;
    mSession = session;
    mTimer.setInterval(kTickMs);
    QObject::connect(&mTimer, &QTimer::timeout, [this] { Tick(); });
    mTimer.start();
}

SCDocumentRecovery::~SCDocumentRecovery() {
    mTimer.stop();
    if (mSession.empty())
        return;
    std::error_code error;
    fs::remove_all(mSession, error);
    ::close(mLock);
}

std::string SCDocumentRecovery::DataPath(const Kept& kept) const {
    return (fs::path(mSession) / (std::to_string(kept.number) + kDataExtension)).string();
}

std::string SCDocumentRecovery::InfoPath(const Kept& kept) const {
    return (fs::path(mSession) / (std::to_string(kept.number) + kInfoExtension)).string();
}

void SCDocumentRecovery::Tick() {
    if (mSession.empty())
        return;
    const std::vector<SCNSDocument*> open = mController.GetOpenDocuments();
    // Closed documents lose their files.
    for (auto it = mKept.begin(); it != mKept.end();) {
        if (std::find(open.begin(), open.end(), it->first) == open.end()) {
            Remove(it->second);
            it = mKept.erase(it);
        } else {
            ++it;
        }
    }
    for (SCNSDocument* document : open) {
        auto [at, added] = mKept.try_emplace(document);
        Kept& kept = at->second;
        if (added)
            kept.number = mNextNumber++;
        const std::uint64_t stamp = document->GetEditStamp();
        if (!document->IsDocumentEdited()) {
            // Saved, or its changes undone: nothing is left to recover.
            Remove(kept);
            kept.seen = kept.written = stamp;
            kept.sinceWrite.invalidate();
            continue;
        }
        if (stamp != kept.seen) {
            kept.seen = stamp;
            kept.sinceChange.start();
            if (!kept.sinceWrite.isValid())
                kept.sinceWrite.start();
        }
        // Written already, or failed at this stamp (tried again at the next change).
        if (kept.written == stamp)
            continue;
        if (kept.sinceChange.elapsed() >= kRestMs || kept.sinceWrite.elapsed() >= kLongestMs)
            Write(*document, kept);
    }
}

void SCDocumentRecovery::Write(SCNSDocument& document, Kept& kept) {
    kept.written = kept.seen;
    kept.sinceWrite.invalidate();
    SCDocument* platform = document.GetSCDocument();
    if (!platform)
        return;
    try {
        const std::string text = platform->WriteDocumentText(false);
        if (text.empty())
            return;
        // The description first: a data file always has one.
        SVAtomicFileWriter info(InfoPath(kept));
        info.Write(document.GetFilePath() + "\n" + document.GetDisplayName() + "\n");
        info.Commit();
        SVAtomicFileWriter data(DataPath(kept));
        data.Write(text);
        data.Commit();
        kept.onDisk = true;
    } catch (const std::exception& failure) {
        SVLogStream::Log("The unsaved state of " + document.GetDisplayName() + " could not be kept: " + failure.what());
    }
}

void SCDocumentRecovery::Remove(Kept& kept) {
    if (!kept.onDisk)
        return;
    std::error_code error;
    fs::remove(DataPath(kept), error);
    fs::remove(InfoPath(kept), error);
    kept.onDisk = false;
}

std::vector<SCDocumentRecovery::Abandoned> SCDocumentRecovery::FindAbandoned() const {
    std::vector<std::pair<fs::file_time_type, std::string>> sessions;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(mFolder, error)) {
        if (!entry.is_directory() || entry.is_symlink() || entry.path().string() == mSession)
            continue;
        // A session still running holds its lock.
        const int lock = HoldLock((entry.path() / kLockName).string());
        if (lock < 0)
            continue;
        ::close(lock);
        sessions.emplace_back(fs::last_write_time(entry.path(), error), entry.path().string());
    }
    std::sort(sessions.begin(), sessions.end());
    std::vector<Abandoned> abandoned;
    for (const auto& [time, session] : sessions) {
        std::vector<fs::path> data;
        for (const fs::directory_entry& entry : fs::directory_iterator(session, error))
            if (entry.is_regular_file() && !entry.is_symlink() && entry.path().extension() == kDataExtension)
                data.push_back(entry.path());
        std::sort(data.begin(), data.end(), [](const fs::path& a, const fs::path& b) {
            return std::stoll("0" + a.stem().string()) < std::stoll("0" + b.stem().string());
        });
        for (const fs::path& file : data) {
            Abandoned kept{session, file.string(), fs::path(file).replace_extension(kInfoExtension).string(), {}, {}};
            std::ifstream info(kept.info);
            if (!std::getline(info, kept.path) || !std::getline(info, kept.title))
                continue;
            abandoned.push_back(std::move(kept));
        }
        RemoveIfEmpty(session);
    }
    // Listed in one order whatever order the keeper wrote them in: the files by their paths, then
    // the untitled documents by their titles.
    std::stable_sort(abandoned.begin(), abandoned.end(), [](const Abandoned& a, const Abandoned& b) {
        return std::make_tuple(a.path.empty(), a.path, a.title) < std::make_tuple(b.path.empty(), b.path, b.title);
    });
    return abandoned;
}

int SCDocumentRecovery::OfferAbandoned() {
    const std::vector<Abandoned> abandoned = FindAbandoned();
    if (abandoned.empty())
        return 0;
    std::string names;
    for (const Abandoned& document : abandoned)
        names += (names.empty() ? "" : "\n") + (document.path.empty() ? document.title : document.path);
    if (ShowAlert(kQuestion, names, 1, nullptr, nullptr, kRecoverButton, kNotNowButton) != 0)
        return 0;
    int opened = 0;
    for (const Abandoned& document : abandoned) {
        if (!Open(document))
            continue;
        ++opened;
        std::error_code error;
        fs::remove(document.data, error);
        fs::remove(document.info, error);
        RemoveIfEmpty(document.session);
    }
    return opened;
}

bool SCDocumentRecovery::Open(const Abandoned& abandoned) {
    auto made = std::make_unique<SCScrivoraDocument>(&mController);
    if (!made->ReadFromURL(abandoned.data, SCNSDocument::kNativeType)) {
        SVLogStream::Log("The recovery file " + abandoned.data + " could not be read");
        return false;
    }
    SCNSDocument* open = abandoned.path.empty() ? nullptr : mController.FindDocumentForPath(abandoned.path);
    // The file opened unchanged from disk (named on the command line) gives way to its recovered
    // state; one with changes of its own stays, and the recovered state opens beside it untitled.
    if (open && !open->IsDocumentEdited()) {
        mController.CloseWithoutSaving(*open);
        open = nullptr;
    }
    if (open || abandoned.path.empty()) {
        made->SetFilePath(std::string());
        made->SetDisplayName(abandoned.title);
    } else {
        made->SetFilePath(abandoned.path);
    }
    made->UpdateChangeCount(0);
    mController.AddDocument(std::move(made), true);
    return true;
}
