// The classic equalizer window over the settings' equalizer.
#include "ui/classic/classicequalizerwindow.h"

#include "app/player.h"
#include "app/shell.h"
#include "audio/presetfiles.h"
#include "skins/classic/classichit.h"
#include "skins/classic/classicpaint.h"
#include "skins/classic/sprites.h"
#include "ui/dialogs/dialogs.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace vardeck::ui::classic {

namespace cs = skins::classic;

// Shows the equalizer as a skinned picture and turns mouse actions on it into changes of the
// settings. Band values and the On state live in the settings: an edit there is announced by the
// model's changed signal, refresh copies the values into m_state, and repaintState draws the
// picture from it. Preamp, Auto and the shaded form are kept in m_state alone. A press hit-tests
// the picture and records the control, a move drags the held slider, and a release carries out a
// button's action if it lands on the same control.
ClassicEqualizerWindow::ClassicEqualizerWindow(app::Shell& shell, const cs::ClassicSkin* skin)
    : m_shell(shell), m_player(shell.player()), m_skin(skin) {
    setWindowTitle(QStringLiteral("Equalizer"));
    connect(&m_player.settings(), &app::SettingsModel::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("EqualyzerTrack")) || key == QLatin1String("UseEqualyzer"))
            refresh();
    });
    m_state.preamp = cs::equalizerSliderFlat;
    refresh();
    setSkin(skin);
}

void ClassicEqualizerWindow::setSkin(const cs::ClassicSkin* skin) {
    // The skin is held by pointer and read again at each repaint, so it must not be null and must
    // outlive the window. The region depends on the shaded state, which is why the Shade button
    // calls this again with the same skin.
    m_skin = skin;
    useShape(skin->regions.value(m_state.shaded ? QStringLiteral("EqualizerWS")
                                                : QStringLiteral("Equalizer")),
             *skin, QStringLiteral("eqnormal"));
}

void ClassicEqualizerWindow::refresh() {
    const TVardeckSettings& settings = m_player.settings().values();
    // The settings need at least as many tracks as m_state has bands, as the index is not checked
    // here.
    for (std::size_t i = 0; i < m_state.bands.size(); ++i)
        m_state.bands[i] = cs::equalizerSliderFromPosition(settings.EqualyzerTrack[i]);
    m_state.on = settings.UseEqualyzer;
    repaintState();
}

void ClassicEqualizerWindow::repaintState() {
    // A hidden window counts as active, so its state is not left at the inactive look before it is
    // shown.
    m_state.active = isActiveWindow() || !isVisible();
    // The size is set even while hidden: ClassicFace::show stacks the windows by their heights
    // before they become visible.
    fitTo(m_state.shaded ? cs::sprites::shadedSize : cs::sprites::equalizerSize);
    if (isVisible()) // a hidden window is painted when it shows
        showPicture(cs::paintEqualizerWindow(*m_skin, m_state));
}

void ClassicEqualizerWindow::setBand(int band, int sliderValue) {
    // Slider values and stored positions are two scales. The slider value is limited first, then
    // converted, so the settings receive a position made from a slider value in range.
    const int value = std::clamp(sliderValue, 0, cs::equalizerSliderMaximum);
    // `band` must be a real index: the -1 that stands for no band would become a huge unsigned
    // number.
    m_state.bands[std::size_t(band)] = value;
    const int position = cs::equalizerPositionFromSlider(value);
    // Through the settings, as the equalizer page: the decoder follows them.
    m_player.settings().edit(
        [band, position](TVardeckSettings& s) { s.EqualyzerTrack[std::size_t(band)] = position; });
    repaintState();
}

QStringList ClassicEqualizerWindow::presetNames() const {
    return presetChoices(m_shell.programFolder() + QStringLiteral("Presets/"));
}

void ClassicEqualizerWindow::applyPreset(const QString& name) {
    const TPresetRead read =
        readPreset(presetChoicePath(m_shell.programFolder() + QStringLiteral("Presets/"), name));
    // The shorter of the two lists sets the end: a preset with six positions changes six bands and
    // leaves the others alone. Positions are held to 0 to 160, so 200 is stored as 160 and -5 as
    // 0.
    m_player.settings().edit([&read](TVardeckSettings& s) {
        for (std::size_t i = 0; i < read.positions.size() && i < s.EqualyzerTrack.size(); ++i)
            s.EqualyzerTrack[i] = std::clamp(read.positions[i], 0, 160);
    });
    refresh();
    // The error box comes last, after the positions that were read have been stored and drawn.
    if (!read.error.isEmpty())
        core::showErrorBox(read.error);
}

void ClassicEqualizerWindow::showPresets(QPoint globalPoint) {
    QMenu menu(this);
    // Each action keeps its own copy of the name, since the loop variable is gone by the time the
    // menu is used.
    for (const QString& name : presetNames())
        connect(menu.addAction(name), &QAction::triggered, this,
                [this, name] { applyPreset(name); });
    menu.addSeparator();
    connect(menu.addAction(app::CommandTable::info(app::CommandId::PresetManager).text),
            &QAction::triggered, this,
            [this] { m_player.commands().trigger(app::CommandId::PresetManager); });
    connect(menu.addAction(app::CommandTable::info(app::CommandId::ResetEqualizer).text),
            &QAction::triggered, this, [this] {
                // 80 is the middle of the 0 to 160 range that applyPreset allows. The sliders
                // follow through the changed signal.
                m_player.settings().edit([](TVardeckSettings& s) { s.EqualyzerTrack.fill(80); });
            });
    // exec returns once the menu is closed, so the menu can live on the stack.
    menu.exec(globalPoint);
}

void ClassicEqualizerWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const cs::EqualizerHit hit =
        cs::equalizerWindowHit(toSkin(event->position().toPoint()), m_state.shaded);
    m_state.pressed = hit.control;
    m_state.pressedBand = hit.band;
    switch (hit.control) {
    case cs::EqualizerControl::TitleBar:
    case cs::EqualizerControl::None:
        // A window drag holds no control. With `pressed` cleared, no slider follows the pointer.
        m_state.pressed = cs::EqualizerControl::None;
        beginMove(event->globalPosition().toPoint());
        return;
    case cs::EqualizerControl::Band:
        // Sliders act on the press itself, while the buttons handled by the default case wait for
        // the release. setBand repaints, so the return skips a second repaint.
        setBand(hit.band, hit.value);
        return;
    case cs::EqualizerControl::Preamp:
        m_state.preamp = hit.value;
        break;
    default:
        break;
    }
    repaintState();
}

void ClassicEqualizerWindow::mouseMoveEvent(QMouseEvent* event) {
    if (followMove(event->globalPosition().toPoint()))
        return;
    // With no button down the move just picks the skin's cursor for the control underneath.
    if (event->buttons() == Qt::NoButton) {
        const cs::EqualizerControl under =
            cs::equalizerWindowHit(toSkin(event->position().toPoint()), m_state.shaded).control;
        showCursor(under == cs::EqualizerControl::Band || under == cs::EqualizerControl::Preamp
                       ? QStringLiteral("eqslid")
                   : under == cs::EqualizerControl::TitleBar ? QStringLiteral("eqtitle")
                   : under == cs::EqualizerControl::Close    ? QStringLiteral("eqclose")
                                                             : QStringLiteral("eqnormal"));
        return;
    }
    if (m_state.pressed != cs::EqualizerControl::Band &&
        m_state.pressed != cs::EqualizerControl::Preamp)
        return;
    // The slider's value at the pointer's height, wherever x is: the
    // slider column's middle is hit again with the pointer's y.
    const QPoint point = toSkin(event->position().toPoint());
    namespace sp = cs::sprites;
    const QPoint at = m_state.pressed == cs::EqualizerControl::Preamp
                          ? sp::preampAt
                          : sp::bandAt(m_state.pressedBand);
    const int column = at.x() + sp::equalizerSliderSize.width() / 2;
    // The last row is top plus height minus 1: a slider 10 high at y 20 covers 20 to 29, so a
    // pointer at y 50 is taken as 29 and the slider stays at its end.
    const int y = std::clamp(point.y(), at.y(), at.y() + sp::equalizerSliderSize.height() - 1);
    const cs::EqualizerHit hit = cs::equalizerWindowHit(QPoint(column, y), false);
    if (hit.control != m_state.pressed)
        return;
    // The band is the one taken at the press, so dragging sideways across other sliders does not
    // change them.
    if (hit.control == cs::EqualizerControl::Band)
        setBand(m_state.pressedBand, hit.value);
    else {
        m_state.preamp = hit.value;
        repaintState();
    }
}

void ClassicEqualizerWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (endMove())
        return;
    // The held control is noted and cleared before anything happens, because the preset menu runs
    // its own event loop and a repaint in that time should show the button up.
    const cs::EqualizerControl held = m_state.pressed;
    m_state.pressed = cs::EqualizerControl::None;
    m_state.pressedBand = -1;
    const cs::EqualizerHit hit =
        cs::equalizerWindowHit(toSkin(event->position().toPoint()), m_state.shaded);
    // Letting go over a different control cancels the click.
    if (hit.control == held) {
        switch (held) {
        case cs::EqualizerControl::On:
            m_player.settings().edit([](TVardeckSettings& s) { s.UseEqualyzer = !s.UseEqualyzer; });
            break;
        case cs::EqualizerControl::Auto:
            m_state.autoLoad = !m_state.autoLoad;
            break;
        case cs::EqualizerControl::Presets:
            showPresets(event->globalPosition().toPoint());
            break;
        case cs::EqualizerControl::Close:
            emit closeClicked();
            break;
        case cs::EqualizerControl::Shade:
            m_state.shaded = !m_state.shaded;
            // The shape has to change with the form; the repaint at the end then fits the window
            // to its new size.
            setSkin(m_skin);
            break;
        default:
            break;
        }
    }
    repaintState();
}

void ClassicEqualizerWindow::keyPressEvent(QKeyEvent* event) {
    // The shell gets the key first, and the base class sees just those it did not take.
    if (!m_shell.pressKey(event->key(), event->modifiers(), event->isAutoRepeat()))
        ClassicWindow::keyPressEvent(event);
}

} // namespace vardeck::ui::classic
