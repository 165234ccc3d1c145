#pragma once

#include <functional>

class SVStreamObject;

// Where the engine keeps its spelling options record: the application fills it at launch with
// its preference records ("SpeL"); without one the options live only as long as the engine.
class SVSpellingOptionsStore {
public:
    virtual ~SVSpellingOptionsStore() = default;
    // Reads the record; damaged data leaves the record at the defaults resetToDefaults restores.
    virtual void Load(SVStreamObject& record, const std::function<void()>& resetToDefaults) = 0;
    virtual void Save(const SVStreamObject& record) = 0;
};
