// Reading rich text (RTF) into a QTextDocument: the documents the text list
// writes and ordinary RTF from word processors. Bytes in, document out; no
// file access and no widgets.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace vardeck::browser {

// Replaces the content of `document` with the RTF document `bytes`.
//
// Understood: groups, control words with their parameters, control symbols,
// text in the document's code page (\ansicpg, or a font's \fcharset) written
// raw or as \'hh, \uN with its \ucN fallback characters, paragraphs (\par)
// with alignment (\ql \qc \qr \qj) and bullets (\pn...\pnlvlblt, \ls),
// bold, italic, underline, font face (\fN from the font table) and size
// (\fsN), line breaks and tabs. Unknown destinations ({\* ...} and the
// known non-text ones such as \fonttbl, \colortbl, \info, \pict) are
// skipped; \binN data is skipped.
//
// Returns false, leaving `document` as it was, when `bytes` is not RTF (it
// must begin with "{\rtf", blanks before it allowed). Damaged RTF (groups
// left open, stray closing braces, cut escapes) still reads as far as it
// goes. Linear in the size of the input for any bytes.
bool readRtf(const QByteArray& bytes, QTextDocument& document);

// The glibc iconv name of a Windows code page number (1252 → "CP1252",
// 65001 → "UTF-8", 10000 → "MACINTOSH"); unknown numbers give "CP1252".
const char* codePageName(int codePage);

} // namespace vardeck::browser
