/*
 * Edits a working copy of an element list, mElements, and pushes the state of the selected element
 * out to a window through virtual setters. The edit handlers fetch the element through Selected(),
 * change it in place and do nothing when no valid row is selected. Adding, deleting or loading
 * elements also reloads the list and the popups, selects a row and calls OnSelectionChanged, which
 * refills the controls. Elements point at each other by name through their return keys, so
 * renaming and deleting rewrite those keys too. Fonts are edited in a separate dialog whose data
 * source works on the same list.
 */
#include "model/dialogs/styles/SVElementsDialog.h"

#include "core/files/SVFileSpec.h"
#include "core/graphics/SVScreenUnits.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/dialogs/styles/SVFontDialogRunner.h"
#include "model/dialogs/styles/SVInchText.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/scriptxml/settings/SVXMLElementNode.h"
#include "model/xml/SVXML.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kNewElementNameString = 241;
constexpr char kNewElementFallbackName[] = "New Element";

// The number after the base name: blanks skipped, a sign allowed, digits saturating at the
// limits of 64 bits; a rest without digits counts as 1.
std::int64_t NumberAfter(const std::string& rest)
{
    std::size_t at = 0;
    while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < rest.size() && (rest[at] == '-' || rest[at] == '+'))
        negative = rest[at++] == '-';
    // An empty rest lands here too, so the bare base name counts as number 1 and the next new
    // element gets 2.
    if (at >= rest.size() || !std::isdigit(static_cast<unsigned char>(rest[at])))
        return 1;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at])); ++at) {
        const int digit = rest[at] - '0';
        // The test comes before the multiplication, so the product cannot overflow; once value has
        // reached kMax it stays there, however many digits follow.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace

SVElementsDialog::SVElementsDialog(const SVElementList& elements) : mElements(elements) {}

SVElementsDialog::~SVElementsDialog() = default;

// Must run after construction: the calls are virtual, and from the base constructor they would not
// reach the deriving window.
void SVElementsDialog::Initialize()
{
    PopulateElementsList();
    SelectElement(mSelected < 0 ? 0 : mSelected);
    OnSelectionChanged();
    LoadPaginatePopup();
    LoadElementPopup();
    // OnSelectionChanged has already done this once, but before the two popups were loaded; the
    // second pass sets their choices again now that they have their entries.
    UpdateBehavior();
}

// Returns null for an index outside the list, which is how the handlers notice that nothing is
// selected. The pointer leads into mElements, so fetch it anew after the list has changed rather
// than keeping it.
SVElement* SVElementsDialog::Selected()
{
    const int index = GetSelectedElement();
    return index >= 0 && index < mElements.GetCount() ? mElements.GetElement(index) : nullptr;
}

void SVElementsDialog::OnSelectionChanged()
{
    const SVElement* element = Selected();
    if (!element)
        return;
    // Places 0 to 8 are built in, so index 8 disables the name field and Delete while index 9
    // enables them.
    const bool custom = GetSelectedElement() >= kBuiltInCount;
    EnableElementName(custom);
    EnableDeleteButton(custom);
    SetElementName(element->GetName());
    UpdateBehavior();
    UpdateFont();
    UpdateParagraph();
}

void SVElementsDialog::UpdateBehavior()
{
    const SVElement* element = Selected();
    if (!element)
        return;
    EnablePaginateAsPopup(GetSelectedElement() >= kBuiltInCount);
    const SVParagraphSpec* spec = element->GetParagraphSpec();
    SetStartNewPage(spec && spec->GetNewPage());
    const SVElement::ClassType type = element->GetEffectiveClassType();
    // The range test keeps types outside kGeneral to 9 away from ClassTypeName. For those, and for
    // a type with an empty name, the popup shows the name of the list's default element instead.
    std::string typeName = type >= SVElement::kGeneral && type <= 9 ? SVElement::ClassTypeName(type) : std::string();
    if (typeName.empty()) {
        const SVElement* fallback = mElements.GetDefaultElement();
        typeName = fallback ? fallback->GetName() : std::string();
    }
    SetPaginateAs(typeName);
    SetShortcut(element->GetShortcut());
    SetNextElement(element->GetReturnKey());
}

void SVElementsDialog::UpdateFont()
{
    if (const SVElement* element = Selected())
        SetFont(sv::DescribeFont(element->GetFontSpec()));
}

// An element without a paragraph spec leaves the paragraph controls as they were; no defaults are
// shown in their place.
void SVElementsDialog::UpdateParagraph()
{
    const SVElement* element = Selected();
    const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
    if (!spec)
        return;
    // Indents are stored in points, 72 to the inch, so a stored 108 is shown as 1.5 inches. The
    // text field gets the formatted string and the stepper the plain number.
    const double left = spec->GetLeftIndent() / 72.0;
    const double right = spec->GetRightIndent() / 72.0;
    SetLeftIndent(sv::dialogs::FormatInches(left));
    SetRightIndent(sv::dialogs::FormatInches(right));
    SetLeftIndentStepper(left);
    SetRightIndentStepper(right);
    SetSpaceBefore(spec->GetSpaceBefore());
    SetAlignment(spec->GetAlignment());
    const std::int32_t spacing = spec->GetSpacing();
    // Menu places are 0 single, 1 one and a half, 2 double; a stored value that is neither of the
    // first two also shows as 2. OnSpacingChanged is the reverse mapping and has to keep the same
    // order.
    SetSpacing(spacing == SVParagraphSpec::kSingleSpacing ? 0 : spacing == SVParagraphSpec::kOneAndHalfSpacing ? 1 : 2);
}

void SVElementsDialog::ShowDuplicateNameAlert()
{
    ShowAlert(kDuplicateName, kDuplicateNameInformative, 0, nullptr, nullptr, "OK");
}

void SVElementsDialog::ShowSpaceBeforeError()
{
    ShowAlert(kSpaceBeforeError, std::string(), 0, nullptr, nullptr, "OK");
}

std::string SVElementsDialog::NewElementBaseName()
{
    std::string base = GetStringResourceText(kNewElementNameString);
    return base.empty() ? std::string(kNewElementFallbackName) : base;
}

// Looks for names that begin with the base, case included, and goes one past the highest number
// found. With "New Element" and "New Element 4" in the list the result is "New Element 5": gaps
// are not filled.
std::string SVElementsDialog::MakeUniqueName(const SVElementList& elements, const std::string& base)
{
    std::int64_t highest = 0;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const std::string& name = elements.GetElement(i)->GetName();
        if (name.compare(0, base.size(), base) != 0)
            continue;
        // Text that merely continues the base counts as well: "New Elements" leaves "s", which has
        // no digits and so gives 1. Zero and negative numbers never raise highest.
        highest = std::max(highest, NumberAfter(name.substr(base.size())));
    }
    // Zero means that the bare base name is free, because its presence would have given at least
    // 1.
    if (highest == 0)
        return base;
    // At the 64-bit limit the number is held, since adding one would overflow a signed integer.
    const std::int64_t next = highest == std::numeric_limits<std::int64_t>::max() ? highest : highest + 1;
    return base + " " + std::to_string(next);
}

