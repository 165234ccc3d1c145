#include "core/services/SVProductIdentity.h"

namespace {

constexpr char kProductName[] = "Scrivora 13";
constexpr char kProductVersion[] = "13.3.4";

} // namespace

std::string sv::GetProductName() { return kProductName; }

std::string sv::GetProductVersion() { return kProductVersion; }
