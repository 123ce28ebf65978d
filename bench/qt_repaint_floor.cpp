// The floor under the face's CPU while playing: a bare Qt Widgets window that
// repaints boxes at the rates the main window runs at and does nothing else.
// It decodes nothing and analyses nothing, so what it spends is what Qt's
// repaint path, the event loop and the X server connection cost for those
// rates alone. compare_players.py runs it beside the players.
//
//   qt_repaint_floor [spectrum ms] [title ms] [refresh ms]   (40 100 59)
//   qt_repaint_floor --one-clock [frame ms] [title ms]        (40 100)
//
// The spectrum box repaints its lower 40 rows (where bars move), the title
// strip its whole width, and the refresh timer (position label, meters)
// wakes without painting, as the face's does between seconds. With
// --one-clock a single timer drives both boxes: each frame steps the
// spectrum, steps the title when its time has come (at its rate on
// average), and both changes go out in one paint and one flush, as a face
// driven by one frame clock would send them. A label shows
// the caption, so the fonts are loaded as in any window with text: its
// resident memory is the floor under the player's.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <cstdlib>

namespace {

class Box : public QWidget {
public:
    Box(QWidget* parent, QRect place, int changingRows)
        : QWidget(parent), m_picture(place.size(), QImage::Format_RGB32),
          m_changingRows(changingRows) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(place);
        m_picture.fill(Qt::black);
    }
    void step() {
        ++m_step;
        const QRect changing(0, height() - m_changingRows, width(), m_changingRows);
        QPainter p(&m_picture);
        p.fillRect(changing, Qt::black);
        p.fillRect(QRect(m_step % width(), changing.top(), 5, m_changingRows), Qt::green);
        update(changing);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.drawImage(event->rect(), m_picture, event->rect());
    }

private:
    QImage m_picture;
    int m_changingRows;
    int m_step = 0;
};

int interval(int argc, char** argv, int index, int fallback) {
    return argc > index ? std::atoi(argv[index]) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    // As the player sends its repaints.
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(545, 240);
    QLabel caption(QStringLiteral("MPEG Player"), &window);
    caption.move(20, 160);
    Box spectrum(&window, QRect(20, 60, 265, 75), 40);
    Box title(&window, QRect(20, 20, 300, 14), 14);
    QTimer spectrumTimer, titleTimer, refreshTimer;
    const bool oneClock = argc > 1 && qstrcmp(argv[1], "--one-clock") == 0;
    int titleDue = 0; // ms until the title's next step, one clock only
    if (oneClock) {
        const int frame = interval(argc, argv, 2, 40);
        const int titleStep = interval(argc, argv, 3, 100);
        // Both boxes change in one timer event: Qt gathers their update()
        // calls into one update request, one paint and one flush.
        QObject::connect(&spectrumTimer, &QTimer::timeout, [&, frame, titleStep] {
            spectrum.step();
            titleDue -= frame;
            if (titleDue <= 0) {
                title.step();
                titleDue += titleStep;
            }
        });
        spectrumTimer.start(frame);
    } else {
        QObject::connect(&spectrumTimer, &QTimer::timeout, &spectrum, &Box::step);
        QObject::connect(&titleTimer, &QTimer::timeout, &title, &Box::step);
        QObject::connect(&refreshTimer, &QTimer::timeout, [] {});
        spectrumTimer.start(interval(argc, argv, 1, 40));
        titleTimer.start(interval(argc, argv, 2, 100));
        refreshTimer.start(interval(argc, argv, 3, 59));
    }
    window.show();
    return app.exec();
}
