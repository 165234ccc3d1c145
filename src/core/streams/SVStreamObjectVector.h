#pragma once

#include "core/streams/SVNamedValue.h"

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

    // A count the data left cannot hold is refused before the vector changes.
    void Read(SVIStream& stream) override {
        int count = 0;
        ReadNamedValue(stream, SVNamedValue(count, "VectorSize"));
        if (count < 0 || count > stream.GetBytesLeft() / SVStreamValue<T>::kMinBytes)
            sv::ThrowCorruptedFile();
        mValues->clear();
        mValues->reserve(static_cast<std::size_t>(count));
        for (int number = 1; number <= count; ++number) {
            T value{};
            ReadNamedValue(stream, SVNamedValue(value, sv::ItemName("Object_", number)));
            mValues->push_back(std::move(value));
        }
    }

private:
    std::vector<T>* mValues;
};
