#pragma once

#include "core/streams/objects/SVNamedValue.h"

#include <list>

// Makes a std::list storable: "Size" with the element count, then each element as "ListItem_"
// and its number from 1. Made around the collection for one read or write; never owns it.
template <class T>
class SVStreamObjectList : public SVStreamObject {
public:
    explicit SVStreamObjectList(std::list<T>& values) : mValues(&values) {}
    // For writing only.
    explicit SVStreamObjectList(const std::list<T>& values) : mValues(const_cast<std::list<T>*>(&values)) {}

    void Write(SVOStream& stream) const override {
        const int count = static_cast<int>(mValues->size());
        WriteNamedValue(stream, SVNamedValue(count, "Size"));
        int number = 0;
        for (const T& value : *mValues)
            WriteNamedValue(stream, SVNamedValue(value, sv::ItemName("ListItem_", ++number)));
    }

    // A count the data left cannot hold is refused before the list changes; data that ends before
    // the count does is corrupt.
    void Read(SVIStream& stream) override {
        int count = 0;
        ReadNamedValue(stream, SVNamedValue(count, "Size"));
        if (count < 0 || count > stream.GetBytesLeft() / SVStreamValue<T>::kMinBytes)
            sv::ThrowCorruptedFile();
        mValues->clear();
        for (int number = 1; number <= count; ++number) {
            if (!stream.CanRead())
                sv::ThrowCorruptedFile();
            T value{};
            ReadNamedValue(stream, SVNamedValue(value, sv::ItemName("ListItem_", number)));
            mValues->push_back(std::move(value));
        }
    }

private:
    std::list<T>* mValues;
};
