#include "core/services/SVProductIdentity.h"

#include "core/services/SVApp.h"

namespace {

constexpr char kProductName[] = "Scrivora 13";
constexpr char kProductVersion[] = "13.3.4";

} // namespace

std::string sv::GetProductName() {
    if (const SVApp* app = SVApp::GetInstance()) {
        std::string name = app->GetName();
        if (!name.empty())
            return name;
    }
    return kProductName;
}

std::string sv::GetProductVersion() {
    if (const SVApp* app = SVApp::GetInstance()) {
        std::string version = app->GetVersionString();
        if (!version.empty())
            return version;
    }
    return kProductVersion;
}
