#pragma once

#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVStreamIMP.h"

#include <string>

// Stream storage over one data value of the settings file, so that whole stream objects can be
// kept in the preferences. The bytes live in a memory block; a write marks it changed, and a
// changed block is stored back under the key by Save, or when the storage is destroyed.
//
// Opened for reading, the block starts as a copy of the stored value (empty when there is none
// or the key holds no data). Opened for writing, it starts empty, so that a record shorter than
// the one stored before keeps none of its tail.
class SCCFPreferencesStreamIMP : public SVStreamIMP {
public:
    enum class Mode { Read, Write };

    SCCFPreferencesStreamIMP(std::string settingsPath, std::string key, Mode mode = Mode::Read);
    // Saves a changed block; a failure is written to the error stream.
    ~SCCFPreferencesStreamIMP() override;

    int GetPosition() const override;
    void SetPosition(int position) override;
    int GetSize() const override;
    void SetSize(int size) override;
    int Read(void* buffer, int count) override;
    void Write(const void* buffer, int count) override;

    // Stores a changed block under the key and synchronises; throws SVException when the settings
    // file cannot be written. A block that was only read is never stored.
    void Save();
    bool IsChanged() const { return mChanged; }

private:
    void Load();

    std::string mPath;
    std::string mKey;
    SVMemObject mBlock{0, 256};
    bool mChanged = false;
};
