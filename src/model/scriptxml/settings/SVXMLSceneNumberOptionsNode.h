#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class SVSceneNumberMgr;
class SVXML;

// "SceneNumberOptions": how a script's scene numbers are numbered ("NumberScheme"), on which
// sides they are shown, where ("LeftLocation", "RightLocation", in inches) and in which font.
class SVXMLSceneNumberOptionsNode {
public:
    SVXMLSceneNumberOptionsNode(SVXML& xml, SVSceneNumberMgr& numbers) : mXML(xml), mNumbers(numbers) {}
    SVXMLSceneNumberOptionsNode(const SVXMLSceneNumberOptionsNode&) = delete;
    SVXMLSceneNumberOptionsNode& operator=(const SVXMLSceneNumberOptionsNode&) = delete;

    // Reads "SceneNumberOptions" from the children of the current node; without one the manager
    // keeps its values, and so does each setting the element leaves out or gives badly.
    void Read();
    // Adds "SceneNumberOptions" under the current node.
    void Write();

    // A location to whole points: a length with an optional unit word (inches without one),
    // rounded half away from zero; none for no length, a negative one or one that rounds beyond
    // a million points.
    static std::optional<std::int32_t> ParseLocation(std::string_view text);

private:
    SVXML& mXML;
    SVSceneNumberMgr& mNumbers;
};
