/*
 * Builds parameters addressed by name; an invalid name throws, so no object results.
 */
#include "core/db/Param.h"

namespace sv::db {

Param::Param(std::string name, Value value) : mName(std::move(name)), mValue(std::move(value)) {
    CheckIdentifier(mName, "parameter");
}

} // namespace sv::db
