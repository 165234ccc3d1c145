#pragma once

#include "core/services/tokens/SVObjectTokenBase.h"
#include "core/services/tokens/SVTokenParam.h"

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

// A token that carries the edit's arguments, one parameter per element of Args in that order,
// each declared as the edit declares it (a reference is held by address, a value by copy). The
// serialised form is the name, what WriteExtra adds, then each argument. The parameters live in
// the token itself, so building a token allocates nothing for them.
template <class T, class... Args>
class SVObjectDelegateToken : public SVObjectTokenBase<T> {
public:
    static constexpr std::size_t kParameterCount = sizeof...(Args);

    template <class... U>
        requires(sizeof...(U) == sizeof...(Args))
    SVObjectDelegateToken(T* publisher, std::string name, bool publish, U&&... arguments)
        : SVObjectTokenBase<T>(std::move(name), publish, publisher), mParameters(std::forward<U>(arguments)...) {}

    ~SVObjectDelegateToken() override { this->CompleteOnDestruction(); }

    void Write(SVOStream& stream) const override {
        stream.WriteString(this->GetName());
        WriteExtra(stream);
        WriteParameters(stream);
    }

    // Adds nothing here.
    virtual void WriteExtra(SVOStream&) const {}

    std::array<const SVTokenParamBase*, kParameterCount> GetParameters() const {
        return std::apply([](const auto&... parameter) {
            return std::array<const SVTokenParamBase*, kParameterCount>{&parameter...};
        }, mParameters);
    }

    template <std::size_t I>
    const auto& GetArgument() const {
        return std::get<I>(mParameters).Get();
    }
    // Replaces the argument at I, which the token holds by copy.
    template <std::size_t I, class V>
    void SetArgument(V&& value) {
        std::get<I>(mParameters).Set(std::forward<V>(value));
    }

protected:
    void WriteParameters(SVOStream& stream) const {
        std::apply([&stream](const auto&... parameter) { (parameter.Write(stream), ...); }, mParameters);
    }

private:
    std::tuple<SVTokenParam<Args>...> mParameters;
};
