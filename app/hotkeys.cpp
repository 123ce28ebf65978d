// The hot-key table of the main window.
#include "app/hotkeys.h"

namespace vardeck::app {

namespace {

using C = CommandId;
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

// The first matching row wins, so a pair of key and modifiers should appear once. A key may have
// several rows with different modifiers, as L has, and several keys may share a command, as J and
// E do.
const HotKey HotKeys[] = {
    {Qt::Key_Delete, None, C::DeleteEntry},
    {Qt::Key_X, None, C::Play},
    {Qt::Key_C, None, C::Pause},
    {Qt::Key_V, None, C::Stop},
    {Qt::Key_Z, None, C::Previous},
    {Qt::Key_B, None, C::Next},
    {Qt::Key_F1, None, C::ShowMainPage},
    {Qt::Key_F2, None, C::ShowPlaylistPage},
    {Qt::Key_F3, None, C::ShowEqualizerPage},
    {Qt::Key_O, None, C::ShowOptions},
    {Qt::Key_F4, None, C::CdRipper},
    {Qt::Key_L, None, C::Open},
    {Qt::Key_L, Qt::ControlModifier, C::OpenInternetSong},
    {Qt::Key_T, None, C::ToggleBarMode},
    {Qt::Key_R, None, C::ToggleRepeat},
    {Qt::Key_S, None, C::ToggleShuffle},
    {Qt::Key_F5, None, C::ShowBrowser},
    {Qt::Key_J, None, C::JumpToTime},
    {Qt::Key_E, None, C::JumpToTime},
    {Qt::Key_W, None, C::JumpToSong},
    {Qt::Key_P, None, C::StayOnTop},
    {Qt::Key_I, None, C::ShowSongInfo}, // the current file's information
    {Qt::Key_I, Qt::ControlModifier, C::About},
};

} // namespace

std::optional<CommandId> hotKeyCommand(int key, Qt::KeyboardModifiers modifiers) {
    // Other modifier bits are cleared so that the comparison below can be exact: Delete on the
    // keypad still finds DeleteEntry. Ctrl+L passes over the plain L row and finds
    // OpenInternetSong, while Shift+X finds nothing.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const HotKey& entry : HotKeys)
        if (entry.key == key && entry.modifiers == held)
            return entry.command;
    return std::nullopt;
}

} // namespace vardeck::app
