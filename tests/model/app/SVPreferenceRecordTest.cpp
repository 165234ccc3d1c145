/*
 * Checks records saved as bytes under a preference key, and a single number with a limited range.
 * Load reads a record through its own Read and uses the callback to restore the defaults if the
 * stored form is unusable. Save writes the record whole, replacing what the key held.
 */
#include "model/app/SVPreferenceRecord.h"

#include "core/services/prefs/SVPreferences.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A record of two numbers whose stored form the tests can damage.
class TwoNumbers : public SVStreamObject {
public:
    // Must take the fields in the order in which Write puts them, since the stored bytes carry no
    // names.
    void Read(SVIStream& stream) override {
        stream.ReadInt(first);
        stream.ReadInt(second);
    }
    void Write(SVOStream& stream) const override {
        stream.WriteInt(first);
        stream.WriteInt(second);
    }
    // Has to reset both fields to the values of their initialisers, because a failed read may
    // leave a record partly changed.
    void SetDefaults() {
        first = 3;
        second = 4;
    }
    int first = 3;
    int second = 4;
};

// Returns true only if a stored record was read. After false the record holds its defaults of 3
// and 4.
bool Load(TwoNumbers& record, const std::string& key) {
    return SVPreferenceRecord::Load(record, key, [&record] { record.SetDefaults(); });
}

TEST(SVPreferenceRecordTest, RecordsKeepTheirDefaultsWhenMissingOrDamagedAndTheNextSaveReplacesThem) {
    SVScopedPreferences preferences;
    TwoNumbers missing;
    EXPECT_FALSE(Load(missing, sv::prefrecords::kCharacterReport));
    EXPECT_EQ(missing.first, 3);

    TwoNumbers saved;
    saved.first = 11;
    saved.second = 12;
    ASSERT_TRUE(SVPreferenceRecord::Save(saved, sv::prefrecords::kCharacterReport));
    TwoNumbers reader;
    TwoNumbers other;
    EXPECT_TRUE(Load(reader, sv::prefrecords::kCharacterReport));
    EXPECT_TRUE(Load(other, sv::prefrecords::kCharacterReport));
    EXPECT_EQ(reader.second, 12);
    EXPECT_EQ(other.second, 12);
    // The record saved last decides what is stored.
    other.second = 20;
    SVPreferenceRecord::Save(other, sv::prefrecords::kCharacterReport);
    // The reader was loaded before other saved 20 and still writes its own copy, so the stored
    // value goes from 20 to 30 and nothing is merged.
    reader.second = 30;
    SVPreferenceRecord::Save(reader, sv::prefrecords::kCharacterReport);
    TwoNumbers last;
    Load(last, sv::prefrecords::kCharacterReport);
    EXPECT_EQ(last.second, 30);

    // Two of the eight bytes: the read runs out half way and the defaults stand.
    preferences.GetDataStore().SetBytes(sv::prefrecords::kSceneReport, std::string("\x01\x02", 2));
    TwoNumbers damaged;
    // Differs from the initial 3, so finding 3 after the load proves that the defaults were
    // restored and not merely left alone.
    damaged.first = 99;
    EXPECT_FALSE(Load(damaged, sv::prefrecords::kSceneReport));
    EXPECT_EQ(damaged.first, 3);
    EXPECT_EQ(damaged.second, 4);
    EXPECT_FALSE(Load(damaged, sv::prefrecords::kSceneReport)); // reported once, read again the same
    ASSERT_TRUE(SVPreferenceRecord::Save(damaged, sv::prefrecords::kSceneReport));
    TwoNumbers replaced;
    EXPECT_TRUE(Load(replaced, sv::prefrecords::kSceneReport));
    EXPECT_EQ(replaced.second, 4);
}

TEST(SVPreferenceRecordTest, TheTagsListKindReadsBackOnlyFromZeroToThree) {
    SVScopedPreferences preferences;
    // Nothing is stored yet, so the argument comes back as the fallback.
    EXPECT_EQ(sv::prefrecords::GetNavTagsDefListType(1), 1);
    for (const std::int32_t stored : {0, 3}) {
        sv::prefrecords::SetNavTagsDefListType(stored);
        EXPECT_EQ(sv::prefrecords::GetNavTagsDefListType(1), stored);
    }
    // Both values lie outside 0 to 3. The getter then gives its argument 2, and not the 3 stored
    // by the loop above.
    for (const std::int32_t stored : {7, -1}) {
        sv::prefrecords::SetNavTagsDefListType(stored);
        EXPECT_EQ(sv::prefrecords::GetNavTagsDefListType(2), 2) << stored;
    }
}

} // namespace
