/*
 * Checks records kept in the settings file as single data values, from the raw byte storage up to
 * the application's own record. The fixture installs a private settings file, and Raw and SetRaw
 * reach it through a separate QSettings, so tests can compare or damage the exact bytes. A record
 * written through the store becomes a block, its length first and then its fields. The byte
 * storage writes back when it is destroyed, which is why the tests close it in an inner block
 * before they look at the file.
 */
#include "core/services/app/SVAppPrefs.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "platform/prefs/SCCFPreferencesStreamIMP.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "platform/prefs/SCPrefsDataStore.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVTempHome.h"

#include <QByteArray>
#include <QSettings>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

namespace {

// A record of one text.
class TextRecord : public SVStreamObject {
public:
    void Read(SVIStream& stream) override { stream.ReadString(text); }
    void Write(SVOStream& stream) const override { stream.WriteString(text); }
    // The starting text shows whether a failed read left the record alone.
    std::string text = "default";
};

class SCPrefsDataStoreTest : public testing::Test {
protected:
    SCPrefsDataStoreTest() {
        ::setenv("SCRIVORA_RESOURCE_DIR", home.Path("resources").c_str(), 1);
        sv::platform::InstallPreferences(path);
    }
    ~SCPrefsDataStoreTest() override {
        SVPrefsDataStore::Reset();
        SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
    }

    QByteArray Raw(const char* key) const {
        return QSettings(QString::fromStdString(path), QSettings::IniFormat).value(key).toByteArray();
    }
    // The sync puts the bytes in the file before the call returns, so a reader opened next finds
    // them.
    void SetRaw(const char* key, const QByteArray& bytes) const {
        QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
        settings.setValue(key, bytes);
        settings.sync();
    }

