/*
 * Copies the six lists between the script text and XML by way of one table, so writing and reading
 * share the same order and element names. Characters are stored apart from the plain name lists,
 * so Read clears them through a separate call; an adapter then hides that difference while a
 * collection reader appends the names. Two of the lists also carry a separator, handled after
 * their items.
 */
#include "model/scriptxml/textdata/SVXMLCuewiseNode.h"

#include "core/streams/objects/SVNameObject.h"
#include "model/cuewise/base/SVBaseListAdapter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLCollectionReader.h"

#include <memory>
#include <string>

namespace {

struct CuewiseListNames {
    SVCuewiseListIndex index;
    const char* list;
    const char* item;
};

// The names are part of the file format: after a change to one, existing files would read as if
// that list or its items were missing.
constexpr CuewiseListNames kCuewiseLists[] = {
    {SVCuewiseListIndex::kCharacters, "Characters", "Character"},
    {SVCuewiseListIndex::kExtensions, "Extensions", "Extension"},
    {SVCuewiseListIndex::kSceneIntros, "SceneIntros", "SceneIntro"},
    {SVCuewiseListIndex::kLocations, "Locations", "Location"},
    {SVCuewiseListIndex::kTimesOfDay, "TimesOfDay", "TimeOfDay"},
    {SVCuewiseListIndex::kTransitions, "Transitions", "Transition"},
};

// The text of the item's first non-empty text child.
std::string CuewiseItemText(SVXML& xml) {
    std::string text;
    if (xml.MoveToFirstChild()) {
        do {
            const int type = xml.GetNodeType();
            // Here continue goes on to the loop condition, where text is still empty, so comments
            // and child elements are stepped over.
            if (type != SVXML::kTextNode && type != SVXML::kCDataNode)
                continue;
            text = xml.GetNodeValue();
        } while (text.empty() && xml.MoveToNextSibling());
        xml.MoveToParent();
    }
    return text;
}

// Appends one name per item element to the list the adapter shows.
template <class Adapter>
class SVXMLCuewiseListNodeReader : public SVXMLCollectionReader {
public:
    SVXMLCuewiseListNodeReader(SVXML& xml, Adapter& adapter) : SVXMLCollectionReader(xml), mAdapter(adapter) {}

    // Inserting at the current count appends, so the order in the file becomes the order of the
    // list.
    void ReadItem() override {
        const std::string name = CuewiseItemText(mXML);
        if (!name.empty())
            mAdapter.Insert(mAdapter.GetCount(), SVNameObject(name));
    }

private:
    Adapter& mAdapter;
};

} // namespace

void SVXMLCuewiseNode::Write() {
    SVXMLNewNode cuewise(mXML, "Cuewise");
    for (const CuewiseListNames& names : kCuewiseLists) {
        SVXMLNewNode list(mXML, names.list);
        const int count = mLists.GetCount(names.index);
        for (int i = 0; i < count; ++i) {
            SVXMLNewNode item(mXML, names.item);
            item.AddText(mLists.GetName(names.index, i));
        }
        if (names.index == SVCuewiseListIndex::kSceneIntros)
            list.SetAttribute("Separator", mLists.GetSceneIntroSeparator());
        else if (names.index == SVCuewiseListIndex::kTimesOfDay)
            list.SetAttribute("Separator", mLists.GetTimeOfDaySeparator());
    }
}

void SVXMLCuewiseNode::Read() {
    const SVXMLReadNode cuewise(mXML, "Cuewise");
    if (!cuewise.Exists())
        return;
    for (const CuewiseListNames& names : kCuewiseLists) {
        // Clearing comes before the test for the element; placed inside it, a list the file lacks
        // would keep its old entries.
        if (names.index == SVCuewiseListIndex::kCharacters)
            mLists.Characters().clear();
        else
            mLists.Names(names.index).clear();
        // Declared outside the block below so that the setters run in either case, with an empty
        // text when the list element is missing.
        std::string separator;
        SVXMLReadNode list(mXML, names.list);
        if (list.Exists()) {
            const std::unique_ptr<SVBaseListAdapter<SVNameObject>> adapter = mLists.MakeAdapter(names.index);
            SVXMLCuewiseListNodeReader<SVBaseListAdapter<SVNameObject>> reader(mXML, *adapter);
            reader.ReadCollection(names.item);
            separator = list.GetAttribute("Separator");
        }
        if (names.index == SVCuewiseListIndex::kSceneIntros)
            mLists.SetSceneIntroSeparator(separator);
        else if (names.index == SVCuewiseListIndex::kTimesOfDay)
            mLists.SetTimeOfDaySeparator(separator);
    }
}
