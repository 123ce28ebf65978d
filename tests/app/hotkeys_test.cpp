// The main window's hot-key table, matched with the modifiers held.
#include "app/hotkeys.h"

#include <gtest/gtest.h>

using vardeck::app::CommandId;
using vardeck::app::hotKeyCommand;

TEST(HotKeys, KeysMatchOnlyWithTheirOwnModifiers) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // An empty optional is unequal to every command, so a row that expects no match fails as
        // soon as some command comes back.
        std::optional<CommandId> command;
    } cases[] = {
        {Qt::Key_Delete, none, CommandId::DeleteEntry},
        {Qt::Key_X, none, CommandId::Play},
        {Qt::Key_C, none, CommandId::Pause},
        {Qt::Key_V, none, CommandId::Stop},
        {Qt::Key_Z, none, CommandId::Previous},
        {Qt::Key_B, none, CommandId::Next},
        {Qt::Key_F1, none, CommandId::ShowMainPage},
        {Qt::Key_F2, none, CommandId::ShowPlaylistPage},
        {Qt::Key_F3, none, CommandId::ShowEqualizerPage},
        {Qt::Key_O, none, CommandId::ShowOptions},
        {Qt::Key_F4, none, CommandId::CdRipper},
        {Qt::Key_L, none, CommandId::Open},
        {Qt::Key_L, ctrl, CommandId::OpenInternetSong},
        {Qt::Key_T, none, CommandId::ToggleBarMode},
        {Qt::Key_R, none, CommandId::ToggleRepeat},
        {Qt::Key_S, none, CommandId::ToggleShuffle},
        {Qt::Key_F5, none, CommandId::ShowBrowser},
        {Qt::Key_J, none, CommandId::JumpToTime},
        {Qt::Key_E, none, CommandId::JumpToTime},
        {Qt::Key_W, none, CommandId::JumpToSong},
        {Qt::Key_P, none, CommandId::StayOnTop},
        {Qt::Key_I, none, CommandId::ShowSongInfo},
        {Qt::Key_I, ctrl, CommandId::About},
        // Keys listed without modifiers do not match with one held.
        {Qt::Key_X, shift, std::nullopt},
        {Qt::Key_X, ctrl, std::nullopt},
        {Qt::Key_I, ctrl | shift, std::nullopt},
        {Qt::Key_F1, Qt::AltModifier, std::nullopt},
        // The keypad bit is not a modifier a user holds.
        {Qt::Key_Delete, Qt::KeypadModifier, CommandId::DeleteEntry},
        // Modifiers alone and keys outside the table match nothing.
        {Qt::Key_Shift, shift, std::nullopt},
        {Qt::Key_Control, ctrl, std::nullopt},
        {Qt::Key_Alt, Qt::AltModifier, std::nullopt},
        {Qt::Key_F6, none, std::nullopt},
        {Qt::Key_A, none, std::nullopt},
    };
    // A failed EXPECT does not end the loop, so the rows after a wrong one are still checked.
    // std::hex stays in force for the modifiers too, which makes both numbers comparable with Qt's
    // enum values.
    for (const auto& c : cases)
        EXPECT_EQ(hotKeyCommand(c.key, c.modifiers), c.command)
            << "key 0x" << std::hex << c.key << " modifiers 0x" << c.modifiers.toInt();
}
