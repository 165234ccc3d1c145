#pragma once

#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"

#include <memory>
#include <string>

class SVValueBase;

// Posted with the value as sender when an observable value changes through the default delegate.
inline constexpr char kAttributeValueChangeNotification[] = "SVAttributeValueChangeNotification";

// Told of every change of the values that hold it. The default behaviour posts
// "SVAttributeValueChangeNotification" with the value as sender.
class SVValueBaseDelegate {
public:
    virtual ~SVValueBaseDelegate() = default;
    virtual void ValueChanged(SVValueBase* value);
};

// An observable value: it holds its delegate weakly and hands itself to it when it changes. A
// value whose delegate is gone changes silently.
class SVValueBase : public SVSubject {
public:
    ~SVValueBase() override;

    virtual std::string ToString() const = 0;
    virtual void FromString(const std::string& text) = 0;

    void SetDelegate(std::weak_ptr<SVValueBaseDelegate>&& delegate) { mDelegate = std::move(delegate); }
    std::weak_ptr<SVValueBaseDelegate>& GetDelegate() { return mDelegate; }

    // The process-wide default delegate, made on the first call and kept until exit.
    static std::weak_ptr<SVValueBaseDelegate> GetDefaultDelegate();

protected:
    SVValueBase() = default;
    SVValueBase(const SVValueBase&) = default;
    SVValueBase& operator=(const SVValueBase&) = default;

    // Hands the value to its delegate, when the delegate still exists.
    void NotifyDelegate();

private:
    std::weak_ptr<SVValueBaseDelegate> mDelegate;
};

// Base of the objects that react to value changes. Derived classes unregister themselves.
class SVAttributeValueChangeNotificationHandlerBase : public SVObserver {
public:
    // Registers for the changes of one value, or of every value when the sender is null.
    void Register(SVSubject* sender);
    // Removes every registration of the handler.
    void Unregister();
};
