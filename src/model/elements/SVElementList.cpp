#include "model/elements/SVElementList.h"

#include "core/services/events/SVEvent.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"

#include <cstdlib>

namespace {

std::int64_t StyleNumber(const SVStyleSheetID& id) { return std::llabs(id.GetParagraphStyleID()); }

} // namespace

SVElementList::SVElementList(const SVElementList& other) : SVStreamObject(other) {
    mElements.reserve(other.mElements.size());
    for (const auto& element : other.mElements)
        mElements.push_back(std::make_unique<SVElement>(*element));
    RebuildStyleIndex();
}

SVElementList& SVElementList::operator=(const SVElementList& other) {
    if (this == &other)
        return *this;
    // The copy's indexes point into the elements it owns, which move here with them.
    SVElementList copy(other);
    SVStreamObject::operator=(other);
    mElements = std::move(copy.mElements);
    mTypeCache = std::move(copy.mTypeCache);
    mStyleIndex = std::move(copy.mStyleIndex);
    mShortcuts = std::move(copy.mShortcuts);
    return *this;
}

SVElementList::~SVElementList() = default;

const SVElement* SVElementList::GetElement(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return mElements[static_cast<std::size_t>(index)].get();
}

SVElement* SVElementList::GetElement(int index) {
    return const_cast<SVElement*>(static_cast<const SVElementList*>(this)->GetElement(index));
}

SVElement* SVElementList::Append(const SVElement& element) {
    mElements.push_back(std::make_unique<SVElement>(element));
    SVElement* added = mElements.back().get();
    RebuildStyleIndex();
    return added;
}

void SVElementList::RemoveAt(int index) {
    if (index < 0 || index >= GetCount())
        return;
    mElements.erase(mElements.begin() + index);
    RebuildStyleIndex();
}

void SVElementList::Clear() {
    mElements.clear();
    RebuildStyleIndex();
}

int SVElementList::IndexOf(const SVElement& element) const {
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        if (*mElements[i] == element)
            return static_cast<int>(i);
    }
    return -1;
}

void SVElementList::RebuildStyleIndex() {
    mTypeCache.clear();
    mStyleIndex.clear();
    mShortcuts.clear();
    // The first element of a key wins, as a search in list order would find it.
    for (const auto& element : mElements) {
        mTypeCache.emplace(element->GetClassType(), element.get());
        if (const SVParagraphSpec* spec = element->GetParagraphSpec())
            mStyleIndex.emplace(StyleNumber(spec->GetStyleSheetID()), element.get());
        const SVElementShortcut shortcut = SVElementShortcut::FromText(element->GetShortcut());
        if (!shortcut.IsEmpty())
            mShortcuts.emplace(shortcut, element.get());
    }
}

SVElement* SVElementList::FindElement(const std::string& name) const {
    for (const auto& element : mElements) {
        if (element->GetName() == name)
            return element.get();
    }
    return nullptr;
}

SVElement* SVElementList::FindElement(const SVStyleSheetID& id) const {
    const auto found = mStyleIndex.find(StyleNumber(id));
    return found == mStyleIndex.end() ? nullptr : found->second;
}

SVElement* SVElementList::FindElement(SVElement::ClassType type) const {
    const auto found = mTypeCache.find(type);
    return found == mTypeCache.end() ? nullptr : found->second;
}

SVElement* SVElementList::FindElementByDisplayName(const std::string& displayName) const {
    for (const auto& element : mElements) {
        if (element->GetDisplayName() == displayName)
            return element.get();
    }
    return nullptr;
}

SVElement* SVElementList::FindElementByEffectiveClassType(SVElement::ClassType type) const {
    for (const auto& element : mElements) {
        if (element->GetEffectiveClassType() == type)
            return element.get();
    }
    return nullptr;
}

SVElement* SVElementList::FindElementByShortcut(const SVKeyEvent& event) const {
    const SVElementShortcut shortcut = SVElementShortcut::FromEvent(event);
    if (shortcut.IsEmpty())
        return nullptr;
    if (const auto found = mShortcuts.find(shortcut); found != mShortcuts.end())
        return found->second;
    if (shortcut.ShiftMayBeIgnored()) {
        if (const auto found = mShortcuts.find(shortcut.WithoutShift()); found != mShortcuts.end())
            return found->second;
    }
    return nullptr;
}

SVElement* SVElementList::GetSummaryElement() const {
    SVElement* summary = FindElement(std::string("Summary"));
    if (summary && summary->GetClassType() == SVElement::kOutlineBody)
        return summary;
    return GetActionElement();
}

SVElement* SVElementList::GetOutlineElement() const {
    if (SVElement* named = FindElement(std::string("Outline 1")))
        return named;
    if (SVElement* named = FindElement(std::string("Outline")))
        return named;
    SVElement* highest = nullptr;
    for (const auto& element : mElements) {
        if (element->GetEffectiveClassType() != SVElement::kOutline)
            continue;
        if (!highest || element->GetOutlineLevel() > highest->GetOutlineLevel())
            highest = element.get();
    }
    return highest;
}

void SVElementList::RenameReturnKeyReferences(const std::string& oldName, const std::string& newName) {
    if (oldName.empty() || newName.empty())
        return;
    for (const auto& element : mElements) {
        if (element->GetReturnKey() == oldName)
            element->SetReturnKey(newName);
    }
}

void SVElementList::UpdateElementTabBehavior(const std::string& oldName, const std::string& newName) {
    if (oldName.empty() || newName.empty())
        return;
    RenameReturnKeyReferences(oldName, newName);
    for (const auto& element : mElements) {
        if (element->GetTabKey() == oldName)
            element->SetTabKey(newName);
        if (SVElement::TabBehavior behavior = element->GetTabBehavior()) {
            element->SetTabBehavior([behavior = std::move(behavior), oldName, newName](bool shiftDown,
                                                                                      bool paragraphEmpty) {
                std::string next = behavior(shiftDown, paragraphEmpty);
                return next == oldName ? newName : next;
            });
        }
    }
    // The renamed element is looked up under its new type.
    RebuildStyleIndex();
}

void SVElementList::Read(SVIStream& stream) {
    std::vector<SVElement> read;
    SVStreamObjectVector<SVElement>(read).Read(stream);
    std::vector<std::unique_ptr<SVElement>> elements;
    elements.reserve(read.size());
    for (SVElement& element : read)
        elements.push_back(std::make_unique<SVElement>(std::move(element)));
    mElements = std::move(elements);
    RebuildStyleIndex();
}

void SVElementList::Write(SVOStream& stream) const {
    std::vector<SVElement> copies;
    copies.reserve(mElements.size());
    for (const auto& element : mElements)
        copies.push_back(*element);
    SVStreamObjectVector<SVElement>(static_cast<const std::vector<SVElement>&>(copies)).Write(stream);
}
