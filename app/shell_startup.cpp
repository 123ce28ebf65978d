// The shell's start-up sequence, the first instance's command line, and the
// settings load and save around the window.
#include "app/shell.h"

#include "app/commandline.h"
#include "app/filenames.h"
#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "config/decodersettings.h"
#include "config/settingsstore.h"
#include "entry/startuptrace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace vardeck::app {

using core::startupMark;

void Shell::runShowingErrors(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        const QString message = QString::fromLocal8Bit(error.what());
        if (m_face.showError)
            m_face.showError(message);
        else
            std::fprintf(stderr, "vardeck: %s\n", error.what());
    }
}

void Shell::scheduleStartup() {
    m_startupTimer->start();
}

void Shell::runStartupSequence() {
    m_startupTimer->stop();
    startupMark("start-up sequence");
    runShowingErrors([this] { loadSettings(); });
    startupMark("settings loaded");
    runShowingErrors([this] {
        if (m_face.applySkin)
            m_face.applySkin();
    });
    startupMark("skin applied");
    m_player.playlist().SortDescending = false;
    // Redrawn by the player when the load ends.
    runShowingErrors(
        [this] { m_player.loadDefaultList(m_programFolder + QStringLiteral("default.m3u")); });
    runShowingErrors([this] {
        if (m_player.settings().values().PluginsAutostart)
            emit generalPluginsDue();
    });
    runShowingErrors([this] { runStartupCommandLine(); });
    // What the head-started song reported so far reaches the faces now that
    // they show that song, in the order the decoder told it.
    m_player.decoder().releaseHeadStartNotifications();
    startupMark("start-up sequence done");
}

void Shell::loadSettings() {
    TSettingsEnvironment environment;
    environment.screenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    environment.windowSize = [this] { return m_face.windowSize ? m_face.windowSize() : QSize(); };
    DecoderFacade& decoder = m_player.decoder();
    try {
        m_player.settings().load(environment);
    } catch (...) {
        useOutputOverride();
        decoder.endHeadStartLoad();
        throw;
    }
    useOutputOverride();
    // From here on every value goes to the decoder as it is edited.
    decoder.endHeadStartLoad();
}

// VARDECK_OUTPUT names a decoder output that replaces the device chosen by
// the settings (for example "wav:/tmp/out.wav" or "null:"), for machines
// without sound and for whole-program tests.
void Shell::useOutputOverride() {
    const QString output = qEnvironmentVariable(OutputOverrideVariable);
    if (output.isEmpty())
        return;
    // After the settings' own output steps, also when those still wait for
    // the decoder to start.
    DecoderFacade& decoder = m_player.decoder();
    decoder.whenStarted([&decoder, output] {
        if (!decoder.outputSentByHeadStart(output))
            decoder.component().SetOutputName(output);
    });
}

void Shell::saveSettings() {
    // The window's place is the one value the window itself holds.
    if (m_face.windowPosition) {
        const QPoint position = m_face.windowPosition();
        m_player.settings().edit([position](TVardeckSettings& s) {
            s.PositionX = position.x();
            s.PositionY = position.y();
        });
    }
    m_player.settings().save();
}

bool Shell::saveOnClose(bool showErrors) {
    if (m_closed)
        return true;
    try {
        saveSettings();
    } catch (const std::exception& error) {
        if (showErrors) {
            const QString message = QString::fromLocal8Bit(error.what());
            if (m_face.showError)
                m_face.showError(message);
            else
                std::fprintf(stderr, "vardeck: %s\n", error.what());
            return false;
        }
        // The program ends anyway: report where a box can't.
        qWarning("%s", error.what());
    }
    m_player.freeCurrentSong();
    // A failed write is reported by its result only; the program still ends.
    m_player.saveDefaultList(m_programFolder + QStringLiteral("default.m3u"));
    m_closed = true;
    return true;
}

void Shell::runStartupCommandLine() {
    StartupCommand command = parseStartupArguments(m_startupArguments);
    // Skins are worn first; the first of the other items plays.
    command.paths = installSkins(command.paths);
    switch (command.kind) {
    case StartupCommand::None:
        return;
    case StartupCommand::Install:
        emit installWizardDue();
        return;
    case StartupCommand::AddFile:
        for (const QString& path : command.paths)
            addCommandLineItem(path);
        return;
    case StartupCommand::OpenFile:
        break;
    }
    // The first item that names something plays as a single one would; the
    // others follow it in the list, in the order given.
    const auto first =
        std::find_if(command.paths.begin(), command.paths.end(), [this](const QString& path) {
            return isRegularFile(path) || isCommandLineAddress(path);
        });
    if (first == command.paths.end())
        return;
    startWithItem(*first);
    for (auto next = first + 1; next != command.paths.end(); ++next)
        addCommandLineItem(*next);
}

void Shell::startWithItem(const QString& path) {
    if (isRegularFile(path) && isPlaylistFileName(path)) {
        m_player.loadList(path);
        m_player.setPlaylistIndex(0);
        m_player.play();
        return;
    }
    addCommandLineItem(path);
    m_player.setPlaylistIndex(m_player.count() - 1);
    if (path == m_player.decoder().headStartSong()) {
        // Started by the program entry before the window existed: shown and
        // taken over as Play would have started it, without opening it again.
        m_player.playingAlready(path);
        return;
    }
    m_player.play();
    // Play has opened, analysed and started this very song: opening it again
    // would start it over and analyse it twice before the first sound.
    if (m_player.currentFile() == path)
        return;
    m_player.decoder().inputOpen(path);
    m_player.analyse(path);
    m_player.setCurrentFile(path);
    if (m_player.settings().values().Autostart)
        m_player.play();
}

} // namespace vardeck::app
