// CommandTable: every command of the player by id, with its text, its key,
// its remote word and whether it can run now. Menus, hot keys, the remote
// words of a second start (and later the tray icon and plug-ins) all reach a
// command through this table, never through the names of controls.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace vardeck::app {

enum class CommandId {
    Play,
    Pause,
    Stop,
    Next,
    Previous,
    Open, // the "Open Songs" dialog
    ToggleShuffle,
    ToggleRepeat,
    PlayHighlights,
    JumpToTime,
    OpenInternetSong,
    AddFiles,
    AddDirectory,
    LoadList, // the "Load Playlist" dialog of the playlist menu
    SaveList,
    ClearList, // asks "Delete Current Playlist?" first
    DeleteEntry,
    RefreshList,
    JumpToSong,
    SortAscending,
    SortDescending,
    RandomSort,
    ShowMainPage,
    ShowPlaylistPage,
    ShowEqualizerPage,
    ShowSongInfo,    // the tag window for the current song
    FileInformation, // the tag window for the selected playlist line
    PlaylistStatistics,
    CopyPlaylist,
    ShowBrowser,
    ShowMixer, // "Show Audio Mixer"
    PresetManager,
    ReloadStartupPreset, // the equalizer sliders from mixer.ini
    ResetEqualizer,
    SetAllSlidersMax,
    SetAllSlidersMin,
    ShowOptions,    // the options window, on its current page
    ToggleBarMode,  // the main window folded to its bar and back
    StayOnTop,      // the main window above all others, or not
    CdRipper,       // the CD ripper: the internal one or the external program
    ShowSkinWizard, // the skin wizard, modal
    About,          // the about box, modal
    Exit,
};
inline constexpr int CommandCount = static_cast<int>(CommandId::Exit) + 1;

struct CommandInfo {
    CommandId id;
    const char* name;   // a stable name for plug-ins and logs
    QString text;       // the menu text
    QString key;        // the key shown beside the menu text ("X", "Ctrl+L"); empty for none.
                        // The keys that act are the hot-key table's (app/hotkeys.h).
    QString remoteWord; // the word of a second start ("$PLAY$"); empty for none
};

class CommandTable : public QObject {
    Q_OBJECT

public:
    explicit CommandTable(QObject* parent = nullptr);

    static const CommandInfo& info(CommandId id);
    static std::optional<CommandId> byName(const QString& name);
    // The command whose remote word is exactly `word` (already upper-cased).
    static std::optional<CommandId> byRemoteWord(const QString& word);

    // The action that runs the command; the owner of the command sets it
    // once. A command without action does nothing.
    void setAction(CommandId id, std::function<void()> action);

    // Runs the command when it is enabled and has an action; false when it
    // did not run.
    bool trigger(CommandId id);

    bool isEnabled(CommandId id) const { return m_enabled[index(id)]; }
    void setEnabled(CommandId id, bool enabled);

signals:
    void enabledChanged(vardeck::app::CommandId id, bool enabled);
    // Before a command runs (plug-ins and the tray icon can follow them).
    void triggered(vardeck::app::CommandId id);

private:
    static int index(CommandId id) { return static_cast<int>(id); }

    std::array<std::function<void()>, CommandCount> m_actions;
    std::array<bool, CommandCount> m_enabled;
};

} // namespace vardeck::app

Q_DECLARE_METATYPE(vardeck::app::CommandId)
