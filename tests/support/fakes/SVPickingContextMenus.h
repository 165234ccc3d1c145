#pragma once

#include "core/services/display/SVContextMenuImp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The context-menu factory while it lives: every menu shown is recorded instead of shown, and the
// entry the test names (by command id, at any depth) is chosen; an invalid entry when it names
// none or a disabled one.
class SVPickingContextMenus {
public:
    SVPickingContextMenus() { SVContextMenuFactory::GetInstance(std::make_unique<Factory>(*this)); }
    ~SVPickingContextMenus() { SVContextMenuFactory::Reset(); }
    SVPickingContextMenus(const SVPickingContextMenus&) = delete;
    SVPickingContextMenus& operator=(const SVPickingContextMenus&) = delete;

    // The titles of the top level as shown: "-" for a separator, "(title)" for a disabled entry,
    // "title>" for a sub-menu.
    std::vector<std::string> Titles() const { return Titles(shown); }
    static std::vector<std::string> Titles(const SVContextMenuItem::List& items) {
        std::vector<std::string> titles;
        for (const SVContextMenuItem::Ptr& item : items) {
            const std::string title = item->GetTitle().GetText();
            if (item->IsSeparator())
                titles.push_back("-");
            else if (item->HasChildren())
                titles.push_back(title + ">");
            else
                titles.push_back(item->IsEnabled() ? title : "(" + title + ")");
        }
        return titles;
    }
    // The entry of the id in the last menu shown; null when it has none.
    SVContextMenuItem::Ptr Find(std::int32_t id) const { return Find(shown, id); }
    static SVContextMenuItem::Ptr Find(const SVContextMenuItem::List& items, std::int32_t id) {
        for (const SVContextMenuItem::Ptr& item : items) {
            if (item->GetCommandID() == id && !item->IsSeparator())
                return item;
            if (SVContextMenuItem::Ptr inner = Find(item->GetChildren(), id))
                return inner;
        }
        return nullptr;
    }

    // The command id of the entry to choose; 0 dismisses the menu.
    std::int32_t choice = 0;
    SVContextMenuItem::List shown;
    std::vector<SVGenericPoint<int>> locations;
    int menusShown = 0;

private:
    class Menu : public SVContextMenuImp {
    public:
        explicit Menu(SVPickingContextMenus& owner) : mOwner(owner) {}
        std::int32_t ShowMenu(std::int32_t, const SVGenericPoint<int>&) override { return 0; }
        std::int32_t ShowMenu(const SVGenericPoint<int>&) override { return 0; }
        SVContextMenuItem Track(std::int32_t, const SVGenericPoint<int>& at, const SVContextMenuItem::List& items,
                                bool flag) override {
            return Track(at, items, flag);
        }
        SVContextMenuItem Track(const SVGenericPoint<int>& at, const SVContextMenuItem::List& items, bool) override {
            mOwner.shown = items;
            mOwner.locations.push_back(at);
            ++mOwner.menusShown;
            const SVContextMenuItem::Ptr chosen = mOwner.choice ? Find(items, mOwner.choice) : nullptr;
            return chosen && chosen->IsEnabled() ? *chosen : SVContextMenuItem();
        }
        std::vector<std::string> GetMenuStrings(std::int32_t) override { return {}; }

    private:
        SVPickingContextMenus& mOwner;
    };

    class Factory : public SVContextMenuFactory {
    public:
        explicit Factory(SVPickingContextMenus& owner) : mOwner(owner) {}
        std::unique_ptr<SVContextMenuImp> Create() override { return std::make_unique<Menu>(mOwner); }

    private:
        SVPickingContextMenus& mOwner;
    };

};
