#include "core/services/SVIORequestFactory.h"

#include "core/services/SCHttpRequestFactory.h"

std::unique_ptr<SVIORequestFactory> SVIORequestFactory::CreateInstance() {
    return std::make_unique<SCHttpRequestFactory>();
}
