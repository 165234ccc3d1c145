#include "model/elements/SVElementList.h"

#include "core/services/events/SVEvent.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <list>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace {

std::int64_t StyleNumber(const SVStyleSheetID& id) { return std::llabs(id.GetParagraphStyleID()); }

// The index of the entries in list order: sorted by key, the first entry of a key kept, as a
// search in list order finds the first element of a key.
template <class Key>
void SortIndex(std::vector<std::pair<Key, int>>& index) {
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    index.erase(std::unique(index.begin(), index.end(), [](const auto& a, const auto& b) { return !(a.first < b.first); }),
                index.end());
}

// The places of the index by key when every key is from 0 to kMaxPlaceKey, -1 for the keys
// without entry; none otherwise.
constexpr std::int64_t kMaxPlaceKey = 255;

template <class Key>
std::vector<int> PlacesByKey(const std::vector<std::pair<Key, int>>& index) {
    if (index.empty() || index.front().first < 0 || index.back().first > kMaxPlaceKey)
        return {};
    std::vector<int> places(static_cast<std::size_t>(index.back().first) + 1, -1);
    for (const auto& [key, place] : index)
        places[static_cast<std::size_t>(key)] = place;
    return places;
}

// The lists last read from plain binary streams, with what they were read from (the stream's
// version and legacy encoding, the bytes from the list's start to the end of its object) and how
// many of the bytes the read took. Reading is a function of those alone, so equal bytes give an
// equal list.
struct ReadList {
    std::int64_t version = 0;
    std::string bytes;
    int consumed = 0;
    SVElementList list;
};

class ReadLists {
public:
    static constexpr std::size_t kKept = 4;
    // Lists of more bytes are not kept.
    static constexpr int kMaxBytes = 1 << 20;

    static ReadLists& Get() {
        static ReadLists lists;
        return lists;
    }

    // Copies the kept list of the bytes into the target; false when none is kept.
    bool Find(std::int64_t version, const std::string& bytes, SVElementList& target, int& consumed) {
        const std::scoped_lock lock(mMutex);
        for (auto it = mLists.begin(); it != mLists.end(); ++it) {
            if (it->version != version || it->bytes != bytes)
                continue;
            target = it->list;
            consumed = it->consumed;
            mLists.splice(mLists.begin(), mLists, it);
            return true;
        }
        return false;
    }

    void Keep(std::int64_t version, std::string bytes, int consumed, const SVElementList& list) {
        ReadList kept{version, std::move(bytes), consumed, list};
        // Nothing looks into the kept list: the lists given from it copy their elements only when
        // they are looked into.
        kept.list.Freeze();
        const std::scoped_lock lock(mMutex);
        mLists.push_front(std::move(kept));
        if (mLists.size() > kKept)
            mLists.pop_back();
    }

private:
    std::mutex mMutex;
    std::list<ReadList> mLists;
};

// Whether the two write the same bytes: every value SVFontSpec::Write writes.
bool WritesAlike(const SVFontSpec& a, const SVFontSpec& b) {
    return a == b && a.GetAutocorrectTypo() == b.GetAutocorrectTypo();
}

// Every value SVParagraphSpec::Write writes, the style sheet identifier whole.
bool WritesAlike(const SVParagraphSpec& a, const SVParagraphSpec& b) {
    const SVStyleSheetID one = a.GetStyleSheetID();
    const SVStyleSheetID other = b.GetStyleSheetID();
    return typeid(a) == typeid(b) && a == b && one.GetStyleID() == other.GetStyleID() &&
           one.GetParagraphStyleID() == other.GetParagraphStyleID() && one.IsConsistent() == other.IsConsistent() &&
           a.GetIdentifier() == b.GetIdentifier();
}

// Every value SVElement::Write writes.
bool WritesAlike(const SVElement& a, const SVElement& b) {
    if (!(a == b) || !WritesAlike(a.GetFontSpec(), b.GetFontSpec()))
        return false;
    const SVParagraphSpec* one = a.GetParagraphSpec();
    const SVParagraphSpec* other = b.GetParagraphSpec();
    return !one || WritesAlike(*one, *other);
}

