/*
 * Works out from an element's name what type it is, which element follows it on Tab and what it
 * paginates as. The name and the paginate-as name are resolved on demand against one table and the
 * results cached, so whatever changes a name has to drop or replace the caches. Outline level and
 * left indent are derived from each other on one eighth-inch scale. Members that change the
 * element raise a revision count, by which a holder can tell that it changed.
 */
#include "model/elements/SVElement.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVMeasurement.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVFormatFields.h"
#include "core/text/formats/SVParagraphSpec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace fields = sv::formatfields;

namespace {

struct NamedType {
    std::string_view name;
    SVElement::ClassType type;
};

// Searched from the top for an exact match. Outline 2, Outline 3 and Note are not listed, so by
// their own names they are kUserDefined; in the built-in set their paginate-as name makes their
// effective type kOutline. The size must match the rows: with fewer rows the array would end in
// entries with an empty name and type 0.
constexpr std::array<NamedType, 19> kTypesByName = {{
    {"General", SVElement::kGeneral},
    {"Scene Heading", SVElement::kSceneHeading},
    {"Action", SVElement::kAction},
    {"Character", SVElement::kCharacter},
    {"Parenthetical", SVElement::kParenthetical},
    {"Dialogue", SVElement::kDialogue},
    {"Transition", SVElement::kTransition},
    {"Outline 1", SVElement::kOutline},
    {"Outline", SVElement::kOutline},
    {"Summary", SVElement::kOutlineBody},
    {"Outline Body", SVElement::kOutlineBody},
    {"Act", SVElement::kAct},
    {"Shot", SVElement::kShot},
    {"Cast List", SVElement::kCastList},
    {"New Act", SVElement::kNewAct},
    {"Sequence", SVElement::kSequence},
    {"End of Act", SVElement::kEndOfAct},
    {"", SVElement::kInvalid},
    {"Invalid", SVElement::kInvalid},
}};

// The names of the standard elements as shown to the writer: the type names and the names of the
// built-in set.
constexpr std::array<std::string_view, 21> kStandardNames = {
    "General",  "Scene Heading", "Action",       "Character", "Parenthetical", "Dialogue",  "Transition",
    "Outline",  "Outline 1",     "Outline 2",    "Outline 3", "Outline 4",     "Outline Body", "Summary",
    "Note",     "Act",           "Shot",         "Cast List", "New Act",       "Sequence",  "End of Act",
};

// 1.375 inches: the left indent of outline level 3; every level above it moves an eighth of an
// inch (9 points) to the left.
constexpr double kOutlineBaseIndentInches = 1.375;
constexpr double kOutlineStepInches = 0.125;
constexpr int kOutlineBaseLevel = 3;
// The same scale in points, for SetLeftIndent: 0.125 × 72 = 9 and 1.375 × 72 = 99. The inch and
// point values must change together, or setting a level and setting an indent no longer agree.
constexpr int kOutlineStepPoints = 9;
constexpr int kOutlineBaseIndentPoints = 99;
constexpr int kMostOutlineSteps = 8;

SVFontSpec ScriptFont() {
    return SVFontSpec(SVFontSpec::kScriptFontName, 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "");
}

// The size test comes first because std::equal is given no end for b. Bytes outside A to Z are
// compared as they are, whatever the locale.
bool EqualsIgnoreCaseASCII(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

} // namespace

// --- SVElementType --------------------------------------------------------------------------

std::string SVElement::SVElementType::GetTabTransition(bool shiftDown, bool paragraphEmpty) const {
    // An empty paragraph matters for Action and Character alone: Tab in an empty Action gives
    // Character, or Scene Heading with Shift, while an Action with text gives Action either way.
    switch (mType) {
    case kInvalid:
        return "Action";
    case kSceneHeading:
        return shiftDown ? "Transition" : "Action";
    case kAction:
        if (paragraphEmpty)
            return shiftDown ? "Scene Heading" : "Character";
        return "Action";
    case kCharacter:
        if (paragraphEmpty)
            return shiftDown ? "Action" : "Transition";
        return "Parenthetical";
    case kParenthetical:
        return "Dialogue";
    case kDialogue:
        return "Parenthetical";
    case kTransition:
        return shiftDown ? "Character" : "Scene Heading";
    case kUserDefined:
    case kCastList:
    case kShot:
    case kAct:
        return "Action";
    case kNewAct:
        return "Scene Heading";
    case kEndOfAct:
        return "New Act";
    default:
        return "General";
    }
}

// --- SVElement ------------------------------------------------------------------------------

SVElement::SVElement() : mFontSpec(ScriptFont()) {}

SVElement::SVElement(const std::string& name) : SVNameObject(name), mFontSpec(ScriptFont()) {}

// The paragraph spec is owned, so the copy gets one of its own. The caches come along with the
// names they were resolved from and still match them.
SVElement::SVElement(const SVElement& other)
    : SVNameObject(other), mFontSpec(other.mFontSpec),
      mParagraphSpec(other.mParagraphSpec ? std::make_unique<SVParagraphSpec>(*other.mParagraphSpec) : nullptr),
      mShortcut(other.mShortcut), mWinShortcut(other.mWinShortcut), mReturnKey(other.mReturnKey),
      mTabKey(other.mTabKey), mPaginateAs(other.mPaginateAs), mTabBehavior(other.mTabBehavior),
      mClassType(other.mClassType), mEffectiveClassType(other.mEffectiveClassType), mRevision(other.mRevision) {}

SVElement& SVElement::operator=(const SVElement& other) {
    if (this == &other)
        return *this;
    // Adds to this element's own count and does not take the source's, so a holder of the old
    // count sees the change. Self-assignment has returned by now, uncounted.
    ++mRevision;
    SVNameObject::operator=(other);
    mFontSpec = other.mFontSpec;
    mParagraphSpec = other.mParagraphSpec ? std::make_unique<SVParagraphSpec>(*other.mParagraphSpec) : nullptr;
    mShortcut = other.mShortcut;
    mWinShortcut = other.mWinShortcut;
    mReturnKey = other.mReturnKey;
    mTabKey = other.mTabKey;
    mPaginateAs = other.mPaginateAs;
    mTabBehavior = other.mTabBehavior;
    mClassType = other.mClassType;
    mEffectiveClassType = other.mEffectiveClassType;
    return *this;
}

// Defined here, where SVParagraphSpec is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
SVElement::~SVElement() = default;

const SVElement& SVElement::GetDefault() {
    static const SVElement element;
    return element;
}

SVElement::ClassType SVElement::ClassTypeFromName(const std::string& name) {
    for (const NamedType& entry : kTypesByName) {
        if (entry.name == name)
            return entry.type;
    }
    return kUserDefined;
}

// Not the inverse of ClassTypeFromName: Summary resolves to kOutlineBody, whose name is Outline
// Body, and kShot gives an empty string.
std::string SVElement::ClassTypeName(ClassType type) {
    switch (type) {
    case kGeneral:
        return "General";
    case kSceneHeading:
        return "Scene Heading";
    case kAction:
        return "Action";
    case kCharacter:
        return "Character";
    case kParenthetical:
        return "Parenthetical";
    case kDialogue:
        return "Dialogue";
    case kTransition:
        return "Transition";
    case kOutline:
        return "Outline";
    case kOutlineBody:
        return "Outline Body";
    default:
        return {};
    }
}

// These levels repeat those in InitializeElementsListToDefaults, so a change in one place belongs
// in the other as well.
int SVElement::DefaultOutlineLevel(const std::string& name) {
    if (name == "Outline 1")
        return 7;
    if (name == "New Act" || name == "End of Act")
        return 6;
    if (name == "Outline 2")
        return 5;
    if (name == "Sequence")
        return 4;
    if (name == "Outline 3")
        return 3;
    if (name == "Scene Heading")
        return 2;
    if (name == "Summary")
        return 0;
    return 1;
}

std::string SVElement::DisplayNameFor(const std::string& name) {
    for (std::string_view standard : kStandardNames) {
        if (EqualsIgnoreCaseASCII(standard, name))
            return std::string(standard);
    }
    return name;
}

void SVElement::SetName(std::string name) {
    ++mRevision;
    SVNameObject::SetName(std::move(name));
    ForgetClassTypes();
}

void SVElement::ForgetClassTypes() {
    mClassType.reset();
    mEffectiveClassType.reset();
}

SVElement::ClassType SVElement::GetClassType() const {
    if (!mClassType)
        mClassType = ClassTypeFromName(mName);
    return *mClassType;
}

// Shot with the paginate-as name Scene Heading has class type kShot and effective type
// kSceneHeading. Filling the cache is no change of the element and is not counted.
SVElement::ClassType SVElement::EffectiveClassType() const {
    if (!mEffectiveClassType)
        mEffectiveClassType = mPaginateAs.empty() ? GetClassType() : ClassTypeFromName(mPaginateAs);
    return *mEffectiveClassType;
}

void SVElement::SetParagraphSpec(const SVParagraphSpec& spec) {
    ++mRevision;
    if (mParagraphSpec)
        *mParagraphSpec = spec;
    else
        mParagraphSpec = std::make_unique<SVParagraphSpec>(spec);
}

void SVElement::RemoveParagraphSpec() { Touched(mParagraphSpec).reset(); }

SVParagraphSpec& SVElement::EnsureParagraphSpec() {
    ++mRevision;
    if (!mParagraphSpec)
        mParagraphSpec = std::make_unique<SVParagraphSpec>();
    return *mParagraphSpec;
}

int SVElement::GetOutlineLevel() const { return mParagraphSpec ? mParagraphSpec->GetOutlineLevel() : 1; }

void SVElement::SetOutlineLevel(int level, bool adjustFont, bool adjustIndent) {
    SVParagraphSpec& spec = EnsureParagraphSpec();
    // Read before the new level is written, because the font shift is the difference. A spec just
    // made counts as level 1.
    const int oldLevel = spec.GetOutlineLevel();
    spec.SetOutlineLevel(level);
    if (adjustIndent) {
        const double inches =
            kOutlineBaseIndentInches - kOutlineStepInches * (static_cast<double>(level) - kOutlineBaseLevel);
        spec.SetLeftIndent(SVMeasurement::GetRoundedPoints(inches));
    }
    if (adjustFont && EffectiveClassType() == kOutline) {
        // Size 14 going from level 5 to level 7 becomes 16. The sum is taken in 64 bits so that
        // extreme values are clamped and do not overflow.
        const std::int64_t size = static_cast<std::int64_t>(mFontSpec.GetSize()) + level - oldLevel;
        mFontSpec.SetSize(static_cast<std::int32_t>(
            std::clamp<std::int64_t>(size, 1, std::numeric_limits<std::int32_t>::max())));
    }
}

void SVElement::SetLeftIndent(int points) {
    SVParagraphSpec& spec = EnsureParagraphSpec();
    spec.SetLeftIndent(points);
    // Below level 3 the level does not depend on the indent, so such an element keeps its level
    // wherever it is moved.
    if (spec.GetOutlineLevel() < kOutlineBaseLevel)
        return;
    // 72 points give (99 - 72) / 9 = 3 steps, level 6; 108 points give -1, held at 0, level 3; 0
    // points give 11, held at 8, level 11. The level goes straight to the spec, so the indent
    // stays as given and is not moved to a step.
    const double steps =
        (static_cast<double>(kOutlineBaseIndentPoints) - static_cast<double>(points)) / kOutlineStepPoints;
    spec.SetOutlineLevel(kOutlineBaseLevel + std::clamp(sv::RoundToInt(steps), 0, kMostOutlineSteps));
}

void SVElement::SetShortcuts(const std::string& shortcut) {
    ++mRevision;
    mShortcut = shortcut;
    mWinShortcut = shortcut;
}

void SVElement::SetPaginateAs(const std::string& name) {
    ++mRevision;
    mPaginateAs = name;
    mEffectiveClassType.reset();
}

std::string SVElement::GetTabTransition(bool shiftDown, bool paragraphEmpty) const {
    if (mTabBehavior)
        return mTabBehavior(shiftDown, paragraphEmpty);
    // Takes the own type, not the effective one, and does not consult the stored Tab key. Outline
    // 2 read from a stream has no rule of its own, is kUserDefined here and leads to Action.
    return SVElementType(GetClassType()).GetTabTransition(shiftDown, paragraphEmpty);
}

bool SVElement::operator==(const SVElement& other) const {
    if (mName != other.mName || !(mFontSpec == other.mFontSpec))
        return false;
    if (static_cast<bool>(mParagraphSpec) != static_cast<bool>(other.mParagraphSpec))
        return false;
    if (mParagraphSpec && !(*mParagraphSpec == *other.mParagraphSpec))
        return false;
    return mShortcut == other.mShortcut && mWinShortcut == other.mWinShortcut && mReturnKey == other.mReturnKey &&
           mTabKey == other.mTabKey && mPaginateAs == other.mPaginateAs;
}

void SVElement::Read(SVIStream& stream) {
    ++mRevision;
    // Read into a local and handed to SetName, so the cached class types go with the old name;
    // PaginateAs below goes the same way through its setter.
    std::string name = mName;
    ReadNamedValue(stream, SVNamedValue(name, "Name"));
    SetName(std::move(name));
    ReadNamedValue(stream, SVNamedValue(mFontSpec, "FontSpec"));
    bool hasParagraphSpec = static_cast<bool>(mParagraphSpec);
    fields::ReadBool(stream, "HasParagraphSpec", hasParagraphSpec);
    if (hasParagraphSpec)
        ReadNamedValue(stream, SVNamedValue(EnsureParagraphSpec(), "ParagraphSpec"));
    else
        mParagraphSpec.reset();
    fields::ReadString(stream, "Shortcut", mShortcut);
    fields::ReadString(stream, "WinShortcut", mWinShortcut);
    fields::ReadString(stream, "ReturnKey", mReturnKey);
    fields::ReadString(stream, "TabKey", mTabKey);
    std::string paginateAs = mPaginateAs;
    fields::ReadString(stream, "PaginateAs", paginateAs);
    SetPaginateAs(paginateAs);
    // A rule from before the read would otherwise outlive it and override the type of the new
    // name.
    mTabBehavior = nullptr;
}

void SVElement::Write(SVOStream& stream) const {
    WriteNamedValue(stream, SVNamedValue(mName, "Name"));
    WriteNamedValue(stream, SVNamedValue(mFontSpec, "FontSpec"));
    // The flag goes first, since Read decides by it whether a spec follows.
    fields::WriteBool(stream, "HasParagraphSpec", static_cast<bool>(mParagraphSpec));
    if (mParagraphSpec)
        WriteNamedValue(stream, SVNamedValue(*mParagraphSpec, "ParagraphSpec"));
    fields::WriteString(stream, "Shortcut", mShortcut);
    fields::WriteString(stream, "WinShortcut", mWinShortcut);
    fields::WriteString(stream, "ReturnKey", mReturnKey);
    fields::WriteString(stream, "TabKey", mTabKey);
    fields::WriteString(stream, "PaginateAs", mPaginateAs);
}
