#pragma once

#include "core/services/prefs/SVPreferenceImp.h"
#include "core/services/prefs/SVPreferencesFactory.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

// A preference store that lives in memory, shared by every handle of one factory: the store of
// programs and tests that run without the platform layer. Values keep the forms of the platform
// store: colours as their hex text, folders and files as path text, integers as big-endian
// bytes of data.
class SVMemoryPreferencesFactory : public SVPreferencesFactory {
public:
    using Data = std::vector<unsigned char>;
    using Value = std::variant<std::string, bool, Data, SVPreferenceImp::Dictionary, SVPreferenceImp::Rect>;

    // The values of one store. Handles lock it for every access, so workers may use their own.
    struct Store {
        std::mutex mutex;
        std::unordered_map<std::string, Value> values;
    };

    SVMemoryPreferencesFactory();

    std::unique_ptr<SVPreferenceImp> CreatePreference() const override;
    std::string GetDomain() const override; // "memory"
    std::string GetUserFullName() const override;

private:
    std::shared_ptr<Store> mStore;
};

class SVMemoryPreference : public SVPreferenceImp {
public:
    explicit SVMemoryPreference(std::shared_ptr<SVMemoryPreferencesFactory::Store> store);

    void GetDirectory(const std::string& key, SVDirectorySpec& value) const override;
    void GetFileSpec(const std::string& key, SVFileSpec& value) const override;
    bool GetBool(const std::string& key, bool& value) const override;
    void GetColor(const std::string& key, SVColor& value) const override;
    void GetRect(const std::string& key, Rect& value) const override;
    void GetInt(const std::string& key, std::int32_t& value) const override;
    void GetString(const std::string& key, std::string& value) const override;
    void GetDictionary(const std::string& key, Dictionary& value) const override;
    void GetLongAsData(const std::string& key, std::int64_t& value) const override;
    void GetIntFromData(const std::string& key, std::int32_t& value) const override;
    bool HasKey(const std::string& key) const override;

    void SetString(const std::string& key, const std::string& value) override;
    void SetDirectory(const std::string& key, const SVDirectorySpec& value) override;
    void SetFileSpec(const std::string& key, const SVFileSpec& value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetColor(const std::string& key, const SVColor& value) override;
    void SetRect(const std::string& key, const Rect& value) override;
    void SetIntAsData(const std::string& key, std::int32_t value) override;
    void SetDictionary(const std::string& key, const Dictionary& value) override;
    void SetLongAsData(const std::string& key, std::int64_t value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> GetKeys() const override;

private:
    using Value = SVMemoryPreferencesFactory::Value;

    // A copy of the value of that kind under the key; false when absent or of another kind.
    template <class T>
    bool Find(const std::string& key, T& out) const;
    void Store(const std::string& key, Value value);

    std::shared_ptr<SVMemoryPreferencesFactory::Store> mStore;
};
