#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

// Base of every process-wide factory and manager: made on first use, deleted at exit,
// replaceable and resettable. After a reset the accessor answers an empty holder until a
// replacement is given. Creation and replacement are serialised, so workers may call it.
//
// The instance is made by the creation function: the one installed with SetCreator (the
// platform layer installs its subclasses this way), else T::CreateInstance() when T has one,
// else a default-constructed T when T is concrete, else nothing.
template <class T>
class SVAbstractSingleton {
public:
    using Holder = std::unique_ptr<T>;
    using Creator = std::function<std::unique_ptr<T>()>;

    virtual ~SVAbstractSingleton() = default;

    static Holder& GetInstance(std::unique_ptr<T> replacement = nullptr, bool reset = false) {
        State& state = GetState();
        std::lock_guard<std::recursive_mutex> lock(state.mutex);
        if (replacement) {
            Holder previous = std::exchange(state.instance, std::move(replacement));
            state.reset = false;
            previous.reset();
        } else if (reset) {
            Holder previous = std::move(state.instance);
            state.reset = true;
            previous.reset();
        } else if (!state.reset && !state.instance && !state.creating) {
            state.creating = true;
            try {
                state.instance = Create(state);
            } catch (...) {
                state.creating = false;
                throw;
            }
            state.creating = false;
        }
        return state.instance;
    }

    // The instance when there is one; never makes one (for steps that only act on what was
    // used, such as saving settings at shut-down).
    static T* GetExisting() {
        State& state = GetState();
        std::lock_guard<std::recursive_mutex> lock(state.mutex);
        return state.instance.get();
    }

    // Deletes the instance; GetInstance answers an empty holder from now on.
    static void Reset() { GetInstance(nullptr, true); }

    // Installs the function that makes the instance on first use.
    static void SetCreator(Creator creator) {
        State& state = GetState();
        std::lock_guard<std::recursive_mutex> lock(state.mutex);
        state.creator = std::move(creator);
    }

private:
    struct State {
        std::recursive_mutex mutex;
        Holder instance;
        Creator creator;
        bool reset = false;
        bool creating = false;
        ~State() { instance.reset(); }
    };

    // A function-local static: its destruction at exit is registered on the first call.
    static State& GetState() {
        static State state;
        return state;
    }

    static std::unique_ptr<T> Create(State& state) {
        if (state.creator)
            return state.creator();
        if constexpr (requires { { T::CreateInstance() } -> std::convertible_to<std::unique_ptr<T>>; })
            return T::CreateInstance();
        else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            return std::make_unique<T>();
        else
            return nullptr;
    }
};
