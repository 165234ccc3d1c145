#pragma once

#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVUserDataCollection.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphDataOwner.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runs_test {

// User data whose nodes carry nothing but an optional "Offset", in node order.
class OffsetUserData : public SVUserDataCollection {
public:
    explicit OffsetUserData(std::vector<std::optional<int>> offsets = {}) : offsets(std::move(offsets)) {}

    // Mirrors Write: a count, then one integer per node, where a negative value stands for a node
    // without an offset. The old offsets are dropped once the count is read, and a count of 0 or
    // less leaves the collection empty.
    void Read(SVIStream& stream) override
    {
        int count = 0;
        stream.ReadInt(count);
        offsets.clear();
        for (int i = 0; i < count; ++i) {
            int value = 0;
            stream.ReadInt(value);
            offsets.push_back(value < 0 ? std::nullopt : std::optional<int>(value));
        }
    }
    void Write(SVOStream& stream) const override
    {
        stream.WriteInt(static_cast<int>(offsets.size()));
        for (const std::optional<int>& offset : offsets)
            stream.WriteInt(offset.value_or(-1));
    }
    void Clear() override { offsets.clear(); }
    // Nodes count even without an offset, so a list holding one empty element is not empty.
    bool IsEmpty() const override { return offsets.empty(); }
    // The clone has its own list, which keeps a snapshot unchanged when the live run is edited
    // later.
    std::shared_ptr<SVUserDataCollection> Clone() const override { return std::make_shared<OffsetUserData>(offsets); }
    // Attributes of other names are left alone. An empty result from edit clears the offset, but
    // the node keeps its place in the list, so {9, 7} can become two empty elements.
    void EditIntAttributes(std::string_view name, const IntAttributeEdit& edit) override
    {
        if (name != "Offset")
            return;
        for (std::optional<int>& offset : offsets) {
            if (offset)
                offset = edit(*offset);
        }
    }

    std::vector<std::optional<int>> offsets;
};

// Makes every new collection an OffsetUserData while it lives.
class ScopedOffsetUserData {
public:
    // The creator is shared by the whole program and the destructor sets it to null instead of
    // restoring an earlier one, so the lifetimes of two of these objects must not overlap.
    ScopedOffsetUserData() { SVUserDataCollection::SetCreator([] { return std::make_shared<OffsetUserData>(); }); }
    ~ScopedOffsetUserData() { SVUserDataCollection::SetCreator(nullptr); }
    // A copy would reset the creator when it is destroyed, while the first object still counts on
    // it.
    ScopedOffsetUserData(const ScopedOffsetUserData&) = delete;
    ScopedOffsetUserData& operator=(const ScopedOffsetUserData&) = delete;
};

// The script text as the runs see it: elements by paragraph start, and a record of what was
// asked.
class FakeRunOwner : public SVSPParagraphDataOwner {
public:
    bool HasScript() const override { return hasScript; }
    SVListItem* FindListItem(const SVUUID& id) const override
    {
        const auto found = items.find(id.ToString());
        return found == items.end() ? nullptr : found->second;
    }
    void ScheduleListItemSync(const SVUUID& id) override { synced.push_back(id.ToString()); }
    void DeleteScriptNotesInRange(const SVGenericRange<int>& range) override { noteRanges.push_back(range); }
    void RemoveAlt(int id) override { removedAlts.push_back(id); }
    const SVElement* GetParagraphElement(int offset) const override
    {
        const auto found = elements.find(offset);
        return found == elements.end() ? nullptr : &found->second;
    }
    int GetCastListSortOption() const override { return 0; }
    void DisplayHiddenText() override { ++hiddenTextShown; }
    int GetSceneNumberScheme() const override { return scheme; }

    bool hasScript = true;
    // Keyed by the id's text. The pointers are not owned, so the test must keep the items alive;
    // an id without an entry is answered with null.
    std::map<std::string, SVListItem*> items;
    std::map<int, SVElement> elements;
    std::vector<std::string> synced;
    std::vector<SVGenericRange<int>> noteRanges;
    std::vector<int> removedAlts;
    int hiddenTextShown = 0;
    int scheme = 0;
};

// True just for an SVException with exactly this message. A read that succeeds or raises another
// SVException gives false, and exceptions of unrelated types pass through to the test.
inline bool RaisesCorruptedFile(const std::function<void()>& read)
{
    try {
        read();
    } catch (const SVException& e) {
        return std::string(e.what()) == "Corrupted file";
    }
    return false;
}

inline std::string Written(const SVStreamObject& object)
{
    // The stream is closed by the inner scope before the block is read. The string is built with
    // the block's size, so zero bytes inside the data are kept.
    SVMemObject block;
    {
        SVOStream out(block);
        object.Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// The version is set before Read because the run picks its form by it: with 13 the tests feed
// tagged sections, with 9 the older sequential form.
inline void ReadInto(SVStreamObject& object, const std::string& bytes, std::int32_t version = 13)
{
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    SVIStream in(block);
    in.SetVersion(version);
    object.Read(in);
}

// Most significant byte first, so 0x70435059 becomes the characters "pCPY". The unsigned copy
// makes the shifts well defined for negative values: -1 gives four bytes of 0xFF.
inline std::string Int32(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
inline std::string Int64(std::int64_t value)
{
    return Int32(static_cast<std::int32_t>(static_cast<std::uint64_t>(value) >> 32)) +
           Int32(static_cast<std::int32_t>(value & 0xffffffff));
}
// A truth value takes two bytes, a zero byte and then 0 or 1.
inline std::string Bool(bool value) { return {'\0', static_cast<char>(value ? 1 : 0)}; }
inline std::string Counted(const std::string& text) { return Int32(static_cast<std::int32_t>(text.size())) + text; }
// The length covers the payload alone, not the tag or itself. Section(1, Counted("7")) is 13
// bytes: tag 1, length 5, then the string's own length 1 and the character.
inline std::string Section(std::int32_t tag, const std::string& payload) { return Int32(tag) + Counted(payload); }
// A structured run: "pCPY", the total length, the sections.
inline std::string RunBytes(const std::string& sections) { return Int32(0x70435059) + Counted(sections); }

} // namespace runs_test
