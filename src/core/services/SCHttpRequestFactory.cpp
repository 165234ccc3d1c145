#include "core/services/SCHttpRequestFactory.h"

#include "core/services/SCHttpRequest.h"
#include "core/services/SVCURLRequest.h"

std::unique_ptr<SVIORequestImp> SCHttpRequestFactory::Create(int kind) {
    switch (kind) {
    case 0: return std::make_unique<SVCURLRequest>();
    case 1: return std::make_unique<SCHttpRequest>();
    default: return nullptr;
    }
}
