// The floor for the resident-memory figure: a bare Qt Widgets window with
// one label, started like the player (same platform, same environment).
// bench/resident_map.py measures it beside the player.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("MPEG Player"));
    label.resize(275, 116);
    label.show();
    return app.exec();
}
