#pragma once

#include <memory>
#include <string>

class SVAutoSaveMgr;

// The base of the one application object of the process, as far as the core's services reach
// it: the process-wide pointer, the autosave manager, the idle pass and the veto over commands.
class SVApp {
public:
    SVApp();
    // Clears the process-wide pointer when it designates this object.
    virtual ~SVApp();
    SVApp(const SVApp&) = delete;
    SVApp& operator=(const SVApp&) = delete;

    // The process-wide application object; null before the platform application object
    // publishes it and after it is destroyed. Never creates one.
    static SVApp* GetInstance();

    // Null until the application creates its autosave manager.
    SVAutoSaveMgr* GetAutoSaveMgr() const { return mAutoSaveMgr.get(); }

    // The idle pass, called by the platform's idle processing while the writer is idle: runs the
    // due time handlers, then every idle handler. Answers whether time handlers remain
    // registered. Failures of the handlers propagate as SVException (5001, 5002).
    virtual bool DoIdle();

    // The application's veto over a command, asked before the command itself when menus,
    // toolbars and panes validate it: true disables the item.
    virtual bool IsCommandBlocked(int commandID) = 0;

    // The font family new text starts with.
    virtual std::string GetDefaultFontName() const = 0;

protected:
    // The platform application object publishes its application object with it.
    static void SetInstance(SVApp* app);
    void SetAutoSaveMgr(std::unique_ptr<SVAutoSaveMgr> manager);

private:
    std::unique_ptr<SVAutoSaveMgr> mAutoSaveMgr;
};
