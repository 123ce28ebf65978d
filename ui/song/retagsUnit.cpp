// TretagForm: "Rebuilt Tags".
#include "ui/song/retagsUnit.h"

#include "app/filenames.h"

#include "media/codepage.h"
#include "media/mpegaudio.h"
#include "ui/song/tagfailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

// Rebuilds title and artist tags of the selected songs from their file names. setSource supplies
// the folder, names, selection and song object; okBtnClick reads the controls into a RetagRule
// once, lets retagTextsOf split each name, and writes the files one after another on the GUI
// thread. Between files it processes events, so other handlers can run in the middle of the loop:
// m_running tells them so, and m_cancelled is how they ask it to stop. Write failures gather in
// m_failures without ending the run.
TretagForm* retagForm = nullptr;

namespace vardeck::media::ui {

namespace {

// Trimmed of blanks and control characters at both ends.
std::string trimmed(std::string_view text) {
    // Works on bytes. The cast to uint8_t matters where char is signed: the bytes of a UTF-8
    // letter such as é would be negative there, compare as less than a blank and be cut off.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && uint8_t(text[begin]) <= ' ')
        ++begin;
    while (end > begin && uint8_t(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Counts bytes and does not look for a dot: "Song.mp3" gives "Song", and four bytes or fewer give
// an empty text.
std::string withoutExtension(const std::string& text) {
    return text.size() > 4 ? text.substr(0, text.size() - 4) : std::string();
}

// 0-based position of the first occurrence, npos when absent (an empty
// needle is never found).
std::size_t find(const std::string& name, const std::string& needle) {
    return needle.empty() ? std::string::npos : name.find(needle);
}

} // namespace

// An unset artist means leave the artist alone, while an empty one is still handed to the song.
// Modes 1 and 2 set it in every case, the plain mode does not. The result is nullopt when neither
// text has content, and okBtnClick then skips the file.
std::optional<RetagTexts> retagTextsOf(const RetagRule& rule, const std::string& name) {
    RetagTexts texts;
    if (rule.mode == 1) {
        // "Band - Song.mp3" with "-" finds position 5: the first part is "Band", the second "
        // Song.mp3", which trims and shortens to "Song". Without a separator the first part is
        // empty and the whole name serves as the second.
        const std::size_t at = find(name, rule.separator);
        const std::string first =
            at == std::string::npos ? std::string() : trimmed(std::string_view(name).substr(0, at));
        // The second part starts after the separator's first character.
        const std::string second = withoutExtension(
            trimmed(at == std::string::npos ? std::string_view(name)
                                            : std::string_view(name).substr(at + 1)));
        texts.artist = rule.artistFirst ? first : second;
        texts.title = rule.artistFirst ? second : first;
    } else if (rule.mode == 2) {
        // "[Band] Song.mp3" has its marks at 0 and 5, so the bracketed text is "Band" and the rest
        // is "Song". The rest depends on the closing mark alone; without one it is the whole name.
        // Text before the opening mark is dropped when both marks are found in order.
        const std::size_t open = find(name, rule.opening);
        const std::size_t close = find(name, rule.closing);
        std::string bracketed;
        // Asks for at least one character between the marks. It also keeps the unsigned length
        // below from wrapping around when the closing mark comes first.
        if (open != std::string::npos && close != std::string::npos && close > open + 1)
            bracketed = trimmed(std::string_view(name).substr(open + 1, close - open - 1));
        const std::string rest = withoutExtension(
            trimmed(close == std::string::npos ? std::string_view(name)
                                               : std::string_view(name).substr(close + 1)));
        texts.artist = rule.bracketedIsArtist ? bracketed : rest;
        texts.title = rule.bracketedIsArtist ? rest : bracketed;
    } else {
        // Nothing is trimmed here, and the artist stays unset.
        texts.title = withoutExtension(name);
    }
    // value_or lets an unset artist count as empty.
    if (texts.title.empty() && texts.artist.value_or(std::string()).empty())
        return std::nullopt;
    return texts;
}

} // namespace vardeck::media::ui

using vardeck::media::ui::RetagRule;

namespace {
// Index 0 is Artist and index 1 is Title; rule() and the change handlers rely on this order. The
// box has no parent yet and gets one when its layout is installed.
QComboBox* roleBox(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItems({QStringLiteral("Artist"), QStringLiteral("Title")});
    return box;
}
QComboBox* textBox(const char* name, const QStringList& items, const QString& text) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItems(items);
    // Adding items makes the first one current, so the wanted text is set afterwards: the opening
    // box would otherwise start with "(" instead of "[".
    box->setEditText(text);
    return box;
}
// Record texts are bytes of `codePage`; file names are the file system's
// (UTF-8 on any current system; other bytes are kept as they are).
std::string recordText(const std::string& nameBytes, const QByteArray& codePage) {
    // Bytes that are not valid UTF-8 cannot be converted and go into the record unchanged. Valid
    // ones are converted to the given code page, or to the default when none is set.
    if (!vardeck::media::isValidUtf8(nameBytes))
        return nameBytes;
    return vardeck::media::fromUtf8(nameBytes, codePage.isEmpty() ? vardeck::media::DefaultCodePage
                                                                  : codePage.constData());
}
} // namespace

TretagForm::TretagForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("retagForm"));
    setWindowTitle(QStringLiteral("Rebuilt Tags"));
    // Keeps the user out of the other windows while okBtnClick processes events in the middle of
    // its loop.
    setModal(true);

