/*
 * Merges the element settings of a script file into a template element list, and writes such a
 * list out again. Read builds its result in a separate list, mNew, so the template stays intact as
 * the source of defaults while items are read, older names are converted and leftover template
 * elements are carried over, in that order. Only then are the template's contents replaced.
 * Shortcuts are checked against mNew, so elements already in the result generally keep a contested
 * key. Space before is lines in memory and points in the file, and both directions convert it with
 * the element's font size.
 */
#include "model/scriptxml/settings/SVXMLElementNode.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScriptUtils.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLParagraphAttributes.h"
#include "model/xml/SVXMLReadNode.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Elements with these names get their paginate-as value adjusted in ReadItem.
constexpr std::array<std::string_view, 5> kElementNodeOutlineNames = {"Outline 1", "Outline 2", "Outline 3",
                                                                      "Outline 4", "Outline Body"};

bool IsElementNodeOutlineName(std::string_view name) {
    for (std::string_view outline : kElementNodeOutlineNames)
        if (name == outline)
            return true;
    return false;
}

// The outline levels the older files' outline and act elements take.
int ElementNodeLegacyOutlineLevel(const std::string& name) {
    // "Outline 4" and "Outline Body" are not listed because ConvertOlderVersion handles them by
    // renaming. A name outside the table gives -1, which the caller takes as "leave the level
    // alone".
    static const std::array<std::pair<std::string_view, int>, 6> levels = {{{"Outline 1", 7},
                                                                            {"New Act", 6},
                                                                            {"End of Act", 6},
                                                                            {"Outline 2", 5},
                                                                            {"Sequence", 4},
                                                                            {"Outline 3", 3}}};
    for (const auto& [levelName, level] : levels)
        if (name == levelName)
            return level;
    return -1;
}

// Whether an element of the list other than `self` already uses the shortcut.
bool ElementNodeShortcutTaken(const SVElementList& list, const std::string& shortcut, bool windows,
                              const SVElement* self = nullptr) {
    // Empty means no shortcut, and any number of elements may have none.
    if (shortcut.empty())
        return false;
    for (int i = 0; i < list.GetCount(); ++i) {
        const SVElement* element = list.GetElement(i);
        if (element != self && (windows ? element->GetWinShortcut() : element->GetShortcut()) == shortcut)
            return true;
    }
    return false;
}

// Both display name and class type must agree, the same match ReadItem uses to find its starting
// element.
bool ElementNodeHasTwin(const SVElementList& list, const SVElement& element) {
    const std::string display = element.GetDisplayName();
    const SVElement::ClassType type = element.GetClassType();
    for (int i = 0; i < list.GetCount(); ++i) {
        const SVElement* other = list.GetElement(i);
        if (other->GetDisplayName() == display && other->GetClassType() == type)
            return true;
    }
    return false;
}

bool ElementNodeHasOutline(const SVElementList& list) {
    // The effective class type is tested here and again in CarryOver, so both lists are judged by
    // the same idea of an outline element.
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetElement(i)->GetEffectiveClassType() == SVElement::kOutline)
            return true;
    return false;
}

// Half away from zero.
int ElementNodeRoundedLines(double points, int size) {
    // For example, 18 points at size 12 are 1.5 lines and become 2. The caller must make sure that
    // size is above zero.
    return static_cast<int>(std::lround(points / static_cast<double>(size)));
}

SVParagraphSpec ElementNodeParagraphSpec(const SVElement& element) {
    // The result is a copy, with a default spec for an element that has none. A change to it takes
    // effect only after SetParagraphSpec stores it back.
    return element.GetParagraphSpec() ? *element.GetParagraphSpec() : SVParagraphSpec();
}

} // namespace

SVXMLElementNodeReader::SVXMLElementNodeReader(SVElementList& templateList, SVXML& xml)
    : SVXMLCollectionReader(xml), mTemplate(templateList) {}

SVXMLElementNodeReader::~SVXMLElementNodeReader() = default;

void SVXMLElementNodeReader::Read() {
    // ReadItem appends to this list, so it works only while Read is running.
    mNew = std::make_unique<SVElementList>();
    ReadCollection("ElementSettings");
    int version = SVXMLGetDocumentVersion(mXML);
    // A version below 1 is treated as 6, which skips the conversion for older files.
    if (version < 1)
        version = 6;
    if (version <= 5)
        ConvertOlderVersion();
    // This must follow the conversion, so that template elements are compared with the converted
    // names. Otherwise a template "Summary" could be added beside an "Outline Body" that is about
    // to take that name.
    CarryOver();
    mTemplate = *mNew;
    // The style index has to match the elements just copied in.
    mTemplate.RebuildStyleIndex();
    mNew.reset();
}

