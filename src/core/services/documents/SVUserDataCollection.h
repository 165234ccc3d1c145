#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// What a document file carried that the program does not read itself (foreign XML user data),
// kept with the document so that saving writes it back unchanged. The document format supplies
// the collection type and installs its creator; until then a document gets a collection that
// holds nothing.
class SVUserDataCollection : public SVStreamObject {
public:
    using Creator = std::function<std::shared_ptr<SVUserDataCollection>()>;

    // Answers the new value of an integer attribute, or nothing to remove the attribute.
    using IntAttributeEdit = std::function<std::optional<int>(int value)>;

    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
    // A collection of the same kind holding copies of the entries, shared with nobody.
    virtual std::shared_ptr<SVUserDataCollection> Clone() const = 0;
    // Visits every node of every entry that carries the integer attribute of that name (a
    // paragraph's user data keeps character offsets within the paragraph as "Offset") and sets or
    // removes it as the edit answers.
    virtual void EditIntAttributes(std::string_view name, const IntAttributeEdit& edit) = 0;

    // A new empty collection from the installed creator.
    static std::shared_ptr<SVUserDataCollection> Create();
    // Installs the creator (main thread, at start-up); an empty one restores the default.
    static void SetCreator(Creator creator);
};
