#pragma once

#include "core/services/documents/SVUserDataCollection.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class SVXML;

// Foreign XML kept with a paragraph or a document and written back unchanged: an ordered list of
// fragments, each a tree of its own whose document element "root" holds a deep copy of one
// user-data element. The stream form is the number of fragments, then each fragment's XML as a
// string.
class SVXMLUserDataCollection : public SVUserDataCollection {
public:
    using Fragment = std::shared_ptr<SVXML>;
    // The new value of an integer attribute, or nothing to remove it.
    using IntAttributeEdit = std::function<std::optional<int>(int value)>;

    SVXMLUserDataCollection() = default;
    ~SVXMLUserDataCollection() override;

    void Add(Fragment fragment);
    std::size_t GetSize() const { return mFragments.size(); }
    bool IsEmpty() const override { return mFragments.empty(); }
    void Clear() override { mFragments.clear(); }
    std::vector<Fragment>::const_iterator begin() const { return mFragments.begin(); }
    std::vector<Fragment>::const_iterator end() const { return mFragments.end(); }

    // Copies of every fragment, shared with nobody.
    std::shared_ptr<SVUserDataCollection> Clone() const override;
    // Sets or removes each integer attribute of the name, in every element of every fragment.
    void EditIntAttributes(std::string_view name, const IntAttributeEdit& edit) override;

    // A fragment that does not parse raises SVFileException: a stream never reads as a
    // collection it does not hold.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The creator the document format installs for SVUserDataCollection::Create.
    static void Install();

private:
    std::vector<Fragment> mFragments;
};

// Visits every element below the tree's document element, in document order (a full pre-order
// walk that never leaves the document element); the cursor ends where it was.
void SVXMLForEachFragmentElement(SVXML& fragment, const std::function<void(SVXML&)>& visit);

// Keeps the "Offset" attributes of one fragment in step with an edit of its paragraph: change
// characters inserted (change > 0) or removed (change < 0) at the position (counted in the
// paragraph), paragraph length after the edit. An offset inside a removed span, or past the
// paragraph's end afterwards, is removed; one after the position moves by the change.
void AdjustUserDataOffsets(SVXML& fragment, int change, int position, int paragraphLength);
