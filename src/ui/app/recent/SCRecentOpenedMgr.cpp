/*
 * Keeps the recent list in memory and merges it with the paths the document controller has noted.
 * Synchronize is the only way in for new entries, while cutting, removing and clearing shorten the
 * list. The maximum is loaded and saved through a preference record; the paths themselves are not
 * part of it. Opening goes back through the controller.
 */
#include "ui/app/recent/SCRecentOpenedMgr.h"

#include "core/services/logs/SVLogStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/app/SVPreferenceRecord.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/recent/SVRecentScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>

namespace {

// Any failure of stat counts as absent, so a path in a folder that cannot be searched fails too.
// Symbolic links are followed, so a link to a missing target does not count.
bool NamesSomething(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::int32_t Clamped(std::int32_t count) {
    return std::clamp<std::int32_t>(count, 0, SCDocumentController::kMaximumRecentDocuments);
}

} // namespace

// The maximum must be loaded before Synchronize, which cuts the list to it after each insertion.
SCRecentOpenedMgr::SCRecentOpenedMgr(SCDocumentController& controller) : mController(controller) {
    mList.reserve(kDefaultMaxCount);
    SVPreferenceRecord::Load(*this, sv::prefrecords::kRecentDocuments, [this] { mMaxCount = kDefaultMaxCount; });
    Synchronize();
    CutToMaximum();
}

SCRecentOpenedMgr::~SCRecentOpenedMgr() { Unregister(); }

void SCRecentOpenedMgr::Read(SVIStream& stream) {
    int count = kDefaultMaxCount;
    stream.ReadInt(count);
    // Zero is a valid maximum and keeps the list empty.
    if (count >= 0 && count <= SCDocumentController::kMaximumRecentDocuments)
        mMaxCount = count;
}

void SCRecentOpenedMgr::Write(SVOStream& stream) const { stream.WriteInt(mMaxCount); }

void SCRecentOpenedMgr::Synchronize() {
    const std::vector<std::string> noted = mController.GetRecentDocumentPaths();
    // Walking from oldest to newest and inserting at the front keeps the newest first. With [A, B]
    // held and [D, C, A] noted, A stays, C gives [C, A, B] and D gives [D, C, A, B]; a maximum of
    // 3 then drops B.
    for (auto path = noted.rbegin(); path != noted.rend(); ++path) {
        if (std::find(mList.begin(), mList.end(), *path) != mList.end())
            continue;
        mList.insert(mList.begin(), *path);
        CutToMaximum();
    }
    mList.erase(std::remove_if(mList.begin(), mList.end(), [](const std::string& path) { return !NamesSomething(path); }),
                mList.end());
}

std::optional<std::string> SCRecentOpenedMgr::GetURL(int index) const {
    if (index < 0 || index >= GetCount())
        return std::nullopt;
    return mList[static_cast<std::size_t>(index)];
}

std::string SCRecentOpenedMgr::GetDisplayName(int index) const {
    const std::optional<std::string> path = GetURL(index);
    if (!path)
        return std::string();
    // "/scripts/Pilot.txt" gives "Pilot.txt"; a path without a slash is returned whole.
    const std::size_t slash = path->rfind('/');
    return slash == std::string::npos ? *path : path->substr(slash + 1);
}

std::shared_ptr<SVRecentScript> SCRecentOpenedMgr::MakeRecentScript(int index) const {
    const std::optional<std::string> path = GetURL(index);
    return path ? std::make_shared<SVRecentScript>(*path) : nullptr;
}

// Changes this list only; the controller's list, from which Synchronize merges, keeps the path.
void SCRecentOpenedMgr::RemoveURL(const std::string& path) {
    mList.erase(std::remove(mList.begin(), mList.end(), path), mList.end());
}

void SCRecentOpenedMgr::SetMaxCount(std::int32_t count) {
    mMaxCount = Clamped(count);
    CutToMaximum();
    // A failed save is only logged, so the new maximum still holds for this run.
    try {
        SVPreferenceRecord::Save(*this, sv::prefrecords::kRecentDocuments);
    } catch (const std::exception& e) {
        SVLogStream::Log(std::string("The recent documents' length could not be stored: ") + e.what());
    }
}

void SCRecentOpenedMgr::Clear() {
    // Were the controller's list kept, the next Synchronize would bring its entries back.
    mController.ClearRecentDocuments();
    mList.clear();
}

std::optional<std::string> SCRecentOpenedMgr::GetMostRecentURL() const {
    const std::vector<std::string> noted = mController.GetRecentDocumentPaths();
    if (noted.empty())
        return std::nullopt;
    return noted.front();
}

bool SCRecentOpenedMgr::OpenRecent(const std::string& path) {
    // The completion may run later, when this open waits behind another: it keeps its own state.
    auto outcome = std::make_shared<std::optional<bool>>();
    mController.OpenDocumentWithContentsOfURL(path, true, [outcome](SCNSDocument* document, bool) {
        *outcome = document != nullptr;
    });
    // Still empty means the completion has not run yet, which counts as success.
    return outcome->value_or(true);
}

void SCRecentOpenedMgr::CutToMaximum() {
    // Shortening drops entries from the back, the oldest ones.
    if (GetCount() > mMaxCount)
        mList.resize(static_cast<std::size_t>(mMaxCount));
}
