#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/SVSpellCheckProcessor.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include <memory>
#include <string>

namespace spelltest {

// The real engine over Debian's en_US, as the program installs it.
inline void UseHunspell() {
    SVHunspellSpellCheckEngine::Settings settings;
    settings.dictionaryFolders = {"/usr/share/hunspell"};
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<SVHunspellSpellCheckEngine>(settings));
}

// One tick of the action's own timer; false when it has none or the tick did not run.
inline bool FireTimerOf(ManualPeriodicActionFactory& timers, const SVPeriodicAction* action) {
    ManualPeriodicActionInvoker* invoker = timers.FindInvoker(action);
    return invoker && timers.FireInvoker(*invoker);
}

// '~' per unit of [from, to) of the text that carries the misspelling mark, '.' per other one.
inline std::string Marks(const SVTextInterface& text, int from, int to) {
    std::string marks;
    for (int at = from; at < to; ++at) {
        const SVFontDesc desc = text.GetFontDesc(SVRangeSpec(at, at + 1));
        marks += desc.IsAdornmentStyleValid() && desc.GetAdornmentStyle() == SVSpellCheckProcessor::kMarked ? '~' : '.';
    }
    return marks;
}

// Counts the posts of a name from any sender while it lives.
struct NameCounter : SVObserver {
    explicit NameCounter(const char* name) { SVNotificationCenter::GetInstance().AddObserver(this, name); }
    ~NameCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    NameCounter(const NameCounter&) = delete;
    NameCounter& operator=(const NameCounter&) = delete;
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

} // namespace spelltest
