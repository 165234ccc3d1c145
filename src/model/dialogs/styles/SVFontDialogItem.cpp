/*
 * Builds the rows of the font dialog and moves formats between each row and its target.
 * InitializeFeatures and InitializeElements append to one shared row vector through the creator
 * that GetItemCreator returns, which settles for each row whether it keeps its own target, is
 * bound to the caller's format or loses its functions. Reading a row fills its pending format
 * through the getter, and Apply hands that format to the setter.
 */
#include "model/dialogs/styles/SVFontDialogItem.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "model/dialogs/styles/SVFontDialogDataSource.h"
#include "model/dialogs/styles/SVFontDialogTargets.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <utility>

SVFontDialogItem::SVFontDialogItem(std::string name, std::uint64_t identifier, Getter getter, Setter setter,
                                   Enabler enabler)
    : mName(std::move(name)), mGetter(std::move(getter)), mSetter(std::move(setter)), mEnabler(std::move(enabler)),
      mIdentifier(identifier)
{
}

SVFontDialogItem::SVFontDialogItem(std::string name) : mName(std::move(name)) {}

const SVFontDesc& SVFontDialogItem::GetFontDesc()
{
    // An empty pending format stands for not loaded yet, so a getter that answers an empty format
    // is asked again on the next call. Loading a format that defines something also makes
    // IsModified true, so Apply writes back a row that was only read.
    if (!mPending.HasAnyValid())
        mPending = GetCurrentFontDesc();
    return mPending;
}

SVFontDesc SVFontDialogItem::GetCurrentFontDesc() const { return mGetter ? mGetter() : SVFontDesc(); }

void SVFontDialogItem::Apply() const
{
    if (IsModified())
        CallSetter(mPending);
}

void SVFontDialogItem::CallSetter(const SVFontDesc& desc) const
{
    // Disabled rows and headings have no setter, so applying them changes nothing.
    if (mSetter)
        mSetter(desc);
}

bool SVFontDialogItem::IsControlEnabled(SVFontDialogControlID control) const
{
    return !mEnabler || mEnabler(control);
}

