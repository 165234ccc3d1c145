/*
 * Checks a store of character traits: the built-in traits and their identifiers, adding, renaming
 * and deleting traits, values that characters share, and a read whose identifiers clash with those
 * in the store. Each test starts from one helper that fills a store from table columns, then
 * drives it through its public calls and compares names, ids, value lists and holders. Traits,
 * values and characters are matched without regard to case. Steps within a test build on one
 * another, so their order matters.
 */
#include "model/cast/SVCharacterTraits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

const SVUUID kRoleId("338d378b-5235-40ad-8102-0dbe0b32ff84");
const SVUUID kAgeId("a771e8a7-0c6f-401c-ab87-b50f83fc64b4");

// The seven built-in traits, as the characters node adds them from the table's default columns.
SVCharacterTraits WithBuiltIns()
{
    SVCharacterTraits traits;
    // A column whose third field is empty makes no trait. Ten columns go in, two of them with an
    // empty field, which is why the tests count eight traits.
    std::vector<SVCharacterTraitColumn> columns = {{"Character", 120, ""}, {"Notes", 80, ""}};
    for (const auto& [name, id] : SVCharacterTraits::GetBuiltInTraits())
        columns.push_back({name, 90, name});
    columns.push_back({"Accent", 90, "Accent"});
    traits.AddBuiltInTraits(columns);
    return traits;
}

TEST(SVCharacterTraitsTest, BuiltInTraitsCarryTheirFixedIdentifiers)
{
    SVCharacterTraits traits = WithBuiltIns();
    EXPECT_EQ(traits.GetTraits().size(), 8U);
    EXPECT_EQ(traits.GetTraitId("role", false), kRoleId);
    EXPECT_EQ(traits.GetTraitId("Age", false), kAgeId);
    // Accent is added beside the built-ins and has no fixed id to compare with, so the check is
    // only that it got one.
    EXPECT_FALSE(traits.GetTraitId("Accent", false).is_nil());
    EXPECT_FALSE(traits.HasTrait("Notes"));
    // A second pass leaves the traits alone.
    const SVUUID accent = traits.GetTraitId("Accent", false);
    // The "x" in the third field must not show up as a ninth trait, and both names exist already,
    // so Accent has to keep its id.
    traits.AddBuiltInTraits({{"Accent", 1, "x"}, {"Role", 1, "x"}});
    EXPECT_EQ(traits.GetTraitId("Accent", false), accent);
    EXPECT_EQ(traits.GetTraits().size(), 8U);
}