std::string SVElementsDialog::MakeUniqueName() const { return MakeUniqueName(mElements, NewElementBaseName()); }

// Starts from a copy of the Action element, or a default element when the list has none, and
// replaces what must not be shared. The shortcut is cleared because two elements may not have the
// same one.
void SVElementsDialog::NewElement()
{
    const SVElement* action = mElements.GetActionElement();
    SVElement made = action ? *action : SVElement();
    made.SetName(MakeUniqueName());
    made.SetShortcuts(std::string());
    made.SetPaginateAs(SVElement::ClassTypeName(SVElement::kAction));
    AddElement(made);
}

void SVElementsDialog::AddElement(const SVElement& element)
{
    // Works on a copy, so the caller's element keeps its style sheet ID. The copy's ID is reset to
    // a default one; otherwise the new element would share the style sheet of the element it was
    // copied from.
    SVElement added = element;
    if (SVParagraphSpec* spec = added.GetParagraphSpec())
        spec->SetStyleSheetID(SVStyleSheetID());
    mElements.Append(added);
    PopulateElementsList();
    // Append puts the element last, so the last index is the new one. It has to be selected before
    // OnSelectionChanged, which reads the selection to fill the controls.
    SelectElement(mElements.GetCount() - 1);
    LoadElementPopup();
    OnSelectionChanged();
    FocusElementName();
}

// The caller passes the index it had before the change. In a list of 12, deleting index 11 selects
// 10, while deleting index 5 keeps 5, now the element that followed. A negative index becomes 0.
void SVElementsDialog::RefreshAfterListChange(int oldIndex)
{
    PopulateElementsList();
    LoadElementPopup();
    if (oldIndex >= mElements.GetCount())
        SelectElement(mElements.GetCount() - 1);
    else
        SelectElement(std::max(oldIndex, 0));
    OnSelectionChanged();
}

