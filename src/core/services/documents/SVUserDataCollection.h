#pragma once

#include "core/streams/SVStreamObject.h"

#include <functional>
#include <memory>

// What a document file carried that the program does not read itself (foreign XML user data),
// kept with the document so that saving writes it back unchanged. The document format supplies
// the collection type and installs its creator; until then a document gets a collection that
// holds nothing.
class SVUserDataCollection : public SVStreamObject {
public:
    using Creator = std::function<std::shared_ptr<SVUserDataCollection>()>;

    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;

    // A new empty collection from the installed creator.
    static std::shared_ptr<SVUserDataCollection> Create();
    // Installs the creator (main thread, at start-up); an empty one restores the default.
    static void SetCreator(Creator creator);
};