namespace sv::_internal {

namespace {

using Editable = SVFontDialogItemBase<SVFontDialogItemType::Editable>;
using Disabled = SVFontDialogItemBase<SVFontDialogItemType::Disabled>;
using Group = SVFontDialogItemBase<SVFontDialogItemType::Group>;

// The getter and setter of a row bound to the caller's format.
std::pair<SVFontDialogItem::Getter, SVFontDialogItem::Setter> BoundTo(SVFontDesc* requested)
{
    // Both functions keep the raw pointer, so the caller's format must outlive the row and its
    // copies. The setter replaces the format whole, undefined fields included.
    return {[requested] { return *requested; }, [requested](const SVFontDesc& desc) { *requested = desc; }};
}

} // namespace

SVFontDialogItemCreator GetItemCreator(std::uint64_t request, SVFontDesc* requested, SVFontDialogItems& items)
{
    // The row vector is captured by reference and must outlive the creator.
    return [request, requested, &items](std::string name, std::uint64_t id, SVFontDialogItem::Getter getter,
                                        SVFontDialogItem::Setter setter, SVFontDialogItem::Enabler enabler) {
        // Both helpers move the parameters into the row, so a call may run just one of them, once.
        // They read the parameters when they run, so a getter and setter rebound just before
        // editable() are the ones the row gets.
        const auto disabled = [&] { items.push_back(std::make_unique<Disabled>(std::move(name), id, nullptr, nullptr, nullptr)); };
        const auto editable = [&] {
            items.push_back(std::make_unique<Editable>(std::move(name), id, std::move(getter), std::move(setter),
                                                       std::move(enabler)));
        };
        // Tested before the request, so a row without a target stays disabled even when all rows
        // are asked for.
        if (!getter && !setter)
            return disabled();
        if (request == SVFontDialogItem::kAllRowsRequest)
            return editable();
        if (request == SVFontDialogItem::kSelectedTextID) {
            // Only the selected text is diverted to the caller's format; the other rows keep their
            // own targets.
            if (requested && id == SVFontDialogItem::kSelectedTextID)
                std::tie(getter, setter) = BoundTo(requested);
            return editable();
        }
        if (request == SVFontDialogItem::kSelectedTextOnlyID)
            return id == SVFontDialogItem::kSelectedTextOnlyID ? editable() : disabled();
        // With request 9 and a format, the row of element 0 edits the caller's format and every
        // other row is disabled. The element itself is then neither read nor written, though the
        // row keeps its enabler.
        if (id != request || !requested)
            return disabled();
        std::tie(getter, setter) = BoundTo(requested);
        editable();
    };
}

bool SceneNumberControlEnabled(SVFontDialogControlID control)
{
    // Unsigned subtraction wraps controls 0 to 3 to huge values, so they pass the first test. 0x7C
    // has bits 2 to 6 set, which admits controls 6 to 10: BoldButton gives 8 - 4 = 4, enabled,
    // while ColorWell gives 1 and StrikeOutButton 7, both refused.
    const std::uint32_t d = static_cast<std::uint32_t>(control) - 4u;
    return d >= 9 || ((0x7Cu >> d) & 1u) != 0;
}

void InitializeFeatures(SVTextDisplay* focused, SVDocument* document, std::uint64_t request, SVFontDesc* requested,
                        SVFontDialogItems& items)
{
    const SVFontDialogItemCreator create = GetItemCreator(request, requested, items);
    items.push_back(std::make_unique<Group>("Features"));
    // The identifier must agree with the request for the creator to leave the row editable:
    // request 1 needs 1, while request 5 gives the row 2, which differs from 5 and disables it.
    const std::uint64_t selectedID = request == SVFontDialogItem::kSelectedTextOnlyID
                                         ? SVFontDialogItem::kSelectedTextOnlyID
                                         : SVFontDialogItem::kSelectedTextID;
    if (focused) {
        if (auto* text = dynamic_cast<SVGalleyText*>(focused->GetText())) {
            const SVFontDialogTargets::TextRef ref = SVFontDialogTargets::TextRef::To(*text);
            create(
                "Selected Text", selectedID,
                [ref] {
                    // The text is looked up at each call; once it has gone, the row reads an empty
                    // format and its setter does nothing.
                    SVGalleyText* target = ref.Find();
                    return target ? target->GetFontDesc(sv::textinterface::range::SELECTION) : SVFontDesc();
                },
                [ref](const SVFontDesc& desc) {
                    if (SVGalleyText* target = ref.Find())
                        target->ApplyFontDesc(desc, sv::textinterface::range::SELECTION, true, true);
                },
                nullptr);
        }
    } else {
        create("Selected Text", SVFontDialogItem::kSelectedTextID, nullptr, nullptr, nullptr);
    }
    // Copied into the functions below, so they stay usable after this call returns.
    const SVFontDialogTargets targets(document);
    if (!targets.IsScript())
        return;
    create(
        "Scene Numbers", SVFontDialogItem::kSceneNumbersID, [targets] { return targets.GetSceneNumberFont(); },
        [targets](const SVFontDesc& desc) { targets.SetSceneNumberFont(desc); }, &SceneNumberControlEnabled);
    create(
        "Mores and Continueds", SVFontDialogItem::kMoreContinuedID, [targets] { return targets.GetMoreContinuedFont(); },
        [targets](const SVFontDesc& desc) { targets.SetMoreContinuedFont(desc); }, nullptr);
    create("Index Card", SVFontDialogItem::kIndexCardID, nullptr, nullptr, nullptr);
}

void InitializeElements(SVTextDisplay* /*display*/, SVDocument* document, std::uint64_t request,
                        SVFontDesc* requested, SVFontDialogItems& items, SVFontDialogDataSource& source)
{
    const SVFontDialogTargets targets(document);
    if (!targets.IsScript())
        return;
    SVElementList& elements = source.GetElementList();
    items.reserve(items.size() + static_cast<std::size_t>(elements.GetCount()) + 1);
    const SVFontDialogItemCreator create = GetItemCreator(request, requested, items);
    items.push_back(std::make_unique<Group>("Script Elements"));
    for (int i = 0; i < elements.GetCount(); ++i) {
        // The functions hold this reference and not the index, which could name another element
        // after the list changes. The identifier is still the position at build time: element 2
        // gets 9 + 2 = 11.
        const SVFontDialogTargets::ElementRef element = source.MakeElementRef(*elements.GetElement(i));
        create(
            elements.GetElement(i)->GetDisplayName(), SVFontDialogItem::kFirstElementID + static_cast<std::uint64_t>(i),
            [element] { return element.GetFont(); }, [element](const SVFontDesc& desc) { element.SetFont(desc); },
            nullptr);
    }
}

} // namespace sv::_internal
