#pragma once

#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

#include "core/kernel/SVException.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

// Byte helpers for the stream tests: "00 0A ff" texts to blocks and back.
namespace streamtest {

inline SVMemObject Block(const std::string& hex) {
    SVMemObject block(0, 256);
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const auto byte = static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16));
        block.Write(&byte, 1);
    }
    block.SetPosition(0);
    return block;
}

inline SVMemObject BlockOfText(const std::string& text) {
    SVMemObject block(0, 256);
    block.Write(text.data(), static_cast<int>(text.size()));
    block.SetPosition(0);
    return block;
}

inline std::string Hex(const SVMemObject& block) {
    std::string out;
    char piece[4];
    for (int i = 0; i < block.GetSize(); ++i) {
        std::snprintf(piece, sizeof piece, "%02X", block.GetData()[i]);
        if (!out.empty())
            out.push_back(' ');
        out += piece;
    }
    return out;
}

inline std::string Text(const SVMemObject& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// The hex of the text's bytes, for stored strings.
inline std::string HexOfText(const std::string& text) {
    return Hex(BlockOfText(text));
}

// What a writer puts into a fresh memory stream, as hex.
template <class Stream = SVOStream, class Writer>
std::string Written(Writer&& write) {
    SVMemObject block(0, 256);
    {
        Stream stream(block);
        write(stream);
    }
    return Hex(block);
}

// True when the read raises the streams' "Corrupted file" error.
inline bool IsCorrupted(const std::function<void()>& read) {
    try {
        read();
    } catch (const SVException& e) {
        return std::string(e.what()) == "Corrupted file" && e.GetCode() == 0;
    }
    return false;
}

} // namespace streamtest
