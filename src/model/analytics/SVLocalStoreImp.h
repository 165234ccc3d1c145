#pragma once

#include "model/analytics/SVAnalyticsEvent.h"

#include <string>
#include <vector>

// Where the analytics queue is kept between runs: a row per queued event, found by its "Now".
class SVLocalStoreImp {
public:
    SVLocalStoreImp() = default;
    SVLocalStoreImp(const SVLocalStoreImp&) = delete;
    SVLocalStoreImp& operator=(const SVLocalStoreImp&) = delete;
    virtual ~SVLocalStoreImp() = default;

    // Stores a new row; false when nothing was stored (the event then waits in memory only).
    virtual bool InsertEvent(const SVAnalyticsEvent& event) = 0;
    // Sets one of the nine stored fields in the event's row; any other field name changes nothing.
    virtual bool UpdateField(const SVAnalyticsEvent& event, const std::string& field, const std::string& value) = 0;
    virtual bool DeleteEvent(const SVAnalyticsEvent& event) = 0;
    // Deletes every stored event (the writer withdrew consent).
    virtual bool DeleteAllEvents() = 0;
    // Appends every stored event, in the order the file gives them, with the stored fields
    // that are not NULL.
    virtual void LoadEvents(std::vector<SVAnalyticsEvent>& events) = 0;
};
