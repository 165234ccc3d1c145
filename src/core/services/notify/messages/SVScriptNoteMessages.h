/*
 * Declares six sibling messages that each hold one 32-bit note id, set at construction and read
 * through GetNoteID. They share no base below SVMessage, so a receiver has to tell them apart by
 * type or by GetName before it can read the id.
 */
#pragma once

#include "core/services/notify/SVMessage.h"

#include <cstdint>
#include <string>

// Messages about one script note, each carrying the note's id.

// "Select ScriptNote".
class SVSelectScriptNoteMessage : public SVMessage {
public:
    // Explicit, so that a bare integer is not turned into a message unnoticed; the other
    // constructors here follow the same rule.
    explicit SVSelectScriptNoteMessage(std::int32_t noteID);
    std::string GetName() const override;
    std::int32_t GetNoteID() const { return mNoteID; }

private:
    // There is no setter, so the id stays as constructed; the id is not checked for range or
    // existence.
    std::int32_t mNoteID;
};

// "Navigate ScriptNote".
class SVNavigateScriptNoteMessage : public SVMessage {
public:
    explicit SVNavigateScriptNoteMessage(std::int32_t noteID);
    std::string GetName() const override;
    std::int32_t GetNoteID() const { return mNoteID; }

private:
    std::int32_t mNoteID;
};

// "Navigate ScriptNote, no scroll".
class SVNavigateScriptNoteNoScrollMessage : public SVMessage {
public:
    // Takes the same argument as the plain navigation, so the choice of type alone tells the
    // receiver not to scroll.
    explicit SVNavigateScriptNoteNoScrollMessage(std::int32_t noteID);
    std::string GetName() const override;
    std::int32_t GetNoteID() const { return mNoteID; }

private:
    std::int32_t mNoteID;
};

// "ScriptNote Deleted".
class SVScriptNoteDeletedMessage : public SVMessage {
public:
    explicit SVScriptNoteDeletedMessage(std::int32_t noteID);
    std::string GetName() const override;
    // Use this id to match records held elsewhere, since the message offers no pointer to the
    // note.
    std::int32_t GetNoteID() const { return mNoteID; }

private:
    std::int32_t mNoteID;
};

// "Did Show ScriptNote Dialog".
class SVDidShowScriptNoteDialogMessage : public SVMessage {
public:
    explicit SVDidShowScriptNoteDialogMessage(std::int32_t noteID);
    std::string GetName() const override;
    std::int32_t GetNoteID() const { return mNoteID; }

private:
    std::int32_t mNoteID;
};

// "Close Script Note Popover".
class SVCloseScriptNotePopoverMessage : public SVMessage {
public:
    explicit SVCloseScriptNotePopoverMessage(std::int32_t noteID);
    std::string GetName() const override;
    std::int32_t GetNoteID() const { return mNoteID; }

private:
    std::int32_t mNoteID;
};
