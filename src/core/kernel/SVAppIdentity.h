#pragma once

#include <string>

// What the lower folders ask of the running application: its name, version and default script
// font. The application object implements it and publishes itself here while it exists, so that
// code below the application (the logs, font specs) can ask without depending on it.
class SVAppIdentity {
public:
    virtual ~SVAppIdentity() = default;

    // The product name with its major version.
    virtual std::string GetName() const = 0;
    // The product version as text.
    virtual std::string GetVersionString() const = 0;
    // The default script font.
    virtual std::string GetDefaultFontName() const = 0;

    // The published identity; null while no application object exists. Thread-safe.
    static const SVAppIdentity* GetCurrent();

protected:
    SVAppIdentity() = default;
    SVAppIdentity(const SVAppIdentity&) = default;
    SVAppIdentity& operator=(const SVAppIdentity&) = default;

    // Publishes the identity, or clears it with null.
    static void SetCurrent(const SVAppIdentity* identity);
    // Clears the published identity when it is this one.
    void Withdraw() const;
};