// The lists last written to plain binary streams, with the bytes each wrote. Writing such a
// stream is a function of the elements' values alone (an output stream always writes the current
// encoding and its object sizes are relative), so a list whose every element writes alike writes
// the kept bytes: each column of a dual dialogue carries a copy of its script's list, and every
// column written writes it again.
class WrittenLists {
public:
    static constexpr std::size_t kKept = 4;
    // Lists of more bytes are not kept.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    static WrittenLists& Get() {
        static WrittenLists lists;
        return lists;
    }

    // Hands the bytes of the kept list that writes as the list does to the writer, where they are
    // kept; false when none is kept. A list whose elements are in a shared store (null for one
    // with its own) writes the bytes last found alike for the same store without comparing its
    // elements again: a store's elements never change.
    template <class Writer>
    bool WriteKept(const std::vector<std::unique_ptr<SVElement>>& elements,
                   const std::shared_ptr<const SVElementList>& store, const Writer& write) {
        const std::scoped_lock lock(mMutex);
        for (auto it = mLists.begin(); it != mLists.end(); ++it) {
            if (!(store && it->store == store) && !Alike(it->list, elements))
                continue;
            write(it->bytes);
            it->store = store;
            mLists.splice(mLists.begin(), mLists, it);
            return true;
        }
        return false;
    }

    void Keep(const SVElementList& list, const std::shared_ptr<const SVElementList>& store, std::string bytes) {
        if (bytes.size() > kMaxBytes)
            return;
        WrittenList kept{list, std::move(bytes), store};
        const std::scoped_lock lock(mMutex);
        mLists.push_front(std::move(kept));
        if (mLists.size() > kKept)
            mLists.pop_back();
    }

private:
    struct WrittenList {
        SVElementList list;
        std::string bytes;
        // The shared store of the list last written with the bytes, which holds it alive so that
        // no other store takes its address.
        std::shared_ptr<const SVElementList> store;
    };

    static bool Alike(const SVElementList& kept, const std::vector<std::unique_ptr<SVElement>>& elements) {
        if (kept.GetCount() != static_cast<int>(elements.size()))
            return false;
        for (int i = 0; i < kept.GetCount(); ++i) {
            if (!WritesAlike(*kept.GetElement(i), *elements[static_cast<std::size_t>(i)]))
                return false;
        }
        return true;
    }

    std::mutex mMutex;
    std::list<WrittenList> mLists;
};

} // namespace

SVElementList::SVElementList(const SVElementList& other)
    : SVStreamObject(other), mTypeCache(other.mTypeCache), mStyleIndex(other.mStyleIndex), mShortcuts(other.mShortcuts),
      mTypePlaces(other.mTypePlaces), mStylePlaces(other.mStylePlaces), mStore(other.mStore) {
    // The indexes name places in the list, which hold the copies in the source's order: they
    // answer as the source's do, without reading every element's shortcut again. A copy of a
    // frozen list shares its store instead.
    mElements.reserve(other.mElements.size());
    for (const auto& element : other.mElements)
        mElements.push_back(std::make_unique<SVElement>(*element));
}

SVElementList& SVElementList::operator=(const SVElementList& other) {
    if (this == &other)
        return *this;
    // The copy's elements and indexes move here together.
    SVElementList copy(other);
    *this = std::move(copy);
    return *this;
}

SVElementList::SVElementList(SVElementList&& other) noexcept
    : SVStreamObject(other), mElements(std::move(other.mElements)), mTypeCache(std::move(other.mTypeCache)),
      mStyleIndex(std::move(other.mStyleIndex)), mShortcuts(std::move(other.mShortcuts)),
      mTypePlaces(std::move(other.mTypePlaces)), mStylePlaces(std::move(other.mStylePlaces)), mStore(std::move(other.mStore)) {
    other.mElements.clear();
    other.mStore.reset();
    other.RebuildStyleIndex();
}

