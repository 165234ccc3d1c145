#pragma once

#include "core/streams/objects/SVNamedValue.h"

#include <vector>

// Makes a std::vector storable: "VectorSize" with the element count, then each element as
// "Object_" and its number from 1. It is made around the collection for one read or write and
// never owns the elements.
template <class T>
class SVStreamObjectVector : public SVStreamObject {
public:
    explicit SVStreamObjectVector(std::vector<T>& values) : mValues(&values) {}
    // For writing only.
    explicit SVStreamObjectVector(const std::vector<T>& values) : mValues(const_cast<std::vector<T>*>(&values)) {}

    void Write(SVOStream& stream) const override {
        const int count = static_cast<int>(mValues->size());
        WriteNamedValue(stream, SVNamedValue(count, "VectorSize"));
        int number = 0;
        for (const T& value : *mValues)
            WriteNamedValue(stream, SVNamedValue(value, sv::ItemName("Object_", ++number)));
    }

    // A count the data left cannot hold is refused before the vector changes. Elements are made
    // only as their data is read, and data that ends before the count does is corrupt: a count
    // makes nothing the data does not hold.
    void Read(SVIStream& stream) override {
        int count = 0;
        ReadNamedValue(stream, SVNamedValue(count, "VectorSize"));
        if (count < 0 || count > stream.GetBytesLeft() / SVStreamValue<T>::kMinBytes)
            sv::ThrowCorruptedFile();
        mValues->clear();
        for (int number = 1; number <= count; ++number) {
            if (!stream.CanRead())
                sv::ThrowCorruptedFile();
            T value{};
            ReadNamedValue(stream, SVNamedValue(value, sv::ItemName("Object_", number)));
            mValues->push_back(std::move(value));
        }
    }

private:
    std::vector<T>* mValues;
};
