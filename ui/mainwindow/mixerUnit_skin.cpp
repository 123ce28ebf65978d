// Applying a skin to the main window (skinBtnClick).
#include <filesystem>

#include "skins/facelayout.h"
#include "skins/skinfile.h"
#include "skins/skinpicture.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/skins/defaultface.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"

using namespace vardeck;

void TVardeckClass::setFaceSize(QSize size) {
    // In bar mode the window keeps the bar's height until it unfolds.
    setFixedSize(inBarMode() ? QSize(size.width(), Bevel1->y()) : size);
    m_hasFaceSize = !size.isEmpty();
}

QImage TVardeckClass::loadSkinPicture(const QString& name) const {
    const std::string path = skins::skinFilePath(name);
    QImage picture = skins::readSkinPicture(QString::fromStdString(path));
    if (picture.isNull())
        throw skins::EFOpenError(path);
    return picture;
}

// The path of a skin picture that a reader accepts, judged by its header
// only; fails as loadSkinPicture() does.
QString TVardeckClass::checkedSkinPicture(const QString& name) const {
    const std::string path = skins::skinFilePath(name);
    const QString file = QString::fromStdString(path);
    if (!skins::canReadSkinPicture(file))
        throw skins::EFOpenError(path);
    return file;
}

// The bar picture is decoded when the bar is first shown: most never show
// it, and it would hold a picture's worth of memory from the start.
void TVardeckClass::showBarPicture() {
    if (Image1->picture().isNull() && !m_barPicturePath.isEmpty())
        Image1->setPicture(skins::readSkinPicture(m_barPicturePath));
}

// A window that never got a size from a skin would stay invisible: give it
// the size of its main picture, or the built-in face at the layout's size
// when there is no picture either.
void TVardeckClass::giveUsableFace() {
    if (m_hasFaceSize)
        return;
    if (Image2->picture().isNull()) {
        // The built-in face with its own colours: the labels' first ones
        // (a light grey title) belong to no face.
        Image2->setPicture(skins::renderDefaultMainFace());
        Image2->setStretch(false);
        applyLabelLook(skins::defaultSkinFile());
    }
    const QSize size = Image2->picture().size();
    Image2->setGeometry(QRect(QPoint(0, 0), size));
    setFaceSize(size);
}

void TVardeckClass::applyLabelLook(const skins::SkinFile& skin) {
    const QColor textColor = skins::skinColor(skin.scrollLabelColor);
    const QFont labelsFont(skin.labelsFontName, std::max(1, skin.labelsFontSize));
    mainScrollLabel->applySkin(skins::skinColor(skin.scrollLabelBackground), textColor, labelsFont);
    for (widgets::SkinLabel* label : {TimecodeText, playlistsongposLabel}) {
        label->setFont(labelsFont);
        label->setTextColor(textColor);
    }
}

void TVardeckClass::skinBtnClick() {
    mainScrollLabel->stopAnimation();
    const auto exists = [](const QString& name) {
        std::error_code ec;
        return skins::isPlainSkinName(name) &&
               std::filesystem::is_regular_file(skins::skinFilePath(name), ec);
    };
    if (!exists(skinName()))
        setSkinName(skins::DefaultSkinName);
    const skins::SkinFile skin = skins::readSkinFile(skins::skinFilePath(skinName()));

    try {
        Image2->setPicture(loadSkinPicture(skin.mainBitmap));
        m_barPicturePath = checkedSkinPicture(skin.mainMinimizedBitmap);
        Image1->setPicture(QImage());
        if (inBarMode())
            showBarPicture();

        const QColor textColor = skins::skinColor(skin.scrollLabelColor);
        const QFont labelsFont(skin.labelsFontName, std::max(1, skin.labelsFontSize));
        applyLabelLook(skin);

        Image2->setStretch(skin.stretch);
        QSize size = Image2->picture().size();
        if (skin.stretch) {
            // A size of 0 or less would leave no window to see.
            const skins::SkinFile defaults;
            size = QSize(skin.mainWidth > 0 ? skin.mainWidth : defaults.mainWidth,
                         skin.mainHeight > 0 ? skin.mainHeight : defaults.mainHeight);
        }
        Image2->setGeometry(QRect(QPoint(0, 0), size));
        setFaceSize(size);

        masterScroll->applySkin({loadSkinPicture(skin.volumeUp), loadSkinPicture(skin.volumeBk),
                                 loadSkinPicture(skin.volumeDw), loadSkinPicture(skin.volumeTh)});
        Slider->applySkin({loadSkinPicture(skin.sliderL), loadSkinPicture(skin.sliderBk),
                           loadSkinPicture(skin.sliderR), loadSkinPicture(skin.sliderTh)});

        emit skinInfoRead(skin.title, skin.author, skin.comment);

        const std::pair<widgets::FlatPictureButton*, const char*> buttons[] = {
            {upBtn, "^"},
            {minfromBtn, "-"},
            {closeBtn, "X"},
            {btnPlaylist, "Playlist"},
            {btnEq, "Equalyzer"},
            {btnMain, "Main/Title"},
            {optionbtn, "Options"},
            {ripperBtn, "CD Ripper"},
            {closedBtn, "Browser"},
            {prevBtn, "<<"},
            {nextBtn, ">>"},
            {btnOpen, "Open"},
            {ToolbarButton971, "Exit"},
            {btnPlay, ">"},
            {btnPause, "P"},
            {btnStop, "S"},
            {mixerBtn, "MX"},
        };
        const std::pair<widgets::LampSwitch*, const char*> lamps[] = {{attLed, "Att"},
                                                                      {muteLed, "Mute"}};
        const auto caption = [&](const char* text) {
            return skin.useCaptionsInButtons ? QString(text) : QString();
        };
        for (const auto& [button, text] : buttons)
            button->applySkin(caption(text), labelsFont, textColor);
        for (const auto& [lamp, text] : lamps)
            lamp->applySkin(caption(text), labelsFont, textColor);

        mainScrollLabel->startAnimation();
        Image2->setBevel(skin.windowBevel > 0 ? skin.windowBevel : 0);
    } catch (const skins::EFOpenError&) {
        giveUsableFace();
        throw;
    }

    masterScroll->setPosition(0);
    Slider->setPosition(0);
}