TEST(SVCharacterTraitsTest, TraitAddRenameAndDeleteWithCaseVariants)
{
    SVCharacterTraits traits = WithBuiltIns();
    ASSERT_TRUE(traits.SetCharacterValue("Villain", "Role", "JOHN"));
    ASSERT_TRUE(traits.SetCharacterValue("42", "Age", "JOHN"));
    // MARY gets a Role value only, while JOHN has Role and Age. Deleting Role further down
    // therefore empties MARY and leaves JOHN with one value.
    ASSERT_TRUE(traits.SetCharacterValue("Hero", "role", "MARY"));

    struct Case {
        const char* what;
        bool add; // else rename
        std::string a;
        std::string b;
        bool result;
    };
    // The rows run in order on one store. Height is there for the rename to empty because an
    // earlier row added it, and the last row still finds Age because its rename to ROLE was
    // refused.
    const Case cases[] = {
        {"add in other case", true, "role", "", false},
        {"add empty", true, "", "", false},
        {"add new", true, "Height", "", true},
        {"rename onto another trait in other case", false, "Age", "ROLE", false},
        {"rename an unknown trait", false, "Weight", "Mass", false},
        {"rename to empty", false, "Height", "", false},
        {"rename a change of case only", false, "Role", "role", true},
        {"rename by a name in other case", false, "AGE", "Years", true},
    };
    for (const Case& c : cases) {
        const bool result = c.add ? traits.AddTrait(c.a) : traits.RenameTrait(c.a, c.b);
        EXPECT_EQ(result, c.result) << c.what;
    }
    // A refused rename must create neither the old name nor the new one.
    EXPECT_FALSE(traits.HasTrait("Weight"));
    EXPECT_FALSE(traits.HasTrait("Mass"));
    // Lookup ignores case but returns the stored spelling, here the one the case-only rename left.
    EXPECT_EQ(traits.GetTraitName("ROLE"), "role");
    EXPECT_EQ(traits.GetTraitId("role", false), kRoleId);
    EXPECT_EQ(traits.GetTraitId("years", false), kAgeId);
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Years"), "42") << "values survive a rename";
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Role"), "Villain");

    // Delete takes the trait from every character and drops characters left without values.
    EXPECT_FALSE(traits.DeleteTrait("Weight"));
    EXPECT_FALSE(traits.HasTrait("Weight"));
    EXPECT_TRUE(traits.DeleteTrait("ROLE"));
    EXPECT_FALSE(traits.HasTrait("Role"));
    EXPECT_EQ(traits.GetHolders().count("MARY"), 0U);
    ASSERT_EQ(traits.GetHolders().count("JOHN"), 1U);
    EXPECT_EQ(traits.GetHolders().at("JOHN").size(), 1U);
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Role"), "");
    // The trait's values go with it, and asking for the values of a missing trait gives an empty
    // list.
    EXPECT_TRUE(traits.GetTraitValues("Role").empty());
}

TEST(SVCharacterTraitsTest, ValuesAreSharedAndUniqueIgnoringCase)
{
    SVCharacterTraits traits = WithBuiltIns();
    EXPECT_TRUE(traits.AddValue("lead", "Role"));
    EXPECT_FALSE(traits.AddValue("Lead", "Role"));
    EXPECT_FALSE(traits.AddValue("", "Role"));
    EXPECT_FALSE(traits.AddValue("x", ""));
    // A value for a trait that does not exist makes the trait.
    SVUUID id = SVUUID::Nil();
    // Surrounding spaces are trimmed, so " Tall " is stored as "Tall", and the new value's id
    // comes back through the pointer. FindValueId trims too, but takes the trait first and the
    // value second, the reverse of AddValue.
    EXPECT_TRUE(traits.AddValue(" Tall ", "Stature", &id));
    EXPECT_FALSE(id.is_nil());
    EXPECT_EQ(traits.FindValueId("stature", " tall "), id);
    EXPECT_EQ(traits.GetTraitValues("Stature"), (Texts{"Tall"}));

    // Setting a character's value reuses or makes the value and replaces the earlier one.
    EXPECT_TRUE(traits.SetCharacterValue("LEAD", "Role", "JOHN"));
    // "LEAD" matched the stored "lead", and the stored spelling wins over the one passed in.
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Role"), "lead");
    EXPECT_TRUE(traits.SetCharacterValue("Villain", "Role", "JOHN"));
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Role"), "Villain");
    // "lead" stays in the list though JOHN no longer holds it. It was added first, so the list is
    // not in insertion order; a capital V comes before a small l by character code.
    EXPECT_EQ(traits.GetTraitValues("Role"), (Texts{"Villain", "lead"}));
    // An empty text clears the character's value and succeeds, whereas AddValue refuses an empty
    // text.
    EXPECT_TRUE(traits.SetCharacterValue("", "Role", "JOHN"));
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Role"), "");
    // Unlike AddValue, setting a character's value does not make a missing trait.
    EXPECT_FALSE(traits.SetCharacterValue("x", "Mood", "JOHN"));
    EXPECT_FALSE(traits.HasTrait("Mood"));
    EXPECT_TRUE(traits.GetTraitValues("Mood").empty());

    // Renaming a character moves its values; onto a character with values, those stay.
    traits.SetCharacterValue("30", "Age", "john");
    // "john" and "JOHN" are one character, so 40 replaces 30.
    traits.SetCharacterValue("40", "Age", "JOHN");
    traits.SetCharacterValue("50", "Age", "MARY");
    traits.RenameCharacter("john", "John");
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Age"), "40") << "a rename onto the same name keeps the values";
    traits.RenameCharacter("john", "jack");
    EXPECT_EQ(traits.GetCharacterValue("JACK", "Age"), "40");
    EXPECT_EQ(traits.GetHolders().count("JOHN"), 0U);
    // JACK brings 40 and MARY already has 50: her 50 stays, and JACK's entry goes.
    traits.RenameCharacter("JACK", "MARY");
    EXPECT_EQ(traits.GetCharacterValue("MARY", "Age"), "50");
    EXPECT_EQ(traits.GetHolders().count("JACK"), 0U);
}