    SVTempHome home;
    const std::string path = home.GetConfigHome() + "/Scrivora/Scrivora 13.conf";
};

TEST_F(SCPrefsDataStoreTest, RecordsRoundTripAsOneDataValue) {
    SVPrefsDataStore& store = *SVPrefsDataStore::GetInstance();
    TextRecord record;
    EXPECT_FALSE(store.Read(record, "FmaP"));
    EXPECT_EQ(record.text, "default");
    EXPECT_FALSE(SVTempHome::Exists(path)); // reading writes nothing

    record.text = "a longer text than the next one";
    store.Write(record, "FmaP");
    record.text = "short";
    store.Write(record, "FmaP");
    // The block length 9 covers the text's own four-byte length, 5, and its five letters; with the
    // four bytes of the block length that makes 13. The longer text written before must leave
    // nothing behind.
    EXPECT_EQ(Raw("FmaP"), QByteArray("\x00\x00\x00\x09\x00\x00\x00\x05short", 13)); // no old tail

    TextRecord read;
    EXPECT_TRUE(store.Read(read, "FmaP"));
    EXPECT_EQ(read.text, "short");
}

TEST_F(SCPrefsDataStoreTest, StreamStorageStoresOnlyWhatWasWritten) {
    SetRaw("Data", QByteArray("0123456789"));
    {
        SCCFPreferencesStreamIMP storage(path, "Data");
        EXPECT_EQ(storage.GetSize(), 10);
        EXPECT_EQ(storage.GetPosition(), 0);
        char bytes[4] = {};
        EXPECT_EQ(storage.Read(bytes, 4), 4);
        EXPECT_EQ(std::string(bytes, 4), "0123");
        EXPECT_FALSE(storage.IsChanged());
        // Changes the value behind the open storage. If the storage wrote back its ten digits on
        // closing, the check after the block would find them.
        SetRaw("Data", QByteArray("changed meanwhile"));
    }
    EXPECT_EQ(Raw("Data"), QByteArray("changed meanwhile")); // only read: never stored back

    SetRaw("Data", QByteArray("0123456789"));
    {
        SCCFPreferencesStreamIMP storage(path, "Data"); // for reading: the old bytes stay around a write
        // Writing two bytes at position 2 replaces 2 and 3 only, so 0123456789 becomes 01ab456789.
        storage.SetPosition(2);
        storage.Write("ab", 2);
    }
    EXPECT_EQ(Raw("Data"), QByteArray("01ab456789"));
    {
        // Write mode starts from an empty block and never shows the old bytes, so the three
        // written are the whole value.
        SCCFPreferencesStreamIMP storage(path, "Data", SCCFPreferencesStreamIMP::Mode::Write);
        EXPECT_EQ(storage.GetSize(), 0);
        storage.Write("xyz", 3);
    }
    EXPECT_EQ(Raw("Data"), QByteArray("xyz"));
    {
        SCCFPreferencesStreamIMP storage(path, "Data", SCCFPreferencesStreamIMP::Mode::Write);
        storage.Write("", 0); // writing nothing still stores the (empty) block
        EXPECT_TRUE(storage.IsChanged());
    }
    EXPECT_TRUE(Raw("Data").isEmpty());
    // An empty value and a missing key both read as empty bytes; only this check tells them apart.
    EXPECT_TRUE(QSettings(QString::fromStdString(path), QSettings::IniFormat).contains("Data"));

    // The temporary QSettings saves when it is destroyed at the end of this statement, before the
    // storage opens. A plain text is not taken as data, so the size is 0.
    QSettings(QString::fromStdString(path), QSettings::IniFormat).setValue("Text", "not data");
    SCCFPreferencesStreamIMP text(path, "Text");
    EXPECT_EQ(text.GetSize(), 0);
}

// The default record as it lies in the settings file: its block length, then the 22 fields.
const QByteArray kDefaultRecord("\x00\x00\x00\x40"
                                "\x00\x00\x00\x0F\x00\x01\x00\x00\x00\x01\x00\x01\x00\x00\x03\xE8\x00\x01\x00\x01"
                                "\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x01"
                                "\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00"
                                "\x00\x00\x00\x00",
                                68);

TEST_F(SCPrefsDataStoreTest, ApplicationRecordIsSavedDurablyAndReadBack) {
    {
        SVAppPrefs app;
        ASSERT_TRUE(app.Save());
        // The first four bytes say 0x40, 64 bytes, which with themselves make the 68 of the whole
        // value.
        EXPECT_EQ(Raw("AppP"), kDefaultRecord);
        EXPECT_NE(SVTempHome::ReadFile(path).find("AppP=@ByteArray("), std::string::npos);

        app.SetFunctionKeyShortcuts(true);
        app.SetShowArcway(false);
        app.SetProductivityTimeOutInterval(600);
        app.SetVoicesLevel("premium");
        ASSERT_TRUE(app.Save());
    }
    // Just two of the four changes touch the record: byte 11 turns to 1 for the function keys and
    // byte 55 to 0 for the arcway. The interval and the voices level are stored outside it, yet
    // read back below.
    QByteArray expected = kDefaultRecord;
    expected[11] = 1;
    expected[55] = 0;
    EXPECT_EQ(Raw("AppP"), expected);

    const SVAppPrefs again;
    EXPECT_TRUE(again.GetFunctionKeyShortcuts());
    EXPECT_FALSE(again.GetShowArcway());
    EXPECT_EQ(again.GetProductivityTimeOutInterval(), 600);
    EXPECT_EQ(again.GetVoicesLevel(), "premium");
}

TEST_F(SCPrefsDataStoreTest, DamagedApplicationRecordIsReplaced) {
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("o", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Log Error");
    // The length, 9, is right, but the fields stop in the middle of one. The function key field
    // before the break holds 1, so the false expected below proves that fields already read are
    // dropped for the defaults.
    SetRaw("AppP", QByteArray("\x00\x00\x00\x09\x00\x00\x00\x0F\x00\x01\x00\x01\x00", 13));
    {
        // Constructing the object is enough to log the error and store the default record; nothing
        // calls Save. The observer therefore has to be added before this.
        const SVAppPrefs app;
        EXPECT_FALSE(app.GetFunctionKeyShortcuts());
    }
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    EXPECT_EQ(Describe(log), std::vector<std::string>{"o:Log Error"});
    EXPECT_EQ(Raw("AppP"), kDefaultRecord);
}

} // namespace
