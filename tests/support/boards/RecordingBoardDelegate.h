#pragma once

#include "core/files/SVFileSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardDelegate.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A board delegate that writes every call it receives, with its arguments, as one line of its log
// (ids by the test's names for them when it has them), and answers as it is told: active or not,
// a scroll position, a visible area, a drag permission, an undo preparer. The default hit test,
// area growth and zoom behaviour run behind their lines.
class RecordingBoardDelegate : public SVDisplayBoardDelegate {
public:
    explicit RecordingBoardDelegate(std::string name = "view") : mName(std::move(name)) {}

    bool IsActive() const override { return active; }
    void DidPushItemToBack(SVDisplayBoard&, const SVUUID& id) override { Log("pushed back " + Name(id)); }
    void DidPushItemToFront(SVDisplayBoard&, const SVUUID& id) override { Log("pushed front " + Name(id)); }
    void DidSelectItem(SVDisplayBoard&, const SVUUID& id) override { Log("selected " + Name(id)); }
    void DidSelectItemText(SVDisplayBoard&) override { Log("selected text"); }
    void DidUnselectItem(SVDisplayBoard&, const SVUUID& id) override { Log("unselected " + Name(id)); }
    void RedisplayItemFrame(SVDisplayBoard&, const SVUUID& id) override { Log("redisplay " + Name(id)); }
    void SyncItemEditor(SVDisplayBoard& board, const SVUUID& id, bool flag) override
    {
        Log("sync " + Name(id) + (flag ? " true" : " false"));
        SVDisplayBoardDelegate::SyncItemEditor(board, id, flag);
    }
    void ItemAdded(SVDisplayBoard&, const SVUUID& id) override { Log("added " + Name(id)); }
    void ItemRemoved(SVDisplayBoard&, const SVUUID& id, const SVGenericRect<int>& rect) override
    {
        Log("removed " + Name(id) + " " + Text(rect));
    }
    void ScrollBy(SVDisplayBoard&, const SVGenericPoint<int>& delta, void*, bool) override
    {
        Log("scroll " + std::to_string(delta.x) + "," + std::to_string(delta.y));
    }
    void DidChangeDisplayArea(SVDisplayBoard&, const SVGenericRect<int>& area) override { Log("area " + Text(area)); }
    void InvalidateRect(SVDisplayBoard&, const SVGenericRect<int>& rect) override { Log("invalidate " + Text(rect)); }
    UndoPreparer PrepareUndo(SVDisplayBoard&) override { return preparer; }
    void DidChangeZoomLevel(SVDisplayBoard&, double old) override { Log("zoomed from " + Number(old)); }
    void WillChangeZoomLevel(SVDisplayBoard& board, double level) override
    {
        Log("zooming to " + Number(level));
        SVDisplayBoardDelegate::WillChangeZoomLevel(board, level);
    }
    void DidChangeZOrder(SVDisplayBoard&) override { Log("z order"); }
    void WillScroll(SVDisplayBoard&) override { Log("will scroll"); }
    void WillChangeFocusedItem(SVDisplayBoard&, const SVUUID& current, const SVUUID& next) override
    {
        Log("focus from " + Name(current) + " to " + Name(next));
    }
    void DidChangeFocusedItem(SVDisplayBoard&, const SVUUID& next, const SVUUID&) override
    {
        Log("focused " + Name(next));
    }
    void DidSetEnabled(SVDisplayBoard&, bool enabled) override { Log(enabled ? "enabled" : "disabled"); }
    void DidChangeTheme(SVDisplayBoard&) override { Log("theme"); }
    void ExportToPDF(SVDisplayBoard&, const SVFileSpec& file) override { Log("pdf " + file.GetName()); }
    std::pair<bool, SVGenericPoint<int>> GetActiveScrollPosition(SVDisplayBoard&) override
    {
        return {scrollPosition.has_value(), scrollPosition.value_or(SVGenericPoint<int>())};
    }
    std::pair<bool, SVGenericRect<int>> GetActiveVisibleArea(SVDisplayBoard&) override
    {
        return {visibleArea.has_value(), visibleArea.value_or(SVGenericRect<int>())};
    }

    // The test's name of an id in the log ("nil" for the nil id, else the id's text).
    void Name(const SVUUID& id, const std::string& name) { mNames.emplace_back(id, name); }
    std::string Name(const SVUUID& id) const
    {
        for (const auto& [known, name] : mNames)
            if (known == id)
                return name;
        return id.is_nil() ? "nil" : id.ToString();
    }

    std::vector<std::string> log;
    // Where every line goes as well, with the delegate's name in front (several delegates in order).
    std::vector<std::string>* shared = nullptr;
    bool active = false;
    std::optional<SVGenericPoint<int>> scrollPosition;
    std::optional<SVGenericRect<int>> visibleArea;
    UndoPreparer preparer;

private:
    static std::string Text(const SVGenericRect<int>& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height);
    }
    static std::string Number(double value) { return std::to_string(static_cast<int>(value)); }
    void Log(const std::string& line)
    {
        log.push_back(line);
        if (shared)
            shared->push_back(mName + ": " + line);
    }

    std::string mName;
    std::vector<std::pair<SVUUID, std::string>> mNames;
};