SVElementList& SVElementList::operator=(SVElementList&& other) noexcept {
    if (this == &other)
        return *this;
    ++mRevision;
    SVStreamObject::operator=(other);
    mElements = std::move(other.mElements);
    mTypeCache = std::move(other.mTypeCache);
    mStyleIndex = std::move(other.mStyleIndex);
    mShortcuts = std::move(other.mShortcuts);
    mTypePlaces = std::move(other.mTypePlaces);
    mStylePlaces = std::move(other.mStylePlaces);
    mStore = std::move(other.mStore);
    other.mElements.clear();
    other.mStore.reset();
    other.RebuildStyleIndex();
    return *this;
}

SVElementList::~SVElementList() = default;

void SVElementList::Freeze() {
    if (mStore)
        return;
    ++mRevision;
    auto store = std::make_shared<SVElementList>();
    store->mElements = std::move(mElements);
    store->mTypeCache = mTypeCache;
    store->mStyleIndex = mStyleIndex;
    store->mShortcuts = mShortcuts;
    mElements.clear();
    mStore = std::move(store);
}

void SVElementList::CopyStoredElements() const {
    // The store's indexes stay the copies' (the list has kept them since it froze or was copied).
    std::vector<std::unique_ptr<SVElement>> elements;
    elements.reserve(mStore->mElements.size());
    for (const auto& element : mStore->mElements)
        elements.push_back(std::make_unique<SVElement>(*element));
    mElements = std::move(elements);
    mStore.reset();
}

const SVElement* SVElementList::GetElement(int index) const {
    Settle();
    if (index < 0 || index >= GetCount())
        return nullptr;
    return mElements[static_cast<std::size_t>(index)].get();
}

SVElement* SVElementList::GetElement(int index) {
    return const_cast<SVElement*>(static_cast<const SVElementList*>(this)->GetElement(index));
}

bool SVElementList::HoldsSameElements(const SVElementList& other) const {
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        const SVElement* element = GetElement(i);
        const SVElement* theirs = other.GetElement(i);
        if (!element || !theirs ? element != theirs : !(*element == *theirs))
            return false;
    }
    return true;
}

void SVElementList::TakeStamp(Stamp& stamp) const {
    stamp.revision = mRevision;
    stamp.elements.clear();
    for (const auto& element : Elements())
        stamp.elements.push_back(element->GetRevision());
}

bool SVElementList::HasStamp(const Stamp& stamp) const {
    // A frozen list's elements are the store's, whose copies (once the list is looked into) take
    // their counts: either answers alike.
    const std::vector<std::unique_ptr<SVElement>>& elements = Elements();
    if (stamp.revision != mRevision || stamp.elements.size() != elements.size())
        return false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i]->GetRevision() != stamp.elements[i])
            return false;
    }
    return true;
}

SVElement* SVElementList::Append(const SVElement& element) {
    Settle();
    mElements.push_back(std::make_unique<SVElement>(element));
    SVElement* added = mElements.back().get();
    RebuildStyleIndex();
    return added;
}

void SVElementList::RemoveAt(int index) {
    Settle();
    if (index < 0 || index >= GetCount())
        return;
    mElements.erase(mElements.begin() + index);
    RebuildStyleIndex();
}

void SVElementList::Clear() {
    mStore.reset();
    mElements.clear();
    RebuildStyleIndex();
}

int SVElementList::IndexOf(const SVElement& element) const {
    Settle();
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        if (*mElements[i] == element)
            return static_cast<int>(i);
    }
    return -1;
}

