/*
 * Saves the place, size and show state of a document's window and applies them again on opening.
 * Reading is all or nothing: the state reaches the document only when both width and height are
 * usable. Unlike the size, the position may be missing, and then counts as 0.
 */
#include "model/xml/nodes/SVXMLWindowStateNode.h"

#include "core/services/display/SVWindow.h"
#include "core/services/documents/SVDocument.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// A positive 32-bit number of the attribute, else 0.
std::int32_t ReadPositive(SVXML& xml, const char* name) {
    // Read in 64 bits so that a number too large for 32 bits is capped and not refused: 3000000000
    // gives 2147483647. Missing, unreadable, zero and negative values all give 0.
    const std::optional<std::int64_t> value = SVXMLReadInt64(xml.GetAttribute(name));
    if (!value || *value < 1)
        return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(*value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void SVXMLWindowStateNode::Write() {
    SVXMLNewNode node(mXML, "WindowState");
    const SVWindow* window = mDocument.GetWindow();
    // A document without a window is written with the values of a default-made state, so the
    // element is there in either case.
    const SVWindowState state = window ? window->GetWindowState() : SVWindowState();
    const SVGenericRect<int>& frame = state.GetFrame();
    node.SetAttribute("Left", static_cast<std::int32_t>(frame.x));
    node.SetAttribute("Top", static_cast<std::int32_t>(frame.y));
    node.SetAttribute("Width", static_cast<std::int32_t>(frame.width));
    node.SetAttribute("Height", static_cast<std::int32_t>(frame.height));
    const std::int32_t show = state.GetShowState();
    // Any show state other than the two named ones is written as "Normal".
    node.SetAttribute("Mode", show == SVWindowState::kMaximized   ? "Maximized"
                              : show == SVWindowState::kMinimized ? "Minimized"
                                                                  : "Normal");
}

void SVXMLWindowStateNode::Read() {
    const SVXMLReadNode node(mXML, "WindowState");
    if (!node.Exists())
        return;
    const std::string mode = mXML.GetAttribute("Mode");
    // The comparison is exact; a missing or unknown word opens the window in its normal state.
    const std::int32_t show = mode == "Maximized"   ? SVWindowState::kMaximized
                              : mode == "Minimized" ? SVWindowState::kMinimized
                                                    : SVWindowState::kNormal;
    // A position of 0 or below comes back as 0, so a frame saved with Left -1200 is placed at 0.
    const std::int32_t left = ReadPositive(mXML, "Left");
    const std::int32_t top = ReadPositive(mXML, "Top");
    const std::int32_t width = ReadPositive(mXML, "Width");
    const std::int32_t height = ReadPositive(mXML, "Height");
    // ReadPositive gives 0 for a size it could not use. The window is then left as it is, and the
    // mode read above is dropped as well.
    if (width <= 0 || height <= 0)
        return;
    mDocument.ApplyWindowState(SVWindowState(SVGenericRect<int>(left, top, width, height), show, true));
}
