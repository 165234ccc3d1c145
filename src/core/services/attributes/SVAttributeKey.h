#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

// The name of an attribute. Attribute maps hash a key by its name but compare keys by identity,
// so attributes are always addressed through the program's global key objects: two key objects
// with the same name are two different keys.
class SVKeyBase {
public:
    explicit SVKeyBase(std::string name) : mName(std::move(name)) {}
    SVKeyBase(const SVKeyBase&) = delete;
    SVKeyBase& operator=(const SVKeyBase&) = delete;
    virtual ~SVKeyBase() = default;

    const std::string& GetName() const { return mName; }

private:
    std::string mName;
};

// A key whose attribute holds an SVAttributeValue<T>.
template <class T>
class SVAttributeKey : public SVKeyBase {
public:
    using ValueType = T;
    using SVKeyBase::SVKeyBase;
};

// Hash and equality of attribute maps keyed by key pointers.
struct SVKeyBaseHash {
    std::size_t operator()(const SVKeyBase* key) const { return std::hash<std::string>()(key->GetName()); }
};

struct SVKeyBaseEqual {
    bool operator()(const SVKeyBase* a, const SVKeyBase* b) const { return a == b; }
};