void SVElementsDialog::DeleteElement()
{
    const int index = GetSelectedElement();
    const SVElement* element = Selected();
    if (!element)
        return;
    // The name is copied because the element is gone after RemoveAt, and the return keys are
    // compared against it first.
    const std::string name = element->GetName();
    const std::string action = SVElement::ClassTypeName(SVElement::kAction);
    for (int i = 0; i < mElements.GetCount(); ++i) {
        // Elements that were followed by the deleted one now go on to Action, so that no return
        // key is left naming an element that has been removed.
        if (mElements.GetElement(i)->GetReturnKey() == name)
            mElements.GetElement(i)->SetReturnKey(action);
    }
    mElements.RemoveAt(index);
    RefreshAfterListChange(index);
}

// The comparison is exact, so names that differ only in case count as different. The selected
// element is compared too, and a clash shows the alert from here, so this is more than a query.
bool SVElementsDialog::IsNameUnique(const std::string& name)
{
    for (int i = 0; i < mElements.GetCount(); ++i) {
        if (mElements.GetElement(i)->GetName() == name) {
            ShowDuplicateNameAlert();
            return false;
        }
    }
    return true;
}

bool SVElementsDialog::OnElementNameChanged()
{
    SVElement* element = Selected();
    if (!element)
        return true;
    const std::string newName = GetElementName();
    const std::string oldName = element->GetName();
    // An unchanged name has to leave before IsNameUnique, which would find the element itself and
    // report a duplicate.
    if (newName == oldName)
        return true;
    if (!IsNameUnique(newName))
        return false;
    // An empty field is dropped without an alert: the element keeps its old name although the
    // result is true.
    if (newName.empty())
        return true;
    element->SetName(newName);
    // Return keys hold names, so they must follow the rename. The popup is then reloaded with the
    // new name before UpdateBehavior picks the entries in it.
    mElements.RenameReturnKeyReferences(oldName, newName);
    mElements.RebuildStyleIndex();
    LoadElementPopup();
    UpdateBehavior();
    return true;
}

bool SVElementsDialog::IsShortcutUnique(const std::string& shortcut) const
{
    if (shortcut.empty())
        return true;
    const int selected = GetSelectedElement();
    for (int i = 0; i < mElements.GetCount(); ++i) {
        // The selected element is left out, so entering its own shortcut again, even in another
        // case, is accepted.
        if (i != selected && sv::EqualsIgnoreCase(mElements.GetElement(i)->GetShortcut(), shortcut))
            return false;
    }
    return true;
}

void SVElementsDialog::OnShortcutChanged(const std::string& shortcut)
{
    SVElement* element = Selected();
    if (!element)
        return;
    // A clash only beeps: the element keeps its former shortcut, and the field is not reset from
    // here.
    if (!IsShortcutUnique(shortcut)) {
        Beep();
        return;
    }
    element->SetShortcuts(shortcut);
    mElements.RebuildStyleIndex();
}

void SVElementsDialog::OnStartNewPageChanged(bool on)
{
    if (SVElement* element = Selected()) {
        // An element may have no paragraph spec, so the change is made on a copy or on a default
        // spec and stored back. This gives the element a spec if it had none.
        SVParagraphSpec spec = element->GetParagraphSpec() ? *element->GetParagraphSpec() : SVParagraphSpec();
        spec.SetNewPage(on);
        element->SetParagraphSpec(spec);
    }
}

void SVElementsDialog::OnPaginateAsChanged(const std::string& typeName)
{
    SVElement* element = Selected();
    if (!element)
        return;
    // The type is set first, so that the lookup below asks for the effective type that results
    // from the new choice.
    element->SetPaginateAs(typeName);
    const SVElement* model = mElements.FindElementByEffectiveClassType(element->GetEffectiveClassType());
    // Only the can-hide setting is taken over from the element found for that type; indents,
    // spacing and alignment stay. Nothing is copied when the search returns the edited element
    // itself.
    if (model && model != element && model->GetParagraphSpec()) {
        SVParagraphSpec spec = element->GetParagraphSpec() ? *element->GetParagraphSpec() : SVParagraphSpec();
        spec.SetCanHide(model->GetParagraphSpec()->GetCanHide());
        element->SetParagraphSpec(spec);
    }
}

void SVElementsDialog::OnNextElementChanged(const std::string& name)
{
    if (SVElement* element = Selected())
        element->SetReturnKey(name);
}

void SVElementsDialog::SetDocument(SVDocument* document) { mDocument = document; }