    // The layout makes all three children of the dialog, and sibling radio buttons exclude each
    // other. Inside separate group boxes they would not.
    RadioButton1 = new QRadioButton(QStringLiteral("Put Filename as Title (with no extension)"));
    RadioButton2 = new QRadioButton(QStringLiteral("Extract Mode 1"));
    RadioButton3 = new QRadioButton(QStringLiteral("Extract Mode 2"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);

    ComboBox1 = roleBox("ComboBox1");
    ComboBox2 =
        textBox("ComboBox2", {QStringLiteral("-"), QStringLiteral("_")}, QStringLiteral("-"));
    ComboBox3 = roleBox("ComboBox3");
    ComboBox4 =
        textBox("ComboBox4", {QStringLiteral("("), QStringLiteral("["), QStringLiteral("<")},
                QStringLiteral("["));
    ComboBox6 = roleBox("ComboBox6");
    ComboBox5 =
        textBox("ComboBox5", {QStringLiteral(")"), QStringLiteral("]"), QStringLiteral(">")},
                QStringLiteral("]"));
    ComboBox7 = roleBox("ComboBox7");
    // Each pair starts with opposite roles, the state that the change handlers keep up.
    ComboBox1->setCurrentIndex(0);
    ComboBox6->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(1);
    ComboBox7->setCurrentIndex(1);
    // Set by hand to match the first radio button: setChecked does not emit clicked, so
    // RadioButtonClick has not run.
    for (QComboBox* box :
         {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7})
        box->setEnabled(false);

    CheckBox1 = new QCheckBox(QStringLiteral("Rebuilt only if no Tag Exists"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label1 = new QLabel(QStringLiteral("Total Process"));
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    okBtn = new QPushButton(QStringLiteral("&OK"));
    okBtn->setObjectName(QStringLiteral("okBtn"));
    closebtn = new QPushButton(QStringLiteral("&Close"));
    closebtn->setObjectName(QStringLiteral("closebtn"));

    // The dialog keeps its fixed size of old: every row is packed tight.
    const auto group = [](const QString& title, std::initializer_list<QComboBox*> boxes) {
        auto* box = new QGroupBox(title);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(6, 2, 6, 4);
        row->setSpacing(4);
        for (QComboBox* combo : boxes)
            row->addWidget(combo);
        return box;
    };
    auto* mode1 =
        group(QStringLiteral("Title <Separator> Artist"), {ComboBox1, ComboBox2, ComboBox3});
    // In reading order: opening mark, role of the bracketed text, closing mark, role of the rest.
    auto* mode2 =
        group(QStringLiteral("[Artist] Title"), {ComboBox4, ComboBox6, ComboBox5, ComboBox7});

    auto* progress = new QHBoxLayout;
    progress->addWidget(Label1);
    progress->addWidget(ProgressBar1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(closebtn);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setVerticalSpacing(4);
    layout->addWidget(RadioButton1, 0, 0, 1, 2);
    layout->addWidget(RadioButton2, 1, 0);
    layout->addWidget(mode1, 1, 1);
    layout->addWidget(RadioButton3, 2, 0);
    layout->addWidget(mode2, 2, 1);
    layout->addWidget(CheckBox1, 3, 0, 1, 2);
    layout->addLayout(progress, 4, 0, 1, 2);
    layout->addLayout(buttons, 5, 0, 1, 2);
    setFixedSize(382, 268);

    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::clicked, this, &TretagForm::RadioButtonClick);
    // activated fires for a choice by the user, not for setCurrentIndex, so the two handlers of a
    // pair do not set each other off.
    connect(ComboBox1, &QComboBox::activated, this, &TretagForm::ComboBox1Change);
    connect(ComboBox3, &QComboBox::activated, this, &TretagForm::ComboBox3Change);
    connect(ComboBox6, &QComboBox::activated, this, &TretagForm::ComboBox6Change);
    connect(ComboBox7, &QComboBox::activated, this, &TretagForm::ComboBox7Change);
    connect(okBtn, &QPushButton::clicked, this, &TretagForm::okBtnClick);
    connect(closebtn, &QPushButton::clicked, this, &TretagForm::closebtnClick);
}

TretagForm::~TretagForm() {
    if (retagForm == this)
        retagForm = nullptr;
}

// Not to be called during a run, since okBtnClick reads m_source afresh for each file.
void TretagForm::setSource(Source source) {
    m_source = std::move(source);
}

void TretagForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from minimised keeps what its run has collected.
    if (event->spontaneous())
        return;
    // Cleared at the start of a showing and not at its end, so the outcome of a run is still there
    // after the window has closed.
    m_failures.clear();
    m_cancelled = false;
}

// With the first radio button chosen both groups end up disabled, as the plain mode takes no
// settings.
void TretagForm::RadioButtonClick() {
    const bool one = RadioButton2->isChecked();
    const bool two = RadioButton3->isChecked();
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
        box->setEnabled(one);
    for (QComboBox* box : {ComboBox4, ComboBox5, ComboBox6, ComboBox7})
        box->setEnabled(two);
}

// The two role boxes of a group always name different roles.
void TretagForm::ComboBox1Change() {
    ComboBox3->setCurrentIndex(ComboBox1->currentIndex() == 1 ? 0 : 1);
}
void TretagForm::ComboBox3Change() {
    ComboBox1->setCurrentIndex(ComboBox3->currentIndex() == 1 ? 0 : 1);
}
void TretagForm::ComboBox6Change() {
    ComboBox7->setCurrentIndex(ComboBox6->currentIndex() == 1 ? 0 : 1);
}
void TretagForm::ComboBox7Change() {
    ComboBox6->setCurrentIndex(ComboBox7->currentIndex() == 1 ? 0 : 1);
}

// Reading one role box per group is enough, because its partner holds the other role. Separator
// and marks become UTF-8; an empty one is treated as not found by find.
RetagRule TretagForm::rule() const {
    RetagRule rule;
    rule.mode = RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 0;
    rule.artistFirst = ComboBox1->currentIndex() != 1;
    rule.separator = ComboBox2->currentText().toStdString();
    rule.opening = ComboBox4->currentText().toStdString();
    rule.closing = ComboBox5->currentText().toStdString();
    rule.bracketedIsArtist = ComboBox6->currentIndex() != 1;
    return rule;
}

void TretagForm::okBtnClick() {
    // Guards against a second start from within processEvents.
    if (m_running)
        return;
    m_failures.clear();
    m_cancelled = false;
    m_running = true;
    okBtn->setEnabled(false);
    // Taken once, so changes to the controls during the run do not affect the files still to come.
    const RetagRule rule = this->rule();
    // Gives the folder exactly one added slash if it has none at the end, so the names can be
    // appended directly.
    const QString folder = m_source.folder.endsWith(QLatin1Char('/'))
                               ? m_source.folder
                               : m_source.folder + QLatin1Char('/');
    const qsizetype count = m_source.names.size();
    // The last index fills the bar: 5 names give a range of 0 to 4. The max keeps an empty list
    // from giving -1.
    ProgressBar1->setRange(0, int(std::max<qsizetype>(count - 1, 0)));
    // Without a song object the loop is skipped and the window just closes.
    for (qsizetype i = 0; i < count && m_source.song; ++i) {
        ProgressBar1->setValue(int(i));
        // Paints the progress and lets "&Close" stop the run between files.
        QCoreApplication::processEvents();
        // Tested right after the events, where a cancel comes in. Files already written keep their
        // new tags.
        if (m_cancelled)
            break;
        // A selection list shorter than the names counts as not selected for the remainder.
        if (i >= m_source.selected.size() || !m_source.selected[i])
            continue;
        const QString& name = m_source.names[i];
        const auto texts =
            vardeck::media::ui::retagTextsOf(rule, vardeck::app::fileNameBytes(name));
        if (!texts)
            continue;
        // One song object serves all files; setting the file name points it to the next one, and
        // the new texts then go on top.
        vardeck::media::TMPEGAudio& song = *m_source.song;
        song.SetFileName(vardeck::app::fileNameBytes(folder + name));
        song.SetTitle(recordText(texts->title, m_source.codePage));
        if (texts->artist)
            song.SetArtist(recordText(*texts->artist, m_source.codePage));
        // Leaves before the write, so the texts set above do not reach this file.
        if (CheckBox1->isChecked() && song.HasTag())
            continue;
        // A writeTag function in the source takes the place of the song's own method; both report
        // success as 0.
        const int result = m_source.writeTag ? m_source.writeTag(song) : song.WriteTag();
        if (result != 0)
            m_failures.push_back(name + QStringLiteral(": ") +
                                 vardeck::media::ui::tagFailureReason(result));
    }
    // Reset before accept(), so that a close is no longer taken for a cancel. A cancelled run is
    // accepted as well, and m_cancelled is what tells it apart.
    m_running = false;
    okBtn->setEnabled(true);
    accept();
}

// During a run this only asks for the stop; the loop sees it before the next file and closes the
// window itself.
void TretagForm::closebtnClick() {
    if (m_running) {
        m_cancelled = true;
        return;
    }
    reject();
}

// QDialog sends the closing of a visible window by its frame through reject too, so that is held
// back in the same way.
void TretagForm::reject() {
    // Escape during a run stops it like "&Close"; the run closes the window.
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}
