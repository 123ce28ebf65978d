// Fuzz target: reading rich text of arbitrary bytes, then writing the
// document and reading that back, which must give the same text.
#include "browser/rtfreader.h"
#include "browser/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {
// Fonts and the default font need a GUI application; one for the run.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "rtf_read_fuzz";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    if (!vardeck::browser::readRtf(bytes, document))
        return 0;
    const QByteArray written = vardeck::browser::writeRtf(document);
    QTextDocument again;
    if (!vardeck::browser::readRtf(written, again) || again.toPlainText() != document.toPlainText())
        std::abort();
    return 0;
}
