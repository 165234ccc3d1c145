#pragma once

#include "core/services/commands/SVCommand.h"

#include <gtest/gtest.h>

#include <typeinfo>

// One row of a command factory's table as its tests read it: an id and the class of the command
// the factory makes for it (null: none, an empty holder).
struct SVCommandKindRow {
    int id;
    const std::type_info* made;
};

// Whether the holder carries a command of the row's class, or is empty for a row without one.
inline ::testing::AssertionResult MakesKind(const SVCommand& command, const SVCommandKindRow& row)
{
    if (!row.made) {
        if (command.IsEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "id " << row.id << " makes a command, expected none";
    }
    if (command.IsEmpty())
        return ::testing::AssertionFailure() << "id " << row.id << " makes none, expected " << row.made->name();
    const SVCommandImp& made = *command.GetImp();
    if (typeid(made) == *row.made)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "id " << row.id << " makes " << typeid(made).name() << ", expected "
                                         << row.made->name();
}
