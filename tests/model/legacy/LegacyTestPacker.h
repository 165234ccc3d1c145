#pragma once

#include <map>
#include <string>
#include <vector>

// The tests' own packer of the older format's objects (legacy_packer.py beside this file): a spec
// of objects goes in as JSON, their packed bytes come back by name. Byte strings are written into
// the spec in hexadecimal (Hex).
namespace legacytest {

std::string Hex(const std::string& bytes);
std::string FromHex(const std::string& hex);

// Runs the packer over the spec (a JSON list); throws when it fails.
std::map<std::string, std::string> Pack(const std::string& specJson);
// The packer's four hand-checked items by name.
std::map<std::string, std::string> Golden();

// One entry of a spec: {"name": name, "class": class, "fields": fields}.
std::string Entry(const std::string& name, const std::string& className, const std::string& fields);
// An array entry of elements, each {"class": ..., "fields": ...}; count -1 is the elements' count.
std::string ArrayEntry(const std::string& name, const std::vector<std::string>& elements, int count = -1);
std::string Element(const std::string& className, const std::string& fields);
// A hex string field and a JSON list of them.
std::string HexField(const std::string& key, const std::string& bytes);
std::string Spec(const std::vector<std::string>& entries);

} // namespace legacytest
