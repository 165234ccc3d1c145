#pragma once

#include "core/kernel/SVUUID.h"

#include <cstdint>

// One writing session of one document: its row id (-1 until stored), the document's identity and
// "documents" row (-1 none), the pages and words added and deleted, and its start and end as
// local seconds (end -1 while open) with the offset from UTC at the start.
class SVProductivitySession {
public:
    SVProductivitySession(const SVUUID& documentUUID, std::int64_t documentIndex, std::int64_t startDate,
                          std::int64_t gmtOffset);
    virtual ~SVProductivitySession() = default;

    void SetSessionId(std::int64_t id) { mSessionId = id; }
    void SetDocumentUUID(const SVUUID& uuid) { mDocumentUUID = uuid; }
    void SetDocumentIndex(std::int64_t index) { mDocumentIndex = index; }
    void SetPagesAdded(float pages) { mPagesAdded = pages; }
    void SetPagesDeleted(float pages) { mPagesDeleted = pages; }
    void SetWordsAdded(std::int32_t words) { mWordsAdded = words; }
    void SetWordsDeleted(std::int32_t words) { mWordsDeleted = words; }
    void SetEndDate(std::int64_t date) { mEndDate = date; }

    // A positive change adds to the pages (words) added; any other change adds its size to the
    // pages (words) deleted.
    void AddPages(float delta);
    void AddWords(std::int32_t delta);

    std::int64_t GetSessionId() const { return mSessionId; }
    const SVUUID& GetDocumentUUID() const { return mDocumentUUID; }
    std::int64_t GetDocumentIndex() const { return mDocumentIndex; }
    float GetPagesAdded() const { return mPagesAdded; }
    float GetPagesDeleted() const { return mPagesDeleted; }
    std::int32_t GetWordsAdded() const { return mWordsAdded; }
    std::int32_t GetWordsDeleted() const { return mWordsDeleted; }
    std::int64_t GetStartDate() const { return mStartDate; }
    std::int64_t GetEndDate() const { return mEndDate; }
    std::int64_t GetGMTOffset() const { return mGMTOffset; }
    // The UTC moment of the start.
    std::int64_t GetStartUTC() const { return mStartDate - mGMTOffset; }

    // The seconds elapsed since the start by the productivity clock: a change of the local
    // offset meanwhile does not change them.
    std::int64_t GetDuration() const;
    // The local end date of a session that ends at a UTC moment: the start plus the seconds
    // elapsed, never before the start.
    std::int64_t EndDateAt(std::int64_t utc) const;

private:
    std::int64_t mSessionId = -1;
    SVUUID mDocumentUUID;
    std::int64_t mDocumentIndex;
    float mPagesAdded = 0.0f;
    float mPagesDeleted = 0.0f;
    std::int32_t mWordsAdded = 0;
    std::int32_t mWordsDeleted = 0;
    std::int64_t mStartDate;
    std::int64_t mEndDate = -1;
    std::int64_t mGMTOffset;
};
