#pragma once

#include "core/kernel/SVUUID.h"
#include "model/revisions/SVTrackChangeMarkup.h"

#include <cstddef>
#include <map>
#include <string>

class SVChangeTracker;

// The table of a script's tracked-change markups: each markup UUID that a saved run or paragraph
// break names maps to the kind of change and the ID of the writer who made it. Writer numbers
// are positions in the document's writer list and are not stored; a save clears the table and
// fills it with a markup per marked run (the same UUIDs for the same marks at every save), a load fills it before the text is read so that the
// readers turn each UUID back into a writer number. Ordered by the UUID's 16 bytes compared as
// unsigned values, which is the order the markups are written in.
class SVTrackChangeMarkups {
public:
    using Map = std::map<SVUUID, SVTrackChangeMarkup>;

    static constexpr char kTextAdded[] = "TextAdded";
    static constexpr char kTextDeleted[] = "TextDeleted";

    // A new UUID mapped to the kind and the ID of the tracker's writer with the 1-based number
    // (the shared empty writer for a number out of range); answers the UUID's text. The UUID is
    // made from the count of entries (SVDerivedUUID), so that a table filled again in the same
    // order gets the same ones.
    std::string AddMarkup(const std::string& type, int writerNumber, const SVChangeTracker& tracker);
    // Stores the entry, replacing the kind and writer ID of one already under the UUID.
    void SetMarkup(const SVUUID& id, const std::string& type, const std::string& writerID);
    // The entry under the UUID; null when the table has none.
    const SVTrackChangeMarkup* Find(const SVUUID& id) const;
    void Clear() { mMap.clear(); }
    bool IsEmpty() const { return mMap.empty(); }
    std::size_t Size() const { return mMap.size(); }
    const Map& GetMap() const { return mMap; }

private:
    Map mMap;
};
