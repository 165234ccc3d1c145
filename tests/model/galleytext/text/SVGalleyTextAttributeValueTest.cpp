/*
 * Checks attribute values that hold text objects. Script texts start null and a galley text starts
 * as a new empty text; neither has a string form, so ToString gives an empty string and FromString
 * changes nothing. The fixture observes the value change notification throughout a test, so an
 * empty log shows that reading and parsing post nothing.
 */
#include "core/services/attributes/SVAttributeValue.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "support/recording/SVRecordingObserver.h"


namespace {

class SVGalleyTextAttributeValueTest : public GalleyEngineFixture {
protected:
    SVGalleyTextAttributeValueTest() { center.AddObserver(&observer, kAttributeValueChangeNotification); }
    // The observer must leave the shared centre here, because this body runs before the observer
    // and its log are destroyed.
    ~SVGalleyTextAttributeValueTest() override { center.RemoveObserver(&observer, ""); }

    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"o", &log};
};

TEST_F(SVGalleyTextAttributeValueTest, ScriptTextValuesAreNullAndHaveNoTextForm)
{
    SVAttributeValue<std::shared_ptr<SVSPText>> script;
    EXPECT_EQ(script.value, nullptr);
    EXPECT_EQ(script.ToString(), "");
    script.FromString("x");
    EXPECT_EQ(script.value, nullptr);
    SVAttributeValue<std::weak_ptr<SVSPText>> linked;
    EXPECT_TRUE(linked.value.expired());
    EXPECT_EQ(linked.ToString(), "");
    linked.FromString("x");
    EXPECT_TRUE(log.empty());
}

TEST_F(SVGalleyTextAttributeValueTest, ATextValueStartsAsANewArialTextWithoutTextForm)
{
    SVAttributeValue<std::shared_ptr<SVGalleyText>> summary;
    ASSERT_NE(summary.value, nullptr);
    EXPECT_EQ(summary.value->GetTextSize(), 0);
    // The first unit receives the length and the characters follow from index 1, so the array has
    // room for 64 characters.
    char16_t name[65] = {};
    gal_get_font_name(summary.value->GetGalleyRef(), name);
    // Arial as the font mapping gives it on this machine (one of its default substitutions).
    const std::string arial = SVFontMappingMgr::GetInstance()->GetMappedFontName("Arial");
    EXPECT_EQ(std::u16string(name + 1, name[0]), std::u16string(arial.begin(), arial.end()));
    int64_t size = 0;
    gal_get_point_size(summary.value->GetGalleyRef(), &size);
    EXPECT_EQ(size, 12);
    // A second default value must create its own text; sharing one would let an edit through one
    // value show in the other.
    SVAttributeValue<std::shared_ptr<SVGalleyText>> other;
    EXPECT_NE(other.value, summary.value);

    EXPECT_EQ(summary.ToString(), "");
    summary.FromString("ignored");
    EXPECT_EQ(summary.value->GetTextSize(), 0);
    EXPECT_TRUE(log.empty());
    // Replacing the text is the one step here that posts a notification.
    summary.SetValue(std::make_shared<SVGalleyText>());
    EXPECT_EQ(log.size(), 1u);
}

} // namespace
