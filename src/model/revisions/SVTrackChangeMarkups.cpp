#include "model/revisions/SVTrackChangeMarkups.h"

#include "core/kernel/SVDerivedUUID.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"

std::string SVTrackChangeMarkups::AddMarkup(const std::string& type, int writerNumber, const SVChangeTracker& tracker)
{
    // A save fills the emptied table in the order of the text: the n-th markup gets the same
    // identifier at every save of the same marks.
    static const SVUUID kMarkups("9d7b3f52-0e4c-4a8b-b1d6-5f2a7c3e8d14");
    SVUUID id = SVUUID::Nil();
    for (std::size_t n = mMap.size(); id.is_nil() || mMap.count(id) != 0; ++n)
        id = SVDerivedUUID(kMarkups, "markup " + std::to_string(n));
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
