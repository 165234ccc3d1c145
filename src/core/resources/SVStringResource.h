#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/strings/SVStringLookup.h"

#include <memory>
#include <string>

// A numbered string resource: the platform object that answers the localised text of one
// string number from the application's string tables.
class SVStringResourceImp {
public:
    explicit SVStringResourceImp(int id) : mID(id) {}
    virtual ~SVStringResourceImp() = default;
    SVStringResourceImp(const SVStringResourceImp&) = delete;
    SVStringResourceImp& operator=(const SVStringResourceImp&) = delete;

    int GetID() const { return mID; }
    // The localised text; empty when the tables have none.
    virtual std::string GetText() const = 0;

private:
    int mID;
};

using SVStringResourceHandle = std::shared_ptr<SVStringResourceImp>;

// Makes the numbered string resources. Made on first use: the resources over the installed
// string-table manager (SVXMLStringMgr).
class SVStringResourceFactory : public SVAbstractSingleton<SVStringResourceFactory> {
public:
    static std::unique_ptr<SVStringResourceFactory> CreateInstance();

    // A new resource for the string number, owned by the caller.
    virtual std::unique_ptr<SVStringResourceImp> NewStringResource(int id) = 0;

    // The resource of the number in a shared handle; an empty handle without a factory.
    static SVStringResourceHandle CreateStringResource(int id);
};

// The numbered string resources over the string-table manager: the text of number n is the
// manager's text of the key "n" (decimal, with "-" for negative numbers).
class SVStringTableResource : public SVStringResourceImp {
public:
    using SVStringResourceImp::SVStringResourceImp;
    std::string GetText() const override;
};

class SVStringTableResourceFactory : public SVStringResourceFactory {
public:
    std::unique_ptr<SVStringResourceImp> NewStringResource(int id) override;
};

void ReleaseStringResource(SVStringResourceHandle& handle);
// The resource's text; empty for an empty handle.
std::string GetStringResourceText(const SVStringResourceHandle& handle);
// Byte-wise comparisons of a text with a resource's text.
bool StringEqualsResource(const std::string& text, const SVStringResourceHandle& handle);
bool StringDiffersFromResource(const std::string& text, const SVStringResourceHandle& handle);
bool ResourceEqualsString(const SVStringResourceHandle& handle, const std::string& text);
bool ResourceDiffersFromString(const SVStringResourceHandle& handle, const std::string& text);
