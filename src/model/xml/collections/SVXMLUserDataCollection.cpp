#include "model/xml/collections/SVXMLUserDataCollection.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLNumbers.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// A fragment copied through its bytes, so that the copy is a tree of its own.
std::shared_ptr<SVXML> CopyUserDataFragment(SVXML& fragment)
{
    SVMemObject block;
    {
        SVOStream out(block);
        fragment.Append(out);
    }
    std::shared_ptr<SVXML> copy = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    if (!copy->Parse(block))
        return nullptr;
    return copy;
}

} // namespace

SVXMLUserDataCollection::~SVXMLUserDataCollection() = default;

void SVXMLUserDataCollection::Add(Fragment fragment)
{
    if (fragment)
        mFragments.push_back(std::move(fragment));
}

std::shared_ptr<SVUserDataCollection> SVXMLUserDataCollection::Clone() const
{
    auto clone = std::make_shared<SVXMLUserDataCollection>();
    for (const Fragment& fragment : mFragments)
        clone->Add(CopyUserDataFragment(*fragment));
    return clone;
}

void SVXMLUserDataCollection::EditIntAttributes(std::string_view name, const IntAttributeEdit& edit)
{
    for (const Fragment& fragment : mFragments) {
        SVXMLForEachFragmentElement(*fragment, [&](SVXML& xml) {
            const std::string text = xml.GetAttribute(name);
            if (text.empty())
                return;
            const std::optional<int> value = edit(SVXMLReadIntOr(text));
            if (value)
                xml.SetAttribute(name, static_cast<std::int32_t>(*value));
            else
                xml.RemoveAttribute(name);
        });
    }
}

void SVXMLUserDataCollection::Write(SVOStream& stream) const
{
    stream.WriteInt(static_cast<int>(mFragments.size()));
    for (const Fragment& fragment : mFragments) {
        SVMemObject block;
        {
            SVOStream out(block);
            fragment->Append(out);
        }
        stream.WriteString(std::string(reinterpret_cast<const char*>(block.GetData()),
                                       static_cast<std::size_t>(block.GetSize())));
    }
}

void SVXMLUserDataCollection::Read(SVIStream& stream)
{
    int count = 0;
    stream.ReadInt(count);
    if (count < 0)
        throw SVFileException("Corrupted file");
    std::vector<Fragment> fragments;
    for (int i = 0; i < count; ++i) {
        std::string text;
        stream.ReadString(text);
        SVMemObject block;
        block.Write(text.data(), static_cast<int>(text.size()));
        Fragment fragment = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
        if (!fragment->Parse(block))
            throw SVFileException("Corrupted file");
        fragments.push_back(std::move(fragment));
    }
    mFragments = std::move(fragments);
}

void SVXMLUserDataCollection::Install()
{
    SVUserDataCollection::SetCreator([] { return std::make_shared<SVXMLUserDataCollection>(); });
}

void SVXMLForEachFragmentElement(SVXML& fragment, const std::function<void(SVXML&)>& visit)
{
    const SVXMLNodeHandle start = fragment.GetCurrentNode();
    const SVXMLNodeHandle root = fragment.GetRootNode();
    if (!root)
        return;
    fragment.SetCurrentNode(root);
    int depth = 0;
    bool descend = true;
    for (;;) {
        if (descend && fragment.MoveToFirstChild()) {
            ++depth;
        } else if (depth > 0 && fragment.MoveToNextSibling()) {
        } else {
            // Up until a level has a next sibling; the document element is never left.
            bool moved = false;
            while (depth > 0) {
                fragment.MoveToParent();
                --depth;
                if (depth > 0 && fragment.MoveToNextSibling()) {
                    moved = true;
                    break;
                }
            }
            if (!moved)
                break;
        }
        descend = fragment.GetNodeType() == SVXML::kElementNode;
        if (descend)
            visit(fragment);
    }
    fragment.SetCurrentNode(start);
}

void AdjustUserDataOffsets(SVXML& fragment, int change, int position, int paragraphLength)
{
    SVXMLForEachFragmentElement(fragment, [&](SVXML& xml) {
        const std::string text = xml.GetAttribute("Offset");
        if (text.empty())
            return;
        int offset = SVXMLReadIntOr(text);
        if (change < 0 && position <= offset && offset <= position - change) {
            xml.RemoveAttribute("Offset");
            return;
        }
        if (offset > position) {
            offset = std::max(offset + change, position);
            xml.SetAttribute("Offset", static_cast<std::int32_t>(offset));
        }
        if (offset > paragraphLength)
            xml.RemoveAttribute("Offset");
    });
}