void SVXMLElementNodeReader::ReadItem() {
    SVElement element;
    // Setting the name on a blank element yields the display name and class type that the template
    // search below compares.
    element.SetName(mXML.GetAttribute("Type"));
    const std::string display = element.GetDisplayName();
    if (display.empty())
        return;

    // The starting point: the template's element of this name and class type, else one built
    // from the template's Action element.
    const SVElement* start = nullptr;
    // The loop ends at the first match, so template order decides between equal candidates.
    for (int i = 0; i < mTemplate.GetCount() && !start; ++i) {
        const SVElement* candidate = mTemplate.GetElement(i);
        if (candidate->GetDisplayName() == display && candidate->GetClassType() == element.GetClassType())
            start = candidate;
    }
    if (start) {
        element = *start;
    } else {
        // The copy overwrites the name set above, so it is set again. The shortcuts and the style
        // sheet ID belong to the copied element and are cleared, so that the new one does not
        // share them.
        const SVElement* action = mTemplate.GetDefaultElement();
        element = action ? *action : SVElement::GetDefault();
        element.SetName(display);
        element.SetShortcut(std::string());
        element.SetWinShortcut(std::string());
        element.SetReturnKey("Action");
        element.SetPaginateAs("Action");
        SVParagraphSpec spec = ElementNodeParagraphSpec(element);
        spec.SetStyleSheetID(SVStyleSheetID());
        element.SetParagraphSpec(spec);
    }

    // The font comes before the paragraph settings, because space before is divided by the font
    // size below and needs the size the file gives.
    SVFontDesc font;
    SVXMLReadFontSpec(mXML, font);
    SVXMLApplyFontDesc(element.GetFontSpec(), font);

    {
        // While this node object lives, attributes are read from "ParagraphSpec". The block ends
        // its life before "Behavior" is looked up.
        const SVXMLReadNode node(mXML, "ParagraphSpec");
        if (node.Exists()) {
            SVParagraphDesc desc;
            SVXMLParagraphAttributes(mXML, display).Read(desc);
            // Starts from the values the element already has. Each setter below runs only for a
            // value the file supplied, so the others keep their template value.
            SVParagraphSpec spec = ElementNodeParagraphSpec(element);
            if (desc.IsStyleSheetIDValid())
                spec.SetStyleSheetID(desc.GetStyleSheetID());
            if (desc.IsLeftIndentValid())
                spec.SetLeftIndent(desc.GetLeftIndent());
            if (desc.IsRightIndentValid())
                spec.SetRightIndent(desc.GetRightIndent());
            if (desc.IsFirstIndentValid())
                spec.SetFirstIndent(desc.GetFirstIndent());
            // The file holds points, the element lines of its font size; without a usable size the
            // template's space before stays.
            const int size = element.GetFontSpec().GetSize();
            if (desc.IsSpaceBeforeValid() && size > 0)
                spec.SetSpaceBefore(ElementNodeRoundedLines(desc.GetSpaceBefore(), size));
            if (desc.IsSpacingValid())
                spec.SetSpacing(desc.GetSpacing());
            if (desc.IsLeadingValid())
                spec.SetLeading(desc.GetLeading());
            if (desc.IsPageBreakValid())
                spec.SetNewPage(desc.GetNewPage());
            if (desc.IsAlignmentValid())
                spec.SetAlignment(desc.GetAlignment());
            element.SetParagraphSpec(spec);
        }
    }

    {
        const SVXMLReadNode node(mXML, "Behavior");
        // Without "Behavior" these stay empty, yet the steps below still run: a kept shortcut is
        // still checked for a clash, and the Windows shortcut still follows the plain one.
        std::string paginateAs, shortcut, winShortcut, returnKey, tabKey;
        bool noShortcut = false;
        bool noWinShortcut = false;
        if (node.Exists()) {
            paginateAs = mXML.GetAttribute("PaginateAs");
            shortcut = mXML.GetAttribute("Shortcut");
            winShortcut = mXML.GetAttribute("WinShortcut");
            returnKey = mXML.GetAttribute("ReturnKey");
            tabKey = mXML.GetAttribute("TabKey");
            // "None" stated beside an empty shortcut; a shortcut given wins over it.
            noShortcut = shortcut.empty() && SVXMLStringToBool(mXML.GetAttribute("NoShortcut"), false);
            noWinShortcut = winShortcut.empty() && SVXMLStringToBool(mXML.GetAttribute("NoWinShortcut"), false);
        }
        if (!paginateAs.empty())
            element.SetPaginateAs(paginateAs);
        // An outline name is turned into a paginate-as class: "Outline 2" stated to paginate as
        // "Outline 2" ends up with "Outline", while "Outline Body" keeps its own. A different
        // stated class is respected unless the element's effective type is general.
        if (IsElementNodeOutlineName(element.GetName()) &&
            (element.GetEffectiveClassType() == SVElement::kGeneral || IsElementNodeOutlineName(paginateAs)))
            element.SetPaginateAs(element.GetName() == "Outline Body" ? "Outline Body" : "Outline");
        // If the shortcut given is already taken, the element holds on to the template's one for
        // now, and the clash test below clears that too if it is in use.
        if (noShortcut)
            element.SetShortcut(std::string());
        else if (!shortcut.empty() && !ElementNodeShortcutTaken(*mNew, shortcut, false))
            element.SetShortcut(shortcut);
        // A kept shortcut that an element already read uses would put two elements on one key,
        // unless the file itself gave both that key (the built-in General and Cast List share
        // one function key): what the file says comes back as it was saved.
        if (element.GetShortcut() != shortcut && ElementNodeShortcutTaken(*mNew, element.GetShortcut(), false))
            element.SetShortcut(std::string());
        // The plain shortcut must be final by now, since it serves as the Windows shortcut when
        // the file gives none.
        if (noWinShortcut)
            element.SetWinShortcut(std::string());
        else if (winShortcut.empty())
            element.SetWinShortcut(element.GetShortcut());
        else if (!ElementNodeShortcutTaken(*mNew, winShortcut, true))
            element.SetWinShortcut(winShortcut);
        // What the file asks for on Windows: its own value, or else the plain shortcut. An element
        // that holds exactly this value keeps it even when another has it too, as for the plain
        // shortcut.
        const std::string& statedWin = winShortcut.empty() ? shortcut : winShortcut;
        if (element.GetWinShortcut() != statedWin && ElementNodeShortcutTaken(*mNew, element.GetWinShortcut(), true))
            element.SetWinShortcut(std::string());
        if (!returnKey.empty())
            element.SetReturnKey(returnKey);
        if (!tabKey.empty())
            element.SetTabKey(tabKey);
    }

    {
        const SVXMLReadNode node(mXML, "Outline");
        if (node.Exists()) {
            const std::string levelText = mXML.GetAttribute("Level");
            if (!levelText.empty()) {
                // A level that is present but unreadable becomes -1.
                const int level = SVXMLReadIntOr(levelText, -1);
                // The level held before the file's value is applied decides where the new one
                // goes: an outline element above level 3 takes it on the element itself, the
                // others in their paragraph spec.
                if (element.GetEffectiveClassType() == SVElement::kOutline && element.GetOutlineLevel() > 3) {
                    element.SetOutlineLevel(level, false, true);
                } else {
                    SVParagraphSpec spec = ElementNodeParagraphSpec(element);
                    spec.SetOutlineLevel(level);
                    element.SetParagraphSpec(spec);
                }
            }
            const std::string canHide = mXML.GetAttribute("CanHide");
            // The text is tested first, so a missing value keeps the template's setting, while an
            // unreadable one means false.
            if (!canHide.empty()) {
                SVParagraphSpec spec = ElementNodeParagraphSpec(element);
                spec.SetCanHide(SVXMLStringToBool(canHide, false));
                element.SetParagraphSpec(spec);
            }
        }
    }

    // Appended last, so that the shortcut checks above saw only the elements before this one and
    // not the element itself.
    mNew->Append(element);
}

