#include "core/services/net/SCHttpRequestFactory.h"

#include "core/services/net/SCHttpRequest.h"
#include "core/services/net/SVCURLRequest.h"

std::unique_ptr<SVIORequestImp> SCHttpRequestFactory::Create(int kind) {
    switch (kind) {
    case 0: return std::make_unique<SVCURLRequest>();
    case 1: return std::make_unique<SCHttpRequest>();
    default: return nullptr;
    }
}