void SVElementsDialog::OnSetFont()
{
    SVElement* element = Selected();
    if (!element)
        return;
    // The font dialog edits this local description through the pointer given to the data source,
    // so a cancelled dialog leaves the element's font untouched.
    SVFontDesc desc(element->GetFontSpec());
    SVDocument* document = mDocument;
    if (!document) {
        const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
        document = displays ? displays->GetFrontDocument() : nullptr;
    }
    // The identifier is the first element ID plus the selected index; with index 3 it is
    // kFirstElementID + 3. It binds the dialog to that one row, and such a request needs a
    // non-null description.
    auto source = std::make_shared<sv::_internal::SVElementsFontDialogDataSource>(
        document, SVFontDialogItem::kFirstElementID + static_cast<std::uint64_t>(GetSelectedElement()), &desc,
        mElements);
    if (sv::dialogs::RunFontDialog(source))
        element->SetFontSpec(static_cast<const SVFontSpec&>(desc));
    UpdateFont();
}

void SVElementsDialog::OnApplyFontToAll()
{
    const SVElement* element = Selected();
    if (!element)
        return;
    // Name and size are copied before the loop, which also writes to the selected element. Style
    // bits and colours of the elements stay as they are.
    const std::string name = element->GetFontSpec().GetName();
    const std::int32_t size = element->GetFontSpec().GetSize();
    for (int i = 0; i < mElements.GetCount(); ++i) {
        SVFontSpec& font = mElements.GetElement(i)->GetFontSpec();
        font.SetName(name);
        font.SetSize(size);
    }
}

bool SVElementsDialog::OnLeftIndentChanged(double inches)
{
    SVElement* element = Selected();
    if (!element)
        return true;
    const SVParagraphSpec* spec = element->GetParagraphSpec();
    const double right = spec ? spec->GetRightIndent() / 72.0 : SVParagraphSpec::kDefaultRightIndent / 72.0;
    // Exactly 1 inch of line is still allowed: with the right indent at 432 points, 6 inches, a
    // left indent of 5 is taken and 5.1 refused. True also comes back when nothing is selected.
    if (right - inches < 1.0)
        return true;
    SetLeftIndent(sv::dialogs::FormatInches(inches));
    element->SetLeftIndent(sv::dialogs::InchesToPoints(inches));
    return false;
}

bool SVElementsDialog::OnRightIndentChanged(double inches)
{
    SVElement* element = Selected();
    if (!element)
        return true;
    SVParagraphSpec spec = element->GetParagraphSpec() ? *element->GetParagraphSpec() : SVParagraphSpec();
    // Here the limit itself is refused: with the left indent at 108 points, 1.5 inches, 2.375
    // leaves exactly 0.875 and is turned down, while 2.5 is taken.
    if (inches - spec.GetLeftIndent() / 72.0 <= 0.875)
        return true;
    SetRightIndent(sv::dialogs::FormatInches(inches));
    spec.SetRightIndent(sv::dialogs::InchesToPoints(inches));
    element->SetParagraphSpec(spec);
    return false;
}

namespace {

// Shared by the alignment, spacing and space-before handlers: copies the element's spec or starts
// from a default one, lets the callable alter it and stores it back. A null element is accepted
// and ignored, so Selected() can be passed straight in.
template <class Change>
void ChangeParagraph(SVElement* element, Change change)
{
    if (!element)
        return;
    SVParagraphSpec spec = element->GetParagraphSpec() ? *element->GetParagraphSpec() : SVParagraphSpec();
    change(spec);
    element->SetParagraphSpec(spec);
}

} // namespace

void SVElementsDialog::OnAlignmentChanged(int index)
{
    ChangeParagraph(Selected(), [index](SVParagraphSpec& spec) { spec.SetAlignment(index); });
}

void SVElementsDialog::OnSpacingChanged(int index)
{
    const std::int32_t spacing = index == 0   ? SVParagraphSpec::kSingleSpacing
                                 : index == 1 ? SVParagraphSpec::kOneAndHalfSpacing
                                              : SVParagraphSpec::kDoubleSpacing;
    ChangeParagraph(Selected(), [spacing](SVParagraphSpec& spec) { spec.SetSpacing(spacing); });
}

void SVElementsDialog::OnSpaceBeforeChanged(int value)
{
    ChangeParagraph(Selected(), [value](SVParagraphSpec& spec) { spec.SetSpaceBefore(value); });
}

bool SVElementsDialog::IsSpaceBeforeText(const std::string& text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Capping at 31 keeps a long run of digits from overflowing while still marking it as too
        // large: "999" goes 9, 31, 31 and fails. Leading zeros are harmless, so "0030" passes.
        value = std::min(value * 10 + (c - '0'), kMaxSpaceBefore + 1);
    }
    return value <= kMaxSpaceBefore;
}

