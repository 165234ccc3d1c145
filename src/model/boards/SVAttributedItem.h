#pragma once

#include "core/services/attributes/SVAttributeKey.h"
#include "core/services/attributes/SVAttributeValue.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

// Base of list items and board items: a map from attribute key (by identity, hashed on the name)
// to its value holder. Inserting a key that is already there keeps the old value.
template <class T>
class SVAttributedItem {
public:
    using AttributeMap =
        std::unordered_map<const SVKeyBase*, std::shared_ptr<SVValueBase>, SVKeyBaseHash, SVKeyBaseEqual>;
    using AttributeVisitor = std::function<void(const SVKeyBase&, SVValueBase&)>;

    SVAttributedItem() = default;
    SVAttributedItem(const SVAttributedItem&) = delete;
    SVAttributedItem& operator=(const SVAttributedItem&) = delete;
    virtual ~SVAttributedItem() = default;

    // Calls the visitor once per attribute in map order; an empty visitor is the caller's error.
    void ForEachAttribute(const AttributeVisitor& visitor) const {
        if (!visitor)
            throw std::bad_function_call();
        for (const auto& [key, value] : mAttributes)
            visitor(*key, *value);
    }

    // A holder of V with its default, unless the key is there already.
    template <class V>
    void AddAttribute(const SVAttributeKey<V>& key) {
        if (!mAttributes.contains(&key))
            mAttributes.emplace(&key, std::make_shared<SVAttributeValue<V>>());
    }
    // A holder of V that starts from the value (its default never made), unless the key is there
    // already.
    template <class V>
    void AddAttribute(const SVAttributeKey<V>& key, V initial) {
        if (!mAttributes.contains(&key))
            mAttributes.emplace(&key, std::make_shared<SVAttributeValue<V>>(std::move(initial)));
    }
    template <class... Keys>
    void AddAttributes(const Keys&... keys) {
        (AddAttribute(keys), ...);
    }

    std::size_t GetAttributeCount() const { return mAttributes.size(); }

protected:
    // The holder of the key in this item's own map (by identity), or null.
    template <class V>
    SVAttributeValue<V>* FindOwnAttribute(const SVAttributeKey<V>& key) const {
        const auto found = mAttributes.find(&key);
        // Only AddAttribute<V> inserts under a key of V.
        return found == mAttributes.end() ? nullptr : static_cast<SVAttributeValue<V>*>(found->second.get());
    }
    // The holder of the attribute of that name in this item's own map, or null.
    std::shared_ptr<SVValueBase> FindOwnAttributeByName(const std::string& name) const {
        for (const auto& [key, value] : mAttributes)
            if (key->GetName() == name)
                return value;
        return nullptr;
    }
    const AttributeMap& GetAttributes() const { return mAttributes; }

private:
    AttributeMap mAttributes;
};