void SVElementList::RebuildStyleIndex() {
    ++mRevision;
    Settle();
    mTypeCache.clear();
    mStyleIndex.clear();
    mShortcuts.clear();
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        const SVElement& element = *mElements[i];
        const int place = static_cast<int>(i);
        mTypeCache.emplace_back(element.GetClassType(), place);
        if (const SVParagraphSpec* spec = element.GetParagraphSpec())
            mStyleIndex.emplace_back(StyleNumber(spec->GetStyleSheetID()), place);
        const SVElementShortcut shortcut = SVElementShortcut::FromText(element.GetShortcut());
        if (!shortcut.IsEmpty())
            mShortcuts.emplace_back(shortcut, place);
    }
    // The first element of a key wins, as a search in list order would find it.
    SortIndex(mTypeCache);
    SortIndex(mStyleIndex);
    SortIndex(mShortcuts);
    mTypePlaces = PlacesByKey(mTypeCache);
    mStylePlaces = PlacesByKey(mStyleIndex);
}

template <class Key>
SVElement* SVElementList::Find(const Index<Key>& index, const Key& key) const {
    const auto found = std::lower_bound(index.begin(), index.end(), key,
                                        [](const std::pair<Key, int>& entry, const Key& wanted) { return entry.first < wanted; });
    if (found == index.end() || key < found->first)
        return nullptr;
    return mElements[static_cast<std::size_t>(found->second)].get();
}

template <class Key>
SVElement* SVElementList::Find(const Index<Key>& index, const std::vector<int>& places, const Key& key) const {
    if (places.empty())
        return Find(index, key);
    if (key < 0 || key >= static_cast<Key>(places.size()))
        return nullptr;
    const int place = places[static_cast<std::size_t>(key)];
    return place < 0 ? nullptr : mElements[static_cast<std::size_t>(place)].get();
}

SVElement* SVElementList::FindElement(const std::string& name) const {
    Settle();
    for (const auto& element : mElements) {
        if (element->GetName() == name)
            return element.get();
    }
    return nullptr;
}

SVElement* SVElementList::FindElement(const SVStyleSheetID& id) const {
    Settle();
    return Find(mStyleIndex, mStylePlaces, StyleNumber(id));
}

SVElement* SVElementList::FindElement(SVElement::ClassType type) const {
    Settle();
    return Find(mTypeCache, mTypePlaces, static_cast<std::int32_t>(type));
}

SVElement* SVElementList::FindElementByDisplayName(const std::string& displayName) const {
    Settle();
    for (const auto& element : mElements) {
        if (element->GetDisplayName() == displayName)
            return element.get();
    }
    return nullptr;
}

SVElement* SVElementList::FindElementByEffectiveClassType(SVElement::ClassType type) const {
    Settle();
    for (const auto& element : mElements) {
        if (element->GetEffectiveClassType() == type)
            return element.get();
    }
    return nullptr;
}

SVElement* SVElementList::FindElementByShortcut(const SVKeyEvent& event) const {
    Settle();
    const SVElementShortcut shortcut = SVElementShortcut::FromEvent(event);
    if (shortcut.IsEmpty())
        return nullptr;
    if (SVElement* found = Find(mShortcuts, shortcut))
        return found;
    if (shortcut.ShiftMayBeIgnored())
        return Find(mShortcuts, shortcut.WithoutShift());
    return nullptr;
}

SVElement* SVElementList::GetSummaryElement() const {
    SVElement* summary = FindElement(std::string("Summary"));
    if (summary && summary->GetClassType() == SVElement::kOutlineBody)
        return summary;
    return GetActionElement();
}

SVElement* SVElementList::GetOutlineElement() const {
    Settle();
    if (SVElement* named = FindElement(std::string("Outline 1")))
        return named;
    if (SVElement* named = FindElement(std::string("Outline")))
        return named;
    SVElement* highest = nullptr;
    for (const auto& element : mElements) {
        if (element->GetEffectiveClassType() != SVElement::kOutline)
            continue;
        if (!highest || element->GetOutlineLevel() > highest->GetOutlineLevel())
            highest = element.get();
    }
    return highest;
}

