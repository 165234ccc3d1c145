#pragma once

#include "core/streams/objects/SVNamedValue.h"

#include <map>

// Makes a std::map storable: "Size" with the entry count, then in key order each key as
// "KeyItem_" and each value as "ValueItem_" with the entry's number from 1. When stored data
// repeats a key, the first entry stays. Made around the map for one read or write.
template <class Key, class Value>
class SVStreamObjectMap : public SVStreamObject {
public:
    using Map = std::map<Key, Value>;

    explicit SVStreamObjectMap(Map& entries) : mEntries(&entries) {}
    // For writing only.
    explicit SVStreamObjectMap(const Map& entries) : mEntries(const_cast<Map*>(&entries)) {}

    void Write(SVOStream& stream) const override {
        const int count = static_cast<int>(mEntries->size());
        WriteNamedValue(stream, SVNamedValue(count, "Size"));
        int number = 0;
        for (const auto& [key, value] : *mEntries) {
            ++number;
            WriteNamedValue(stream, SVNamedValue(key, sv::ItemName("KeyItem_", number)));
            WriteNamedValue(stream, SVNamedValue(value, sv::ItemName("ValueItem_", number)));
        }
    }

    // A count the data left cannot hold is refused before the map changes; data that ends before
    // the count does is corrupt.
    void Read(SVIStream& stream) override {
        constexpr int kEntryBytes = SVStreamValue<Key>::kMinBytes + SVStreamValue<Value>::kMinBytes;
        int count = 0;
        ReadNamedValue(stream, SVNamedValue(count, "Size"));
        if (count < 0 || count > stream.GetBytesLeft() / kEntryBytes)
            sv::ThrowCorruptedFile();
        mEntries->clear();
        for (int number = 1; number <= count; ++number) {
            if (!stream.CanRead())
                sv::ThrowCorruptedFile();
            Key key{};
            Value value{};
            ReadNamedValue(stream, SVNamedValue(key, sv::ItemName("KeyItem_", number)));
            ReadNamedValue(stream, SVNamedValue(value, sv::ItemName("ValueItem_", number)));
            mEntries->emplace(std::move(key), std::move(value));
        }
    }

private:
    Map* mEntries;
};
