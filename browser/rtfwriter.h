// Writing a QTextDocument as rich text (RTF) that word processors and
// readRtf read back. Document in, bytes out; no file access.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace vardeck::browser {

// The document as RTF 1 in code page 1252: a font table of the faces used,
// then one paragraph per block with its alignment and bullet, and runs with
// bold, italic, underline, face and size. Characters outside ASCII are
// written as \uN followed by their code page byte as \'hh (or "?" when the
// code page has none), so readers without Unicode still show them.
QByteArray writeRtf(const QTextDocument& document);

} // namespace vardeck::browser
