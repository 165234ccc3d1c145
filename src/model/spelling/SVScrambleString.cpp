#include "model/spelling/SVScrambleString.h"

namespace {

// Obfuscation, not secrecy: it keeps the names file from reading as a plain list and protects
// nothing. Never use it for anything that must stay secret.
constexpr unsigned char kScrambleByte = 0x5A;

} // namespace

namespace sv {

std::string ScrambleString(const std::string& text) {
    std::string scrambled = text;
    for (char& byte : scrambled)
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ kScrambleByte);
    return scrambled;
}

} // namespace sv
