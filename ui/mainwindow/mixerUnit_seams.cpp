// The main window's calls into the pieces it drives beside the player: the
// settings load's steps that belong to the window, the skin, the plug-in
// autoload and the ripper launch.
#include "app/corefilenames.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/mainwindow/windowdrag.h"

#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/audiosettings.h"
#include "audio/xaudiomitspectrum.h"
#include "config/settingsstore.h"
#include "platform/threadpriority.h"
#include "ui/options/ripperUnit.h"
#include "ui/widgets/flatpicturebutton.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <optional>

using vardeck::app::Player;

// ---- the settings -----------------------------------------------------------

// Each apply step once for the whole run: the load runs them at their
// places, a later edit of a key runs the steps of that key.
void TVardeckClass::registerApplySteps() {
    vardeck::app::SettingsModel& model = m_player->settings();
    vardeck::app::DecoderFacade& decoder = m_player->decoder();
    // The decoder's steps wait for its start, each with the values of its
    // moment, so a deferred start still applies them in the load's order
    // before any command of the decoder.
    TSettingsHooks decoderHooks;
    bindDecoderApplySteps(decoderHooks, decoder.component());
    for (int step = 0; step < TSettingsStepCount; ++step) {
        const auto settingsStep = static_cast<TSettingsStep>(step);
        TSettingsHooks::Apply apply = decoderHooks.hook(settingsStep);
        if (!apply)
            continue;
        const TDecoderStep decoderStep = *decoderStepOf(settingsStep);
        const auto sendLater = [&decoder, apply, decoderStep](const TVardeckSettings& s) {
            decoder.whenStarted([&decoder, apply, decoderStep, s] {
                if (!decoder.sentByHeadStart(decoderStep, s))
                    apply(s);
            });
        };
        if (settingsStep == TSettingsStep::Equalizer) {
            // The graph shows the positions: this step runs once per edit,
            // after every changed key (a preset moves ten sliders), and
            // once at load, so the graph is drawn once for each.
            model.onApply(settingsStep, [this, sendLater](const TVardeckSettings& s) {
                sendLater(s);
                redrawEqualizerGraph();
            });
        } else if (settingsStep == TSettingsStep::Priorities) {
            // The decoder's priority waits for the decoder; the program's own
            // (the user-interface thread's) is given now.
            model.onApply(settingsStep, [sendLater](const TVardeckSettings& s) {
                sendLater(s);
                if (const std::optional<int> priority =
                        vardeck::platform::priorityOfListEntry(s.ApplicationPriority))
                    vardeck::platform::setCurrentThreadPriority(*priority);
            });
        } else {
            model.onApply(settingsStep, sendLater);
        }
    }
    model.onApply(TSettingsStep::StayOnTop,
                  [this](const TVardeckSettings& s) { applyStayOnTop(s.PlayerStayOnTop); });
    model.onApply(TSettingsStep::SysTray,
                  [this](const TVardeckSettings& s) { applyTrayIcon(s.ViewOnSysTray); });
    model.onApply(TSettingsStep::WindowPosition,
                  [this](const TVardeckSettings&) { move(m_shell->startPosition(size())); });
    // Due at load only for the values -1 and 0; any other leaves the caption.
    model.onApply(TSettingsStep::ShuffleCaption,
                  [this](const TVardeckSettings& s) { showShuffleCaption(s.Shuffle); });
    model.onApply(TSettingsStep::RepeatCaption,
                  [this](const TVardeckSettings& s) { showRepeatCaption(s.Repeat); });
    model.onApply(TSettingsStep::PlaylistIcon,
                  [this](const TVardeckSettings&) { refreshPlaylistIcon(); });
    model.onApply(TSettingsStep::RefreshTimer, [this](const TVardeckSettings& s) {
        m_shell->refreshTimer()->setInterval(std::max(1, s.MeterSpeed));
    });
}

// ---- the skin ----------------------------------------------------------------

QString TVardeckClass::skinName() const {
    return settings().Skin;
}

void TVardeckClass::setSkinName(const QString& name) {
    m_player->settings().edit([&name](TVardeckSettings& s) { s.Skin = name; });
}

void TVardeckClass::applySkin() {
    skinBtnClick();
}

// ---- the face's controls ---------------------------------------------------

void TVardeckClass::ripperBtnClick() {
    m_player->commands().trigger(vardeck::app::CommandId::CdRipper);
}

void TVardeckClass::connectLifecycleControls() {
    connect(ripperBtn, &QAbstractButton::clicked, this, &TVardeckClass::ripperBtnClick);
    connect(closeBtn, &QAbstractButton::clicked, this, &TVardeckClass::closeBtnClick);
    connect(ToolbarButton971, &QAbstractButton::clicked, this, &TVardeckClass::closeBtnClick);
}
