#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementShortcut.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SVKeyEvent;
class SVStyleSheetID;

// The ordered elements of a script. The list owns copies of the elements it is given; an element
// keeps its address while it is in the list.
//
// Three caches answer the frequent lookups: class type → first element of the type, paragraph
// style number → element, shortcut → element. Every change of the list itself rebuilds them; an
// element changed in place (renamed, given another style or shortcut) needs RebuildStyleIndex.
// They name elements by their place in the list, so that a copy takes them as they are.
//
// A list kept as it is (Freeze) holds its elements in a store that it and its copies share until
// each is first looked into or changed, when it takes copies of its own: a copy of a kept list that
// is only written or let go copies no element. That first look changes the list, so it is not
// made from two threads at once (the store itself is only read).
class SVElementList : public SVStreamObject {
public:
    SVElementList() = default;
    // A copy owns copies of the elements and answers every lookup as the source does.
    SVElementList(const SVElementList& other);
    SVElementList& operator=(const SVElementList& other);
    // The elements and their indexes move over; the source is left empty.
    SVElementList(SVElementList&& other) noexcept;
    SVElementList& operator=(SVElementList&& other) noexcept;
    ~SVElementList() override;

    int GetCount() const { return static_cast<int>(Elements().size()); }
    bool IsEmpty() const { return Elements().empty(); }
    // Null outside the list.
    const SVElement* GetElement(int index) const;
    SVElement* GetElement(int index);
    // Whether the other list holds equal elements (SVElement::operator==) in the same order.
    bool HoldsSameElements(const SVElementList& other) const;

    // Where the list and its elements stand: the count of the list's own changes (every non-const
    // member but GetElement, whose element counts its own) and each element's
    // (SVElement::GetRevision), in order. A list whose stamp is one taken from it before has not
    // been changed since, nor have its elements, but through a reference to an element's font or
    // paragraph spec kept from before: what the list held equal then it holds equal still.
    struct Stamp {
        std::uint64_t revision = 0;
        std::vector<std::uint64_t> elements;
    };
    void TakeStamp(Stamp& stamp) const;
    bool HasStamp(const Stamp& stamp) const;
    // Appends a copy and answers it.
    SVElement* Append(const SVElement& element);
    // Nothing outside the list.
    void RemoveAt(int index);
    void Clear();
    // The index of the first element equal to the given one; -1 when none is.
    int IndexOf(const SVElement& element) const;

    void RebuildStyleIndex();

    // The first element whose name is exactly the text; null when none.
    SVElement* FindElement(const std::string& name) const;
    // The element whose paragraph spec has the identifier's paragraph style (the sign of the style
    // number does not count); the first such in list order. Null when none.
    SVElement* FindElement(const SVStyleSheetID& id) const;
    // The first element of the class type; null when none.
    SVElement* FindElement(SVElement::ClassType type) const;
    SVElement* FindElementByDisplayName(const std::string& displayName) const;
    SVElement* FindElementByEffectiveClassType(SVElement::ClassType type) const;
    // The element whose "Shortcut" is the event's key with its modifiers; null when none.
    SVElement* FindElementByShortcut(const SVKeyEvent& event) const;

    SVElement* GetGeneralElement() const { return FindElement(SVElement::kGeneral); }
    SVElement* GetSceneHeadingElement() const { return FindElement(SVElement::kSceneHeading); }
    SVElement* GetActionElement() const { return FindElement(SVElement::kAction); }
    SVElement* GetCharacterElement() const { return FindElement(SVElement::kCharacter); }
    SVElement* GetParentheticalElement() const { return FindElement(SVElement::kParenthetical); }
    SVElement* GetDialogueElement() const { return FindElement(SVElement::kDialogue); }
    SVElement* GetTransitionElement() const { return FindElement(SVElement::kTransition); }
    // The Action element.
    SVElement* GetDefaultElement() const { return GetActionElement(); }
    // The element named "Summary", else the Action element.
    SVElement* GetSummaryElement() const;
    // The element named "Outline 1", else "Outline", else the element of effective type 8 with
    // the highest outline level (the first of equals); null when none.
    SVElement* GetOutlineElement() const;

    // Every element that follows an element named oldName on Enter follows newName instead;
    // nothing when either name is empty.
    void RenameReturnKeyReferences(const std::string& oldName, const std::string& newName);
    // After an element was renamed: the names that follow on Enter and the stored Tab names move to
    // the new name, and every Tab behaviour that answers the old name answers the new one. Nothing
    // when either name is empty.
    void UpdateElementTabBehavior(const std::string& oldName, const std::string& newName);

    // "VectorSize", then each element as "Object_1", "Object_2" ... A read replaces the list only
    // when the whole list was read. A few lists read from binary streams are kept with their bytes
    // (each script scrap, and so each dual-dialogue column, carries its script's list): the same
    // bytes read again give a copy of the kept list. A few lists written to binary streams are
    // kept with their bytes likewise: a list whose elements write the same values writes them.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The elements go into a store shared with the copies made from now on (above). Only for a
    // list nothing holds an element of: its elements are copied again when it is looked into.
    void Freeze();
    // Whether the list's elements are in a shared store, not yet copied for the list.
    bool IsFrozen() const { return static_cast<bool>(mStore); }

private:
    // A key's entry names the place of the first element of the key; sorted by key, one entry a key.
    template <class Key>
    using Index = std::vector<std::pair<Key, int>>;

    // The elements as they stand: the store's while the list has none of its own.
    const std::vector<std::unique_ptr<SVElement>>& Elements() const { return mStore ? mStore->mElements : mElements; }
    // Gives the list copies of the store's elements; nothing for a list with its own.
    void Settle() const {
        if (mStore)
            CopyStoredElements();
    }
    void CopyStoredElements() const;
    void ReadFromStream(SVIStream& stream);
    void WriteToStream(SVOStream& stream) const;
    template <class Key>
    SVElement* Find(const Index<Key>& index, const Key& key) const;
    // The entry of a small key from its place in the places, as the type and style indexes hold
    // them when all their keys are small; a search of the index otherwise.
    template <class Key>
    SVElement* Find(const Index<Key>& index, const std::vector<int>& places, const Key& key) const;

    // Settling changes what a const list holds, never what it answers.
    mutable std::vector<std::unique_ptr<SVElement>> mElements;
    mutable Index<std::int32_t> mTypeCache;
    mutable Index<std::int64_t> mStyleIndex;
    mutable Index<SVElementShortcut> mShortcuts;
    // The places of the type and style indexes by key, -1 for a key without element, when every
    // key is from 0 to a few hundred; empty otherwise.
    mutable std::vector<int> mTypePlaces;
    mutable std::vector<int> mStylePlaces;
    // The shared store of a frozen list or of a copy of one; its elements never change.
    mutable std::shared_ptr<const SVElementList> mStore;
    // The list's own changes (Stamp); a list assigned to counts one instead of taking the other's.
    std::uint64_t mRevision = 0;
};
