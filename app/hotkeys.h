// The main window's hot keys: a key pressed while the main window is active
// is matched, with the modifiers held, against one table; a key listed
// without modifiers matches only while none is held.
#pragma once

#include "app/commandtable.h"

#include <qnamespace.h>

#include <optional>

namespace vardeck::app {

struct HotKey {
    int key;                         // Qt::Key
    Qt::KeyboardModifiers modifiers; // exactly these must be held
    CommandId command;
};

// The command of `key` pressed with `modifiers` (keypad and group-switch
// bits are ignored); none for a key outside the table, a modifier key
// pressed alone, or other modifiers than the entry's.
std::optional<CommandId> hotKeyCommand(int key, Qt::KeyboardModifiers modifiers);

} // namespace vardeck::app
