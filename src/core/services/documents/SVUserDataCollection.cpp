/*
 * Makes user-data collections through one process-wide creator, falling back on a collection that
 * ignores every call, so a caller of Create has no null to check for.
 */
#include "core/services/documents/SVUserDataCollection.h"

#include <utility>

namespace {

// The collection of a program without a document format: it never holds anything.
class SVEmptyUserDataCollection : public SVUserDataCollection {
public:
    void Read(SVIStream&) override {}
    void Write(SVOStream&) const override {}
    void Clear() override {}
    bool IsEmpty() const override { return true; }
    std::shared_ptr<SVUserDataCollection> Clone() const override { return std::make_shared<SVEmptyUserDataCollection>(); }
    void EditIntAttributes(std::string_view, const IntAttributeEdit&) override {}
};

SVUserDataCollection::Creator& InstalledCreator() {
    // Constructed on the first call, so SetCreator may run even while other static objects are
    // being initialised.
    static SVUserDataCollection::Creator creator;
    return creator;
}

} // namespace

std::shared_ptr<SVUserDataCollection> SVUserDataCollection::Create() {
    // An empty creator tests false here; an installed creator that answers null also ends at the
    // empty collection.
    if (const Creator& creator = InstalledCreator()) {
        if (std::shared_ptr<SVUserDataCollection> collection = creator())
            return collection;
    }
    return std::make_shared<SVEmptyUserDataCollection>();
}

void SVUserDataCollection::SetCreator(Creator creator) { InstalledCreator() = std::move(creator); }
