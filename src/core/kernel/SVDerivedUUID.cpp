/*
 * Hashes the name's exact bytes with SHA-1 under the base as namespace.
 */
#include "core/kernel/SVDerivedUUID.h"

#include <boost/uuid/name_generator_sha1.hpp>

SVUUID SVDerivedUUID(const SVUUID& base, std::string_view name)
{
    const boost::uuids::name_generator_sha1 generate(static_cast<const boost::uuids::uuid&>(base));
    return SVUUID(generate(name.data(), name.size()));
}
