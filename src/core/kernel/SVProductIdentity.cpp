/*
 * Answers the product's name and version, asking the current application object afresh on each
 * call and falling back to the constants when there is none or when its answer is empty.
 */
#include "core/kernel/SVProductIdentity.h"

#include "core/kernel/SVAppIdentity.h"

namespace {

constexpr char kProductName[] = "Scrivora 13";
constexpr char kProductVersion[] = "13.3.4";

} // namespace

std::string sv::GetProductName() {
    if (const SVAppIdentity* app = SVAppIdentity::GetCurrent()) {
        std::string name = app->GetName();
        if (!name.empty())
            return name;
    }
    return kProductName;
}

std::string sv::GetProductVersion() {
    if (const SVAppIdentity* app = SVAppIdentity::GetCurrent()) {
        std::string version = app->GetVersionString();
        if (!version.empty())
            return version;
    }
    return kProductVersion;
}