void SVElementList::RenameReturnKeyReferences(const std::string& oldName, const std::string& newName) {
    ++mRevision;
    Settle();
    if (oldName.empty() || newName.empty())
        return;
    for (const auto& element : mElements) {
        if (element->GetReturnKey() == oldName)
            element->SetReturnKey(newName);
    }
}

void SVElementList::UpdateElementTabBehavior(const std::string& oldName, const std::string& newName) {
    Settle();
    if (oldName.empty() || newName.empty())
        return;
    RenameReturnKeyReferences(oldName, newName);
    for (const auto& element : mElements) {
        if (element->GetTabKey() == oldName)
            element->SetTabKey(newName);
        if (SVElement::TabBehavior behavior = element->GetTabBehavior()) {
            element->SetTabBehavior([behavior = std::move(behavior), oldName, newName](bool shiftDown,
                                                                                      bool paragraphEmpty) {
                std::string next = behavior(shiftDown, paragraphEmpty);
                return next == oldName ? newName : next;
            });
        }
    }
    // The renamed element is looked up under its new type.
    RebuildStyleIndex();
}

void SVElementList::Read(SVIStream& stream) {
    // Only a plain binary stream reads its bytes as they are (other streams read named values);
    // one that shows progress reads each byte once.
    const bool plain = typeid(stream) == typeid(SVIStream) && !stream.IsProgressOn();
    const int left = plain ? stream.GetBytesLeft() : 0;
    if (left <= 0 || left > ReadLists::kMaxBytes) {
        ReadFromStream(stream);
        return;
    }
    const int start = stream.GetPosition();
    std::string bytes(static_cast<std::size_t>(left), '\0');
    stream.ReadBytes(bytes.data(), left);
    const std::int64_t version = (std::int64_t(stream.GetVersion()) << 16) | std::uint16_t(stream.GetLegacyEncoding());
    int consumed = 0;
    SVElementList kept;
    if (ReadLists::Get().Find(version, bytes, kept, consumed)) {
        *this = std::move(kept);
        stream.SetPosition(start + consumed);
        return;
    }
    stream.SetPosition(start);
    ReadFromStream(stream);
    ReadLists::Get().Keep(version, std::move(bytes), stream.GetPosition() - start, *this);
}

void SVElementList::ReadFromStream(SVIStream& stream) {
    std::vector<SVElement> read;
    SVStreamObjectVector<SVElement>(read).Read(stream);
    std::vector<std::unique_ptr<SVElement>> elements;
    elements.reserve(read.size());
    for (SVElement& element : read)
        elements.push_back(std::make_unique<SVElement>(std::move(element)));
    mElements = std::move(elements);
    mStore.reset();
    RebuildStyleIndex();
}

// A plain binary stream takes the bytes of a kept list that writes alike, or keeps what this one
// writes; other streams write named values (Debug builds check a kept list's bytes against a
// fresh write).
void SVElementList::Write(SVOStream& stream) const {
    if (typeid(stream) != typeid(SVOStream) || stream.IsProgressOn()) {
        WriteToStream(stream);
        return;
    }
    const auto writeFresh = [this] {
        SVMemObject block;
        {
            SVOStream fresh(block);
            WriteToStream(fresh);
        }
        return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    };
    const auto write = [&stream](const std::string& bytes) {
        stream.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    };
    if (WrittenLists::Get().WriteKept(Elements(), mStore, [&](const std::string& bytes) {
            assert(bytes == writeFresh());
            write(bytes);
        }))
        return;
    std::string bytes = writeFresh();
    write(bytes);
    WrittenLists::Get().Keep(*this, mStore, std::move(bytes));
}

// The form of a vector of elements, written from the elements themselves.
void SVElementList::WriteToStream(SVOStream& stream) const {
    const int count = GetCount();
    WriteNamedValue(stream, SVNamedValue(count, "VectorSize"));
    int number = 0;
    for (const auto& element : Elements())
        WriteNamedValue(stream, SVNamedValue(*element, sv::ItemName("Object_", ++number)));
}
