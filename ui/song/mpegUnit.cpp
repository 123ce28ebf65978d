// TmpegForm: "Mpeg File Tags".
#include "ui/song/mpegUnit.h"

#include "app/filenames.h"

#include "media/codepage.h"
#include "media/cover.h"
#include "media/genres.h"
#include "media/mpegaudio.h"
#include "media/tagedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

using vardeck::media::TMPEGAudio;

// Shows the tag and header facts of one MPEG file and writes, removes or prefills the tag. The
// path in fileEdit is the link between all actions: each one that touches the file builds a local
// TMPEGAudio from it, so no song data outlives a call. refresh carries data from the file into the
// fields, and saveButtonClick carries the fields back through TagEdits and applyTagEdits into
// WriteTag. The path has to be in fileEdit before the window is shown, because showEvent triggers
// the refresh. Texts pass through CodePage in both directions.
TmpegForm* mpegForm = nullptr;

namespace {

// The parent owns the widget; the object name lets it be found with findChild. The two helpers
// below work the same way.
QLineEdit* namedEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* namedLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* namedButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false); // Enter saves only from the tag fields
    return button;
}

} // namespace

TmpegForm::TmpegForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mpegForm"));
    setWindowTitle(QStringLiteral("Mpeg File Tags"));

    descriptionGroup = new QGroupBox(QStringLiteral("File Desciption"), this);
    fileEdit = namedEdit("fileEdit", descriptionGroup);
    fileEdit->setReadOnly(true);
    // Painting the base in the button colour makes the read-only field look like part of the
    // panel. The header list gets the same treatment.
    QPalette face = fileEdit->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    fileEdit->setPalette(face);
    Label7 = namedLabel("Label7", descriptionGroup);
    Label8 = namedLabel("Label8", descriptionGroup);
    Label9 = namedLabel("Label9", descriptionGroup);
    Label11 = namedLabel("Label11", descriptionGroup);
    Label10 = namedLabel("Label10", descriptionGroup);
    Label10->setText(QStringLiteral("Track"));
    trackSpinEdit = new QSpinBox(descriptionGroup);
    trackSpinEdit->setObjectName(QStringLiteral("trackSpinEdit"));
    trackSpinEdit->setRange(INT_MIN, INT_MAX); // no limits: the value is taken modulo 256
    auto* facts = new QGridLayout(descriptionGroup);
    facts->addWidget(fileEdit, 0, 0, 1, 4);
    facts->addWidget(Label7, 1, 0);
    facts->addWidget(Label8, 1, 1);
    facts->addWidget(Label9, 1, 2, 1, 2);
    facts->addWidget(Label11, 2, 0, 1, 2);
    facts->addWidget(Label10, 2, 2, Qt::AlignRight);
    facts->addWidget(trackSpinEdit, 2, 3);
    coverLabel = namedLabel("coverLabel", descriptionGroup);
    // Fixed, because refresh scales the cover to the size of this label; a label that grew with
    // its picture would change that measure.
    coverLabel->setFixedSize(72, 72);
    coverLabel->setAlignment(Qt::AlignCenter);
    facts->addWidget(coverLabel, 0, 4, 3, 1);

    tagsGroup = new QGroupBox(QStringLiteral("Song Tags"), this);
    titleEdit = namedEdit("titleEdit", tagsGroup);
    artistEdit = namedEdit("artistEdit", tagsGroup);
    albumEdit = namedEdit("albumEdit", tagsGroup);
    commeneEdit = namedEdit("commeneEdit", tagsGroup);
    yearEdit = namedEdit("yearEdit", tagsGroup);
    genereComboBox = new QComboBox(tagsGroup);
    genereComboBox->setObjectName(QStringLiteral("genereComboBox"));
    // The position in the list is the genre number: refresh selects by it and saveButtonClick
    // stores the current index as the genre byte. Sorting the box or inserting an entry would
    // therefore write wrong genres.
    for (const char* genre : vardeck::media::GenreNames)
        genereComboBox->addItem(QString::fromLatin1(genre));
    auto* tags = new QFormLayout(tagsGroup);
    tags->addRow(QStringLiteral("Title"), titleEdit);
    tags->addRow(QStringLiteral("Artist"), artistEdit);
    tags->addRow(QStringLiteral("Album"), albumEdit);
    tags->addRow(QStringLiteral("Comment"), commeneEdit);
    tags->addRow(QStringLiteral("Year"), yearEdit);
    tags->addRow(QStringLiteral("Genere"), genereComboBox);

    headerGroup = new QGroupBox(QStringLiteral("Header"), this);
    headerListBox = new QListWidget(headerGroup);
    headerListBox->setObjectName(QStringLiteral("headerListBox"));
    QPalette listFace = headerListBox->palette();
    listFace.setColor(QPalette::Base, listFace.color(QPalette::Button));
    headerListBox->setPalette(listFace);
    auto* header = new QVBoxLayout(headerGroup);
    header->addWidget(headerListBox);

    Button1 = namedButton("Button1", QStringLiteral("Auto Build"), this);
    saveButton = namedButton("saveButton", QStringLiteral("&Save"), this);
    updateButton = namedButton("updateButton", QStringLiteral("&Remove Tag"), this);
    closeButton = namedButton("closeButton", QStringLiteral("&Close"), this);
    // Starts unticked, and refresh leaves it alone, so the user's choice holds from one file to
    // the next.
    writeId3v2CheckBox = new QCheckBox(QStringLiteral("Write ID3v2"), this);
    writeId3v2CheckBox->setObjectName(QStringLiteral("writeId3v2CheckBox"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(tagsGroup, 3);
    middle->addWidget(headerGroup, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(writeId3v2CheckBox);
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(updateButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(descriptionGroup);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    // Measured once all layouts are filled, with 395 by 322 as the least size.
    setFixedSize(sizeHint().expandedTo(QSize(395, 322)));

    // Enter in a text field saves and, when that succeeds, closes the window. The track box gets
    // the same behaviour from eventFilter.
    for (QLineEdit* edit : {titleEdit, artistEdit, albumEdit, commeneEdit, yearEdit})
        connect(edit, &QLineEdit::returnPressed, this, &TmpegForm::saveButtonClick);
    trackSpinEdit->installEventFilter(this);
    connect(saveButton, &QPushButton::clicked, this, &TmpegForm::saveButtonClick);
    connect(updateButton, &QPushButton::clicked, this, &TmpegForm::updateButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TmpegForm::Button1Click);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The global is cleared only if it still points to this window, so destroying another instance
// leaves it intact.
TmpegForm::~TmpegForm() {
    if (mpegForm == this)
        mpegForm = nullptr;
}

// The path goes in first, since both ways to refresh read it: directly for a visible window,
// through showEvent for a hidden one. So the file is read once per call.
void TmpegForm::showFile(const QString& path) {
    fileEdit->setText(path);
    if (isVisible())
        refresh(); // show() of a visible window does not refresh
    show();
    raise();
    activateWindow();
}

// Spontaneous show events come from the window system; the others come from a show() in the
// program and mean a file to be read.
void TmpegForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from minimised keeps the texts typed into it.
    if (!event->spontaneous())
        refresh();
}

// Return and keypad Enter in the track box save like in the text fields. Returning true ends the
// key press here, so neither the spin box nor the dialog handles it as well.
bool TmpegForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trackSpinEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            saveButtonClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The shown text turned back into the byte form that the media functions take.
std::string TmpegForm::filePath() const {
    return vardeck::app::fileNameBytes(fileEdit->text());
}

void TmpegForm::refresh() {
    TMPEGAudio song;
    // Set before the file name, so that the choice of tag is in place when the file is read.
    song.ShownTag = ShownTag;
    song.SetFileName(filePath());
    // Tag texts are raw bytes in CodePage; they become UTF-8 first and then a QString. The volume
    // label takes the same path.
    const auto text = [this](const std::string& bytes) {
        return QString::fromStdString(vardeck::media::tagTextUtf8(bytes, CodePage.c_str()));
    };
    const auto& data = song.Data;
    titleEdit->setText(text(song.GetTitle()));
    artistEdit->setText(text(song.GetArtist()));
    albumEdit->setText(text(song.GetAlbum()));
    yearEdit->setText(text(song.GetYear()));
    commeneEdit->setText(text(song.GetComment()));
    // A genre number beyond the list selects nothing, and a later save then stores 255.
    genereComboBox->setCurrentIndex(song.GetGenre() < genereComboBox->count() ? song.GetGenre()
                                                                              : -1);
    trackSpinEdit->setValue(int(song.GetTrack()));

    // May be null, which shows as "Unknown" below.
    const char* const mode = vardeck::media::channelModeCaption(data.Mode);
    headerListBox->clear();
    // The CRC is padded to eight hex digits and put in capitals before the small "h" is attached:
    // 0x1a2b shows as "CRC 00001A2Bh".
    headerListBox->addItems({
        QStringLiteral("%1 sec").arg(data.Duration),
        QStringLiteral("%1 Hz").arg(data.SampleRate),
        QStringLiteral("Layer %1").arg(data.Layer),
        QString::fromLatin1(mode ? mode : "Unknown"),
        QStringLiteral("CRC %1h").arg(
            QStringLiteral("%1").arg(data.Crc, 8, 16, QLatin1Char('0')).toUpper()),
        data.Original ? QStringLiteral("Original Yes") : QStringLiteral("Original No"),
        data.Copyright ? QStringLiteral("Copyright Yes") : QStringLiteral("Copyright No"),
    });

    Label7->setText(QStringLiteral("Tag Version %1").arg(data.Version));
    Label8->setText(QStringLiteral("%1 Bytes").arg(data.FileLength));
    Label11->setText(QStringLiteral("Volume ") + text(data.VolumeLabel.str()));
    // Zero stands for no date and leaves the label empty instead of showing the start of 1970.
    const std::time_t date = song.GetFileDateTime();
    Label9->setText(date == 0 ? QString()
                              : QLocale::system().toString(QDateTime::fromSecsSinceEpoch(date),
                                                           QLocale::ShortFormat));

    // Missing or undecodable picture data clears the label, so the cover of the file shown before
    // does not stay. Otherwise the picture is fitted into the label with its proportions kept: 600
    // by 300 becomes 72 by 36.
    QPixmap cover;
    const std::string picture = vardeck::media::readFrontCover(song.FileName());
    if (!picture.empty() &&
        cover.loadFromData(reinterpret_cast<const uchar*>(picture.data()), uint(picture.size())))
        coverLabel->setPixmap(
            cover.scaled(coverLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        coverLabel->clear();
}

// Starts from the file as it is now, lays the typed values over it and writes. On failure it
// returns before close(), which keeps the typed texts for another try.
void TmpegForm::saveButtonClick() {
    TMPEGAudio song;
    song.SetFileName(filePath());
    // Composed form first: "e" + combining accent becomes the é the code page has.
    const auto typed = [](const QLineEdit* edit) {
        return edit->text().normalized(QString::NormalizationForm_C).toStdString();
    };
    vardeck::media::TagEdits edits;
    edits.title = typed(titleEdit);
    edits.artist = typed(artistEdit);
    edits.album = typed(albumEdit);
    edits.year = typed(yearEdit);
    edits.comment = typed(commeneEdit);
    const int genre = genereComboBox->currentIndex();
    // No selection gives index -1, which is stored as 255; refresh turns a number outside the list
    // back into no selection.
    edits.genre = genre < 0 ? uint8_t(255) : uint8_t(genre);
    // The cast to unsigned comes first, so negative values wrap too: 300 gives 44 and -1 gives
    // 255.
    edits.track = uint8_t(unsigned(trackSpinEdit->value()) % 256u);
    vardeck::media::applyTagEdits(song, edits, CodePage.c_str());
    // Has to be set before WriteTag, which is the call that writes the file.
    song.WriteId3v2 = writeId3v2CheckBox->isChecked();
    const int result = song.WriteTag();
    if (result != 0) {
        reportFailure(QStringLiteral("Cannot save the tag of "), result);
        return;
    }
    close();
}

// The window stays open with its fields filled, so a Save afterwards can write the same texts
// again.
void TmpegForm::updateButtonClick() {
    TMPEGAudio song;
    song.SetFileName(filePath());
    if (const int result = song.RemoveTag(); result != 0)
        reportFailure(QStringLiteral("Cannot remove the tag of "), result);
}

// Fills the field only; the file changes with the next save. "Song.mp3" gives "Song", and a name
// of four characters or fewer gives an empty title. The cut counts characters and does not look
// for a dot.
void TmpegForm::Button1Click() {
    const QString name = QFileInfo(fileEdit->text()).fileName();
    titleEdit->setText(name.size() > 4 ? name.left(name.size() - 4) : QString());
}

// The action text has to end in a blank, as the path is attached to it directly, followed by a
// colon and the reason for the result code.
void TmpegForm::reportFailure(const QString& action, int result) {
    const QString text = action + fileEdit->text() + QStringLiteral(": ") +
                         QString::fromStdString(vardeck::media::tagResultText(result));
    if (OnError)
        OnError(windowTitle(), text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}
