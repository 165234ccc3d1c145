/*
 * Keeps preferences in an in-memory map behind the interface that a platform store would offer.
 * The factory owns one Store and passes its shared pointer to each handle it makes, so a value
 * written through one handle is seen through the others. Setters turn their argument into one of
 * the kinds of Value and pass it to Store; typed getters go through Find, which answers only for
 * the kind asked for. Access to the map holds the store's mutex, which is not recursive, so code
 * holding it must not call another method that locks.
 */
#include "core/services/prefs/SVMemoryPreferences.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/SVByteOrder.h"
#include "core/text/colors/SVColor.h"

SVMemoryPreferencesFactory::SVMemoryPreferencesFactory() : mStore(std::make_shared<Store>()) {}

std::unique_ptr<SVPreferenceImp> SVMemoryPreferencesFactory::CreatePreference() const {
    // The handle shares ownership of the store, so it stays usable after the factory is gone.
    return std::make_unique<SVMemoryPreference>(mStore);
}

std::string SVMemoryPreferencesFactory::GetDomain() const { return "memory"; }

std::string SVMemoryPreferencesFactory::GetUserFullName() const { return GetAccountFullName(); }

SVMemoryPreference::SVMemoryPreference(std::shared_ptr<SVMemoryPreferencesFactory::Store> store)
    : mStore(std::move(store)) {}

template <class T>
bool SVMemoryPreference::Find(const std::string& key, T& out) const {
    std::lock_guard<std::mutex> lock(mStore->mutex);
    const auto found = mStore->values.find(key);
    if (found == mStore->values.end())
        return false;
    // get_if gives null for another kind, so a bool asked for as text leaves out as it was. The
    // value is copied while the lock is held, because another handle may replace or erase it
    // afterwards.
    const T* value = std::get_if<T>(&found->second);
    if (!value)
        return false;
    out = *value;
    return true;
}

void SVMemoryPreference::Store(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(mStore->mutex);
    mStore->values.insert_or_assign(key, std::move(value));
}

void SVMemoryPreference::GetDirectory(const std::string& key, SVDirectorySpec& value) const {
    std::string path;
    if (Find(key, path))
        value = SVDirectoryFactory::Instance().MakeDirectorySpec(path);
}

void SVMemoryPreference::GetFileSpec(const std::string& key, SVFileSpec& value) const {
    std::string path;
    if (Find(key, path))
        value = SVFileSpec(path);
}

bool SVMemoryPreference::GetBool(const std::string& key, bool& value) const { return Find(key, value); }

void SVMemoryPreference::GetColor(const std::string& key, SVColor& value) const {
    std::string text;
    if (Find(key, text))
        ApplyStoredColor(text, value);
}

void SVMemoryPreference::GetRect(const std::string& key, Rect& value) const { Find(key, value); }

void SVMemoryPreference::GetInt(const std::string& key, std::int32_t& value) const {
    SVMemoryPreferencesFactory::Data data;
    // The bytes 00 00 01 2C give 300. Longer data is accepted too, and only its first four bytes
    // are read.
    if (Find(key, data) && data.size() >= 4)
        value = static_cast<std::int32_t>(sv::bytes::LoadBE32(data.data()));
}

void SVMemoryPreference::GetString(const std::string& key, std::string& value) const { Find(key, value); }

void SVMemoryPreference::GetDictionary(const std::string& key, Dictionary& value) const {
    Dictionary stored;
    // insert skips keys already present: value {a: 1} and stored {a: 2, b: 3} give {a: 1, b: 3}.
    if (Find(key, stored))
        value.insert(stored.begin(), stored.end());
}

void SVMemoryPreference::GetLongAsData(const std::string& key, std::int64_t& value) const {
    SVMemoryPreferencesFactory::Data data;
    if (Find(key, data) && data.size() >= 8)
        value = static_cast<std::int64_t>(sv::bytes::LoadBE64(data.data()));
}

void SVMemoryPreference::GetIntFromData(const std::string& key, std::int32_t& value) const {
    SVMemoryPreferencesFactory::Data data;
    // The exact size keeps the eight bytes of a SetLongAsData value from being read as an integer
    // here.
    if (Find(key, data) && data.size() == 4)
        value = static_cast<std::int32_t>(sv::bytes::LoadBE32(data.data()));
}

bool SVMemoryPreference::HasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mStore->mutex);
    return mStore->values.count(key) != 0;
}

void SVMemoryPreference::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void SVMemoryPreference::SetDirectory(const std::string& key, const SVDirectorySpec& value) {
    Store(key, value.GetPath());
}

void SVMemoryPreference::SetFileSpec(const std::string& key, const SVFileSpec& value) {
    // For a file that does not exist nothing is written, and a path stored earlier stays.
    if (value.Exists())
        Store(key, value.GetPath());
}

void SVMemoryPreference::SetBool(const std::string& key, bool value) { Store(key, value); }

void SVMemoryPreference::SetColor(const std::string& key, const SVColor& value) { Store(key, value.ToHexString()); }

void SVMemoryPreference::SetRect(const std::string& key, const Rect& value) { Store(key, value); }

void SVMemoryPreference::SetIntAsData(const std::string& key, std::int32_t value) {
    SVMemoryPreferencesFactory::Data data(4);
    // The cast keeps the bit pattern: -2 is stored as FF FF FF FE, and the getters cast it back to
    // -2.
    sv::bytes::StoreBE32(data.data(), static_cast<std::uint32_t>(value));
    Store(key, std::move(data));
}

void SVMemoryPreference::SetDictionary(const std::string& key, const Dictionary& value) { Store(key, value); }

void SVMemoryPreference::SetLongAsData(const std::string& key, std::int64_t value) {
    SVMemoryPreferencesFactory::Data data(8);
    sv::bytes::StoreBE64(data.data(), static_cast<std::uint64_t>(value));
    Store(key, std::move(data));
}

void SVMemoryPreference::Remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mStore->mutex);
    mStore->values.erase(key);
}

std::vector<std::string> SVMemoryPreference::GetKeys() const {
    std::lock_guard<std::mutex> lock(mStore->mutex);
    std::vector<std::string> keys;
    keys.reserve(mStore->values.size());
    // The keys are copied under the lock, so the list is a snapshot that later writes do not
    // change.
    for (const auto& [key, value] : mStore->values)
        keys.push_back(key);
    return keys;
}
