/*
 * Drives the tests' Python packer as a child process and builds the JSON it reads. The builders
 * return text that nests: elements go into an array entry, entries into a spec. Pack writes that
 * spec to a temporary file, hands the path to RunPython and gets back a map from entry name to
 * bytes, which come back as hexadecimal. A packer that does not start or exits with an error
 * becomes a std::runtime_error.
 */
#include "model/legacy/LegacyTestPacker.h"

#include "support/SVBuildTreePaths.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace legacytest {

namespace {

// The argument joins a shell command as it stands, so the caller quotes what needs quoting. Each
// output line must be a name and its hex, neither holding a space.
std::map<std::string, std::string> RunPython(const std::string& argument)
{
    const std::string script = sv::buildtree::TestSources() + "/model/legacy/legacy_packer.py";
    const std::string command = "python3 '" + script + "' " + argument;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("the packer does not start");
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    // popen starts a shell, so a missing python3 or an error in the script shows up here, in the
    // exit status.
    if (::pclose(pipe) != 0)
        throw std::runtime_error("the packer failed: " + output);
    std::map<std::string, std::string> packed;
    std::istringstream lines(output);
    for (std::string name, hex; lines >> name >> hex;)
        packed[name] = FromHex(hex);
    return packed;
}

} // namespace

std::string Hex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Testing i + 1 keeps an empty string from wrapping below zero and drops an odd last digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::map<std::string, std::string> Pack(const std::string& specJson)
{
    char path[] = "/tmp/legacy-spec-XXXXXX";
    const int descriptor = ::mkstemp(path);
    if (descriptor < 0)
        throw std::runtime_error("no spec file");
    ::close(descriptor);
    {
        // The inner scope closes the stream, so the spec is written out before the packer opens
        // it.
        std::ofstream out(path);
        out << specJson;
    }
    std::map<std::string, std::string> packed;
    try {
        packed = RunPython(std::string("'") + path + "'");
    } catch (...) {
        std::remove(path);
        throw;
    }
    std::remove(path);
    return packed;
}

std::map<std::string, std::string> Golden() { return RunPython("--golden"); }

std::string Entry(const std::string& name, const std::string& className, const std::string& fields)
{
    return "{\"name\":\"" + name + "\",\"class\":\"" + className + "\",\"fields\":{" + fields + "}}";
}

std::string Element(const std::string& className, const std::string& fields)
{
    return "{\"class\":\"" + className + "\",\"fields\":{" + fields + "}}";
}

std::string ArrayEntry(const std::string& name, const std::vector<std::string>& elements, int count)
{
    std::string json = "{\"name\":\"" + name + "\",\"class\":\"array\",";
    // -1 leaves the count out; 0 and -2 are written even though they contradict the elements.
    if (count >= 0 || count < -1)
        json += "\"count\":" + std::to_string(count) + ",";
    json += "\"elements\":[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        json += (i ? "," : "") + elements[i];
    return json + "]}";
}

std::string HexField(const std::string& key, const std::string& bytes)
{
    return "\"" + key + "\":\"" + Hex(bytes) + "\"";
}

std::string Spec(const std::vector<std::string>& entries)
{
    std::string json = "[";
    for (std::size_t i = 0; i < entries.size(); ++i)
        json += (i ? "," : "") + entries[i];
    return json + "]";
}

} // namespace legacytest
