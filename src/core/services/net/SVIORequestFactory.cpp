#include "core/services/net/SVIORequestFactory.h"

#include "core/services/net/SCHttpRequestFactory.h"

std::unique_ptr<SVIORequestFactory> SVIORequestFactory::CreateInstance() {
    return std::make_unique<SCHttpRequestFactory>();
}