void SVXMLElementNodeReader::ConvertOlderVersion() {
    // In the rest of this method newSummary only tells whether the file brought a "Summary" of its
    // own.
    SVElement* newSummary = mNew->FindElement(std::string("Summary"));
    SVElement* newNote = mNew->FindElement(std::string("Note"));
    const SVElement* templateSummary = mTemplate.FindElement(std::string("Summary"));
    const SVElement* templateNote = mTemplate.FindElement(std::string("Note"));
    // The names the converted elements take, fixed before any element is renamed.
    const SVElement* noteSource = newNote ? newNote : templateNote;
    const std::string noteName = noteSource ? noteSource->GetName() : std::string();
    // Held as a copy, like the name, because the "Note" branch below may overwrite the very
    // element noteSource points to.
    const SVElement::TabBehavior noteRule = noteSource ? noteSource->GetTabBehavior() : SVElement::TabBehavior();

    for (int i = 0; i < mNew->GetCount(); ++i) {
        SVElement* element = mNew->GetElement(i);
        const std::string name = element->GetName();
        if (name == "Outline Body") {
            // If the file already has a "Summary", "Outline Body" keeps its name, which avoids a
            // second element called "Summary".
            if (!newSummary && templateSummary) {
                element->SetName(templateSummary->GetName());
                element->SetTabBehavior(templateSummary->GetTabBehavior());
            }
        } else if (name == "Outline 4") {
            // Takes over the note's name and Tab behaviour. With no note in either list the
            // element stays as read.
            if (noteSource) {
                element->SetName(noteName);
                element->SetTabBehavior(noteRule);
            }
        } else if (name == "Note") {
            // A template without a "Note" keeps the file's element as read.
            if (templateNote)
                *element = *templateNote;
        } else if (const int level = ElementNodeLegacyOutlineLevel(name); level >= 0) {
            element->SetOutlineLevel(level, false, false);
        }
    }
    // Follows the rename above: an Enter key still naming "Outline Body" would lead to a name that
    // was just replaced. The condition is the same, so this runs only when such a rename could
    // happen.
    if (!newSummary && templateSummary)
        for (int i = 0; i < mNew->GetCount(); ++i) {
            SVElement* element = mNew->GetElement(i);
            if (element->GetReturnKey() == "Outline Body")
                element->SetReturnKey(templateSummary->GetName());
        }
}