bool SVElementsDialog::UsesSecondModifier(const std::string& shortcut)
{
    return shortcut.find(kShortcutPrefix) != std::string::npos;
}

std::string SVElementsDialog::ShortcutFieldText(const std::string& shortcut)
{
    // Cuts the stored text down to its last character, so "Ctrl+5" gives "5". Text without the
    // prefix comes back whole.
    if (shortcut.size() < 2 || !UsesSecondModifier(shortcut))
        return shortcut;
    return shortcut.substr(shortcut.size() - 1);
}

std::string SVElementsDialog::ShortcutLabel(const std::string& shortcut)
{
    if (shortcut.empty())
        return std::string();
    const std::string key = ShortcutFieldText(shortcut);
    return (UsesSecondModifier(shortcut) ? "Ctrl+Alt+" : "Ctrl+") + key;
}

std::vector<std::string> SVElementsDialog::PaginationTypeNames()
{
    std::vector<std::string> names;
    // The upper bound 9 matches the range test in UpdateBehavior; change the two together, or the
    // popup offers names that the dialog does not show as selected.
    for (int type = SVElement::kGeneral; type <= 9; ++type)
        names.push_back(SVElement::ClassTypeName(static_cast<SVElement::ClassType>(type)));
    return names;
}

bool SVElementsDialog::LoadElementsFromFile(const std::string& path)
{
    if (path.empty() || !SVFileSpec(path).Exists())
        return false;
    // The file is read into a list of its own, and mElements is assigned only after everything has
    // succeeded, so a failed load leaves the working list as it was. Starting from the defaults
    // keeps elements that the file does not mention.
    SVElementList loaded;
    SVScriptUtils::InitializeElementsListToDefaults(&loaded);
    try {
        const SVXMLDocumentFactory::Holder& held = SVXMLDocumentFactory::GetInstance();
        // The shared factory is used when there is one; otherwise own keeps a temporary factory
        // alive until the reading is done.
        std::unique_ptr<SVXMLDocumentFactory> own = held ? nullptr : SVXMLDocumentFactory::CreateInstance();
        SVXMLDocumentFactory& factory = held ? *held : *own;
        const std::shared_ptr<SVXML> xml = factory.LoadXMLFile(path);
        if (!xml)
            return false;
        SVXMLElementNodeReader(loaded, *xml).Read();
    } catch (const std::exception&) {
        return false;
    }
    if (loaded.GetCount() == 0)
        return false;
    // Namesakes keep the document's style sheet, so its paragraphs stay on their element; the
    // others are new to the document and get a style sheet of their own when the list is applied.
    for (int i = 0; i < loaded.GetCount(); ++i) {
        SVElement& element = *loaded.GetElement(i);
        SVParagraphSpec spec = element.GetParagraphSpec() ? *element.GetParagraphSpec() : SVParagraphSpec();
        const SVElement* namesake = mElements.FindElement(element.GetName());
        // The names are compared again after FindElement, so only an exact match takes over a
        // style sheet ID, and only if that element has a paragraph spec to take it from.
        const bool keeps = namesake && namesake->GetName() == element.GetName() && namesake->GetParagraphSpec();
        spec.SetStyleSheetID(keeps ? namesake->GetParagraphSpec()->GetStyleSheetID() : SVStyleSheetID());
        element.SetParagraphSpec(spec);
    }
    // The index is rebuilt after the IDs have been replaced and before the list is copied into the
    // working list.
    loaded.RebuildStyleIndex();
    mElements = loaded;
    RefreshAfterListChange(GetSelectedElement());
    return true;
}

namespace sv::_internal {

// Keeps a reference to the dialog's list, not a copy, so the list must outlive this object.
SVElementsFontDialogDataSource::SVElementsFontDialogDataSource(SVDocument* document, std::uint64_t identifier,
                                                               SVFontDesc* desc, SVElementList& elements)
    : SVFontDialogDataSource(document, identifier, desc), mElements(elements)
{
}

SVFontDialogTargets::ElementRef SVElementsFontDialogDataSource::MakeElementRef(const SVElement& element)
{
    SVFontDialogTargets::ElementRef ref;
    // Captures the address of the dialog's list rather than this object, so the reference finds
    // the element by name in the working list instead of the document's, and stays usable as long
    // as that list lives.
    ref.list = [list = &mElements] { return list; };
    ref.name = element.GetName();
    return ref;
}

} // namespace sv::_internal
