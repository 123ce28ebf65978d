// vis_scope: a visualisation plug-in with one module, an oscilloscope
// window that draws the waveform the host hands it on each render.
#include "vardeck/winamp_plugin.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <array>

namespace {

// Draws the two channels the host supplies as traces in a window of its own. The entry point fills
// in the static header and module; init() then creates the window and stores it in userData, where
// render(), config() and quit() find it. Each render copies the samples into the window and
// requests a repaint, so painting works from that copy and not from the host's buffer.
class ScopeWindow : public QWidget {
public:
    ScopeWindow() {
        setWindowTitle(QStringLiteral("Oscilloscope"));
        setObjectName(QStringLiteral("scopeWindow"));
        resize(320, 120);
    }
    void setWave(const unsigned char (&wave)[2][576]) {
        for (int c = 0; c < 2; ++c)
            std::copy(std::begin(wave[c]), std::end(wave[c]), m_wave[std::size_t(c)].begin());
        ++m_frames;
        // Only queues a repaint; several requests before the next paint event merge into one.
        update();
    }
    int frames() const { return m_frames; }
    QColor trace = QColor(0, 220, 90);

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::Antialiasing);
        const double half = height() / 2.0;
        for (int c = 0; c < 2; ++c) {
            QPainterPath path;
            for (int i = 0; i < 576; ++i) {
                // Sample 0 lands on x = 0 and sample 575 on width() - 1, so the trace spans the
                // window at any size.
                const double x = i * (width() - 1) / 575.0;
                // Each channel has half the height. At height 120, half is 60 and the centre lines
                // are at 30 and 90; in the upper one, value 255 gives 30 - 127 * 60 / 256, about
                // 0.2, and value 0 gives 60, so the traces keep to their own halves.
                const double y = (c + 0.5) * half -
                                 (m_wave[std::size_t(c)][std::size_t(i)] - 128) * half / 256.0;
                // Without the initial moveTo the path would start with a line from the window's
                // corner.
                i == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
            }
            p.setPen(c == 0 ? trace : trace.lighter(140));
            p.drawPath(path);
        }
    }

private:
    std::array<std::array<unsigned char, 576>, 2> m_wave{};
    int m_frames = 0;
};

ScopeWindow* window(winampVisModule* m) {
    return static_cast<ScopeWindow*>(m->userData);
}

int init(winampVisModule* m) {
    auto* scope = new ScopeWindow;
    // Qt leaves this window out when it decides whether the last one has closed, so an open scope
    // does not keep the program running.
    scope->setAttribute(Qt::WA_QuitOnClose, false);
    m->userData = scope;
    scope->show();
    return 0;
}

int render(winampVisModule* m) {
    // Closing the window by hand only hides it, since WA_DeleteOnClose is not set; the pointer
    // stays valid and renders go on until quit().
    if (ScopeWindow* scope = window(m))
        scope->setWave(m->waveformData);
    return 0;
}

void config(winampVisModule* m) {
    if (ScopeWindow* scope = window(m)) {
        const QColor chosen =
            QColorDialog::getColor(scope->trace, scope, QStringLiteral("Trace Colour"));
        // A cancelled dialog returns an invalid colour, and the old one stays.
        if (chosen.isValid())
            scope->trace = chosen;
    }
}

void quit(winampVisModule* m) {
    delete window(m);
    // Cleared so that window() gives null from here on instead of a deleted window.
    m->userData = nullptr;
}

winampVisModule scope{};
winampVisHeader header{};

winampVisModule* getModule(int which) {
    // The null for index 1 ends the host's enumeration of modules.
    return which == 0 ? &scope : nullptr;
}

} // namespace

extern "C" WINAMP_EXPORT winampVisHeader* winampVisGetHeader() {
    scope.description = "Oscilloscope";
    scope.Config = config;
    scope.Init = init;
    scope.Render = render;
    scope.Quit = quit;
    header.version = VIS_HDRVER;
    header.description = "Vardeck Oscilloscope";
    header.getModule = getModule;
    return &header;
}
