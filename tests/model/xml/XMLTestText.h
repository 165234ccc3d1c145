/*
 * Moves text into and out of XML trees through a block in memory, so the tests need no file on
 * disk.
 */
#pragma once

#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/xml/SVXML.h"

#include <string>
#include <string_view>

// Text in and out of XML trees for the tests.
inline bool ParseXMLText(SVXML& xml, std::string_view text) {
    SVMemObject block;
    block.Write(text.data(), static_cast<int>(text.size()));
    return xml.Parse(block);
}

inline std::string WriteXMLText(SVXML& xml) {
    SVMemObject block;
    {
        // The inner scope ends the stream before the block's data and size are read.
        SVOStream out(block);
        xml.Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}
