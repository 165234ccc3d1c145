#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "ui/menus/SCRecentDocumentsSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SCDocumentController;
class SVRecentScript;

// The program's list of recently opened documents, most recent first, which every Open Recent
// menu shows and the on-launch table lists. It follows the document controller's persisted list
// (the entries noted on open and save): new entries from there go to the front, entries it
// already holds keep their place, and files that no longer exist drop out. Its maximum length
// (15 unless the preference record "RcnT" says otherwise) is the record's only content. One per
// process, registered as the menus' recent list while it lives. Main thread only.
class SCRecentOpenedMgr : public SVStreamObject, public SCRecentDocumentsSource {
public:
    static constexpr std::int32_t kDefaultMaxCount = 15;

    // Reads the record, then synchronizes and cuts the list to its maximum.
    explicit SCRecentOpenedMgr(SCDocumentController& controller);
    ~SCRecentOpenedMgr() override;

    // The stored maximum (one 32-bit integer); a stored value outside [0, the controller's
    // length] keeps the maximum as it was.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Merges the controller's list into this one, then drops the entries whose path names no
    // existing file or folder.
    void Synchronize() override;
    int GetCount() const override { return static_cast<int>(mList.size()); }
    std::optional<std::string> GetURL(int index) const override;
    std::string GetDisplayName(int index) const override;
    // Null for an index outside [0, count).
    std::shared_ptr<SVRecentScript> MakeRecentScript(int index) const;
    void RemoveURL(const std::string& path);
    std::int32_t GetMaxCount() const { return mMaxCount; }
    // Stores the maximum (clamped to [0, the controller's length]), cuts the list to it and
    // writes the record; a record that cannot be written is logged.
    void SetMaxCount(std::int32_t count);
    // Clears the controller's list first, then this one.
    void Clear() override;
    // The first entry of the controller's list (which may differ from this one); none when empty.
    std::optional<std::string> GetMostRecentURL() const;
    // Opens through the controller's open road, with the document's window; false when the open
    // ran and opened nothing (an open waiting behind another one is no failure).
    bool OpenRecent(const std::string& path) override;

    const std::vector<std::string>& GetList() const { return mList; }

private:
    void CutToMaximum();

    SCDocumentController& mController;
    std::vector<std::string> mList;
    std::int32_t mMaxCount = kDefaultMaxCount;
};
