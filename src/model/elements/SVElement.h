#pragma once

#include "core/streams/objects/SVNameObject.h"
#include "core/text/formats/SVFontSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class SVParagraphSpec;

// An element: a kind of script paragraph (Scene Heading, Action, Dialogue ...) with its character
// and paragraph format, the elements that follow it on Enter and on Tab, the element it paginates
// as and its keyboard shortcuts. The name is the stored name of the SVNameObject; the class type
// is resolved from it. A default-constructed element has no name and class type 0: it stands for
// a paragraph whose style matches no element.
class SVElement : public SVNameObject {
public:
    // The class types; 10 and 13 are unused.
    enum ClassType : std::int32_t {
        kInvalid = 0,
        kGeneral = 1,
        kSceneHeading = 2,
        kAction = 3,
        kCharacter = 4,
        kParenthetical = 5,
        kDialogue = 6,
        kTransition = 7,
        kOutline = 8,
        kOutlineBody = 9, // the Summary element's type
        kUserDefined = 11,
        kAct = 12,
        kShot = 14,
        kCastList = 15,
        kNewAct = 16,
        kSequence = 17,
        kEndOfAct = 18,
    };

    // The follow-on rule on Tab: (Shift held, paragraph empty) → the name of the next element.
    using TabBehavior = std::function<std::string(bool shiftDown, bool paragraphEmpty)>;

    // The element type object of a class type: its rule for the element that follows on Tab when
    // the element carries no Tab behaviour of its own.
    class SVElementType {
    public:
        explicit SVElementType(ClassType type) : mType(type) {}

        ClassType GetType() const { return mType; }
        // The standard name of the element that follows on Tab.
        std::string GetTabTransition(bool shiftDown, bool paragraphEmpty) const;

    private:
        ClassType mType;
    };

    SVElement();
    explicit SVElement(const std::string& name);
    SVElement(const SVElement& other);
    SVElement& operator=(const SVElement& other);
    ~SVElement() override;

    // The process-wide empty element.
    static const SVElement& GetDefault();

    // The class type of a name, compared exactly: the standard names give their types ("Outline 1"
    // and "Outline" 8, "Summary" and "Outline Body" 9), the empty name and "Invalid" 0, any other
    // name 11.
    static ClassType ClassTypeFromName(const std::string& name);
    // The standard name of the types 1 to 9 ("Outline" for 8, "Outline Body" for 9); "" otherwise.
    static std::string ClassTypeName(ClassType type);
    // The outline level a standard element takes in the built-in set; 1 for every other name.
    static int DefaultOutlineLevel(const std::string& name);
    // The name under which an element of that name is shown and looked up: a name equal to a
    // standard name ignoring case shows as the standard name; any other name as it is.
    static std::string DisplayNameFor(const std::string& name);

    // Forgets both cached class types.
    void SetName(std::string name) override;
    std::string GetDisplayName() const { return DisplayNameFor(mName); }

    // Resolved from the own name on first use and cached.
    ClassType GetClassType() const;
    // Resolved from the paginate-as name when it is set, else from the own name; cached.
    ClassType GetEffectiveClassType() const { return EffectiveClassType(); }
    ClassType EffectiveClassType() const;

    const SVFontSpec& GetFontSpec() const { return mFontSpec; }
    SVFontSpec& GetFontSpec() { return Touched(mFontSpec); }
    void SetFontSpec(const SVFontSpec& spec) { Touched(mFontSpec) = spec; }

    // Null when the element has none.
    const SVParagraphSpec* GetParagraphSpec() const { return mParagraphSpec.get(); }
    SVParagraphSpec* GetParagraphSpec() { return Touched(mParagraphSpec).get(); }
    void SetParagraphSpec(const SVParagraphSpec& spec);
    void RemoveParagraphSpec();

    // The paragraph spec's outline level; 1 (the default of a paragraph spec) without one.
    int GetOutlineLevel() const;
    // Sets the outline level (making a paragraph spec when there is none). With adjustIndent the
    // left indent becomes 1.375 - 0.125 × (level - 3) inches in whole points; with adjustFont an
    // element of effective type 8 shifts its font size by the change of level, never below 1.
    void SetOutlineLevel(int level, bool adjustFont, bool adjustIndent);
    // Sets the left indent (making a paragraph spec when there is none). An element at outline
    // level 3 or more takes level 3 plus the indent's distance below 1.375 inches in eighths of an
    // inch, rounded and held between 0 and 8.
    void SetLeftIndent(int points);

    const std::string& GetShortcut() const { return mShortcut; }
    const std::string& GetWinShortcut() const { return mWinShortcut; }
    // Sets both shortcuts to one text.
    void SetShortcuts(const std::string& shortcut);
    void SetShortcut(const std::string& shortcut) { Touched(mShortcut) = shortcut; }
    void SetWinShortcut(const std::string& shortcut) { Touched(mWinShortcut) = shortcut; }

    // The element that follows on Enter ("ReturnKey").
    const std::string& GetReturnKey() const { return mReturnKey; }
    void SetReturnKey(const std::string& name) { Touched(mReturnKey) = name; }
    // The stored next element on Tab ("TabKey"), carried along unchanged.
    const std::string& GetTabKey() const { return mTabKey; }
    void SetTabKey(const std::string& name) { Touched(mTabKey) = name; }
    // The element whose type this one paginates as; empty is the own name. Setting it forgets the
    // cached effective class type.
    const std::string& GetPaginateAs() const { return mPaginateAs; }
    void SetPaginateAs(const std::string& name);

    const TabBehavior& GetTabBehavior() const { return mTabBehavior; }
    void SetTabBehavior(TabBehavior behavior) { Touched(mTabBehavior) = std::move(behavior); }
    // The element that follows on Tab: the own Tab behaviour when there is one, else the rule of
    // the element's class type.
    std::string GetTabTransition(bool shiftDown, bool paragraphEmpty) const;

    // Name, font spec, paragraph spec and the five names and shortcuts; the Tab behaviour and the
    // caches take no part.
    bool operator==(const SVElement& other) const;
    bool operator!=(const SVElement& other) const { return !(*this == other); }

    // How many times the element was changed, or handed out a part of itself to change, through
    // its non-const members (assignment and reading included); a copy starts from its source's
    // count. An element whose count is where it was has not been changed since, but through a
    // reference to its font or paragraph spec kept from before.
    std::uint64_t GetRevision() const { return mRevision; }

    // "Name", "FontSpec", "HasParagraphSpec", "ParagraphSpec" (only when present), "Shortcut",
    // "WinShortcut", "ReturnKey", "TabKey", "PaginateAs". The Tab behaviour is not stored: a read
    // element has none and follows its type's rule.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    // The member, once the change it is about to take is counted.
    template <class Member>
    Member& Touched(Member& member) {
        ++mRevision;
        return member;
    }
    void ForgetClassTypes();
    SVParagraphSpec& EnsureParagraphSpec();

    SVFontSpec mFontSpec;
    std::unique_ptr<SVParagraphSpec> mParagraphSpec;
    std::string mShortcut;
    std::string mWinShortcut;
    std::string mReturnKey;
    std::string mTabKey;
    std::string mPaginateAs;
    TabBehavior mTabBehavior;
    mutable std::optional<ClassType> mClassType;
    mutable std::optional<ClassType> mEffectiveClassType;
    std::uint64_t mRevision = 0;
};