TEST(SVCharacterTraitsTest, AReadRemapsCollidingIdentifiers)
{
    SVCharacterTraits traits = WithBuiltIns();
    SVUUID villain = SVUUID::Nil();
    ASSERT_TRUE(traits.AddValue("Villain", "Role", &villain));
    const SVUUID fileRole = SVUUID::Generate();
    const SVUUID fileValue = villain; // a file value id that the store's Role value already has
    const SVUUID otherValue = SVUUID::Generate();

    traits.BeginRead();
    EXPECT_FALSE(traits.ReadTrait("ROLE", fileRole)) << "the built-in id wins";
    EXPECT_TRUE(traits.ReadTrait("Mood", kAgeId)) << "an id another trait has gets a new one";
    EXPECT_NE(traits.GetTraitId("Mood", false), kAgeId);
    EXPECT_FALSE(traits.GetTraitId("Mood", false).is_nil());
    EXPECT_FALSE(traits.ReadTrait("", SVUUID::Generate()));
    EXPECT_FALSE(traits.ReadTrait("Pace", SVUUID::Nil()));
    // The id given for Grumpy already belongs to Villain, so Grumpy gets a new one and the store
    // remembers the pair. The holder lines still use the file's ids, so values have to be read
    // before holders; without the translation JOHN would point at Role's Villain.
    traits.ReadValue("Grumpy", fileValue, "Mood");
    traits.ReadValue("Calm", otherValue, "Mood");
    traits.ReadHolderValue(fileValue, "JOHN");
    traits.ReadHolderValue(otherValue, "JOHN"); // a second Mood value for JOHN: the first wins
    traits.EndRead();

    const SVUUID remapped = traits.RemapValueId(fileValue);
    EXPECT_NE(remapped, fileValue);
    EXPECT_EQ(traits.RemapValueId(otherValue), otherValue);
    EXPECT_EQ(traits.GetCharacterValue("JOHN", "Mood"), "Grumpy");
    EXPECT_EQ(traits.GetTraitValues("Mood"), (Texts{"Calm", "Grumpy"}));
    EXPECT_EQ(traits.GetTraitValues("Role"), (Texts{"Villain"})) << "the store's value keeps its id";
    EXPECT_EQ(traits.FindValueId("Role", "villain"), villain);

    // A new read forgets the remaps; Clear leaves them.
    traits.Clear();
    EXPECT_EQ(traits.RemapValueId(fileValue), remapped);
    EXPECT_TRUE(traits.GetTraits().empty());
    traits.BeginRead();
    EXPECT_EQ(traits.RemapValueId(fileValue), fileValue);

    // The older format's steps.
    const SVUUID old = SVUUID::Generate();
    // These calls link by id, so the order is trait, value, holder: the value names its trait's
    // id, and the assignment names the value's id.
    traits.AddTraitWithId("Role", kRoleId);
    traits.AddValueWithId("Sidekick", old, kRoleId);
    traits.AssignValue(old, "ROBIN");
    EXPECT_EQ(traits.GetCharacterValue("ROBIN", "Role"), "Sidekick");
}

} // namespace
