/*
 * Writes the lengths and page numbers of the scenes to a stream as two string lists with the word
 * "PAGE" between them, and reads three items back in that same order.
 */
#include "model/script/SVScript.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"

#include <string>
#include <vector>

void SVScript::WriteSceneStatistics(SVOStream& stream) const
{
    std::vector<std::string> lengths;
    std::vector<std::string> pages;
    lengths.reserve(mScenes.size() + 1);
    pages.reserve(mScenes.size());
    // The stretch before the first scene takes slot 0, so scene i has its length at i + 1 but its
    // page at i: three scenes give four lengths and three pages.
    lengths.push_back(GetLengthTextBeforeFirstScene());
    for (const SVScene& scene : mScenes) {
        lengths.push_back(scene.GetLengthText());
        pages.push_back(scene.GetPageNumberString());
    }
    stream.WriteObject(SVStreamObjectVector<std::string>(static_cast<const std::vector<std::string>&>(lengths)));
    stream.WriteString("PAGE");
    stream.WriteObject(SVStreamObjectVector<std::string>(static_cast<const std::vector<std::string>&>(pages)));
}

void SVScript::ReadSceneStatistics(SVIStream& stream)
{
    std::vector<std::string> lengths;
    std::string mark;
    std::vector<std::string> pages;
    SVStreamObjectVector<std::string> lengthList(lengths);
    SVStreamObjectVector<std::string> pageList(pages);
    stream.ReadObject(lengthList);
    stream.ReadString(mark);
    stream.ReadObject(pageList);
}
