#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <map>
#include <string>

class SVGalleyText;

// Files of the older format for tests, made by the engine's own writer: the 20-byte header, then
// the text's engine file with each custom key's data (packed by the tests' packer) written where
// the handler list puts it.
namespace legacytest {

// The header: the length 20 (or another, to be refused) and six values that mean nothing.
std::string Header(std::int32_t length = 20);
// The engine file of the text, with the custom keys (key -> data) among its blocks.
std::string EngineFile(SVGalleyText& text, const std::map<int, std::string>& keys = {});
std::string LegacyFile(SVGalleyText& text, const std::map<int, std::string>& keys = {});
// Embeds an object whose engine data is the packed legacy object, with the kind word as the
// record's reference value.
void InsertLegacyObject(SVGalleyText& text, int offset, const std::string& data, std::int64_t kind = 0);

} // namespace legacytest
