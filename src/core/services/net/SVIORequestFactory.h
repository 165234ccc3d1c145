#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVIORequestImp;

// Makes the request implementation of a kind. Made on first use: the libcurl factory
// (SCHttpRequestFactory) unless another has been installed.
class SVIORequestFactory : public SVAbstractSingleton<SVIORequestFactory> {
public:
    // Null when there is no implementation for the kind.
    virtual std::unique_ptr<SVIORequestImp> Create(int kind) = 0;

    static std::unique_ptr<SVIORequestFactory> CreateInstance();
};
