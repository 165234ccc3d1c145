#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

class SVStreamObject;

// Keeps whole stream objects (preference records such as "AppP") in the preferences, each as
// one data value under its key holding the object's binary stream form. There is no instance
// until the application's start-up installs the platform's.
class SVPrefsDataStore : public SVAbstractSingleton<SVPrefsDataStore> {
public:
    // Reads the object stored under the key and answers true; answers false, leaving the object
    // as it is, when nothing is stored. Damaged data raises "Corrupted file" (SVException) and
    // may leave the object partly read: the caller restores its defaults.
    virtual bool Read(SVStreamObject& object, const std::string& key) = 0;
    // Stores the object under the key, replacing what was there; durable when the call returns.
    virtual void Write(const SVStreamObject& object, const std::string& key) = 0;
};
