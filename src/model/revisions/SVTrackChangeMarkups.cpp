#include "model/revisions/SVTrackChangeMarkups.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"

std::string SVTrackChangeMarkups::AddMarkup(const std::string& type, int writerNumber, const SVChangeTracker& tracker)
{
    const SVUUID id = SVUUID::Generate();
    const SVWriter& writer = tracker.GetWriterManager().GetWriter(writerNumber);
    mMap[id] = SVTrackChangeMarkup{type, writer.GetID()};
    return id.ToString();
}

void SVTrackChangeMarkups::SetMarkup(const SVUUID& id, const std::string& type, const std::string& writerID)
{
    mMap[id] = SVTrackChangeMarkup{type, writerID};
}

const SVTrackChangeMarkup* SVTrackChangeMarkups::Find(const SVUUID& id) const
{
    const auto found = mMap.find(id);
    return found == mMap.end() ? nullptr : &found->second;
}
