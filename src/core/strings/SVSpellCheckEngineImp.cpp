#include "core/strings/SVSpellCheckEngineImp.h"

SVSpellCheckEngineImp* GetSpellCheckEngine() {
    return SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance().get();
}
