// The RTF writer, in the form WordPad writes: \pard per paragraph, bullets
// as {\pntext}{\*\pn} pairs, \uN with a code page fallback.
#include "browser/rtfwriter.h"

#include "media/codepage.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>

namespace vardeck::browser {

namespace {

// Font faces in order of first use; index = \fN.
class FontTable {
public:
    // An index stays valid once given, since faces are only appended; the body already holds it as
    // \fN.
    int indexOf(const QString& face) {
        const qsizetype at = m_faces.indexOf(face);
        if (at >= 0)
            return int(at);
        m_faces.push_back(face);
        return int(m_faces.size() - 1);
    }
    const QStringList& faces() const { return m_faces; }

private:
    QStringList m_faces;
};

QString faceOf(const QTextCharFormat& format, const QTextDocument& document) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

int halfPointsOf(const QTextCharFormat& format, const QTextDocument& document) {
    double points = format.fontPointSize();
    if (points <= 0)
        points = document.defaultFont().pointSizeF();
    // pointSizeF is -1 for a font sized in pixels, so the default font may give no size either.
    if (points <= 0)
        points = 12;
    // RTF counts half points: 10.5 becomes 21.
    return int(std::lround(points * 2));
}

// `text` as RTF text: ASCII as it is (with \ { } escaped), the rest as \uN
// plus a one-character fallback.
void appendText(QByteArray& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            // The space ends the control word; without it, a tab before "le" would read as \table.
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n' || u == QChar::ParagraphSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u < 0x20 || u == 0x7F) {
            // Other control characters have no place in the text.
        } else {
            QString character(c);
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                character += text[++i];
            for (const QChar unit : character)
                out += "\\u" + QByteArray::number(int(int16_t(unit.unicode())));
            const std::string fallback = media::fromUtf8(character.toStdString(), "CP1252");
            if (fallback.size() == 1 && fallback != "?")
                out += "\\'" + QByteArray::number(uint8_t(fallback[0]), 16).rightJustified(2, '0');
            else
                out += '?';
        }
    }
}

QByteArray alignmentWord(Qt::Alignment alignment) {
    // Bits are tested instead of whole values, since an alignment may carry vertical flags as
    // well.
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    // Qt::AlignRight, and AlignTrailing in a left-to-right text.
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return "\\qr";
    return "\\ql";
}

} // namespace

QByteArray writeRtf(const QTextDocument& document) {
    FontTable fonts;
    // Registered first so that the default face is \f0, which \deff0 and the bullet groups refer
    // to.
    fonts.indexOf(document.defaultFont().family());
    // The body is built before the header, because the font table is complete only after the last
    // fragment.
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The \par stands between paragraphs, ahead of the \pard that resets alignment and bullet
        // for the new one.
        if (block != document.begin())
            body += "\\par\n";
        body += "\\pard";
        // \pntext carries the bullet as plain text for readers without lists, \pn the list itself;
        // readRtf skips the first and takes \pnlvlblt from the second. The list's style is not
        // looked at, so numbered lists are written as bullets too.
        if (block.textList()) {
            body += "{\\pntext\\f0\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}"
                    "\\fi-200\\li200";
        }
        body += alignmentWord(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            // \plain clears the previous fragment's attributes, so the lines below only switch on
            // and need no \b0 or \i0.
            body += "\\plain\\f" + QByteArray::number(fonts.indexOf(faceOf(format, document)));
            body += "\\fs" + QByteArray::number(halfPointsOf(format, document));
            // Attributes the text does not set are the document's defaults.
            const QFont defaults = document.defaultFont();
            const bool bold = format.hasProperty(QTextFormat::FontWeight)
                                  ? format.fontWeight() > QFont::Normal
                                  : defaults.bold();
            const bool italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic()
                                                                            : defaults.italic();
            const bool underline = format.hasProperty(QTextFormat::TextUnderlineStyle) ||
                                           format.hasProperty(QTextFormat::FontUnderline)
                                       ? format.fontUnderline()
                                       : defaults.underline();
            if (bold)
                body += "\\b";
            if (italic)
                body += "\\i";
            if (underline)
                body += "\\ul";
            // Ends the last control word, or the text would join it: \fs24 before "5" would read
            // as \fs245.
            body += ' ';
            appendText(body, fragment.text());
        }
        // A reader starts a paragraph with its first text, so an empty last
        // paragraph needs a \par of its own to be there.
        if (block.next() == document.end() && block.length() <= 1 && block != document.begin())
            body += "\\par";
        body += '\n';
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < fonts.faces().size(); ++i) {
        out += "{\\f" + QByteArray::number(int(i)) + "\\fnil\\fcharset0 ";
        QString face = fonts.faces()[i];
        // A ';' ends the name in the font table, so one within the face would cut it short.
        face.remove(QChar(';'));
        appendText(out, face);
        out += ";}";
    }
    out += "}\n";
    out += body;
    out += "}\n";
    return out;
}

} // namespace vardeck::browser