void SVXMLElementNodeReader::CarryOver() {
    // Outline elements of the template join only when the file brought none of its own.
    const bool fileHasOutline = ElementNodeHasOutline(*mNew);
    // The outline test was made once, before this loop. Repeating it inside would let the first
    // outline element carried over shut out the remaining ones.
    for (int i = 0; i < mTemplate.GetCount(); ++i) {
        // A copy, so clearing shortcuts or renaming below leaves the template element as it is.
        SVElement element = *mTemplate.GetElement(i);
        if (element.GetEffectiveClassType() == SVElement::kOutline) {
            if (fileHasOutline)
                continue;
        } else if (ElementNodeHasTwin(*mNew, element)) {
            continue;
        }
        // Elements already in the result keep their keys, and the one joining gives up a key in
        // use. The plain and the Windows shortcut are checked separately, so it may lose just one
        // of them.
        if (ElementNodeShortcutTaken(*mNew, element.GetShortcut(), false))
            element.SetShortcut(std::string());
        if (ElementNodeShortcutTaken(*mNew, element.GetWinShortcut(), true))
            element.SetWinShortcut(std::string());
        // A name can still be in use here, for instance by an element of another class type, which
        // does not count as a twin. The joining element is the one renamed.
        if (mNew->FindElement(element.GetName()))
            element.SetName(SVScriptUtils::MakeUniqueElementName(mNew.get(), element.GetName()).second);
        mNew->Append(element);
    }
}

void SVXMLElementNodeWriter::Write() {
    for (int i = 0; i < mElements.GetCount(); ++i) {
        const SVElement& element = *mElements.GetElement(i);
        const std::string display = element.GetDisplayName();
        // The inner blocks end each child node before the next one starts, which makes them
        // siblings inside this node.
        SVXMLNewNode node(mXML, "ElementSettings");
        node.SetAttribute("Type", display);
        SVXMLWriteFontSpecWithColors(mXML, element.GetFontSpec());
        {
            SVParagraphSpec spec = ElementNodeParagraphSpec(element);
            // Lines become points: 2 lines at size 12 are written as 24, and reading divides by 12
            // to get 2 again. The spec is a copy, so the element keeps its lines.
            spec.SetSpaceBefore(spec.GetSpaceBefore() * element.GetFontSpec().GetSize());
            const SVXMLNewNode paragraph(mXML, "ParagraphSpec");
            SVXMLParagraphAttributes(mXML, display).Write(SVParagraphDesc(spec));
        }
        {
            SVXMLNewNode behavior(mXML, "Behavior");
            // Writes the class the element effectively has, under its class name, rather than a
            // paginate-as text it may hold.
            behavior.SetAttribute("PaginateAs", SVElement::ClassTypeName(element.GetEffectiveClassType()));
            behavior.SetAttribute("Shortcut", element.GetShortcut());
            behavior.SetAttribute("WinShortcut", element.GetWinShortcut());
            // An empty shortcut alone reads as "keep the template's": "none" is said beside it.
            if (element.GetShortcut().empty())
                behavior.SetAttribute("NoShortcut", SVXMLBoolToString(true));
            if (element.GetWinShortcut().empty())
                behavior.SetAttribute("NoWinShortcut", SVXMLBoolToString(true));
            behavior.SetAttribute("ReturnKey", element.GetReturnKey());
            behavior.SetAttribute("TabKey", element.GetTabKey());
        }
        {
            SVXMLNewNode outline(mXML, "Outline");
            outline.SetAttribute("Level", static_cast<std::int32_t>(element.GetOutlineLevel()));
            outline.SetAttribute("CanHide", SVXMLBoolToString(ElementNodeParagraphSpec(element).GetCanHide()));
        }
    }
}
