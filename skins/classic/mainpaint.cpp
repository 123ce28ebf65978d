// The classic main window: main.bmp with the title bar, the time, the
// title and stream facts, the visualiser, the sliders and the buttons on it.
#include "skins/classic/classicpaint.h"
#include "skins/classic/paintsupport.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vardeck::skins::classic {

namespace sp = sprites;

namespace {

bool isPressed(const MainWindowState& state, MainControl control) {
    return state.pressed == control;
}

// The four digits: minutes and seconds, or hours and minutes from 100
// minutes on, as classic players show them.
std::array<int, 4> timeDigits(int seconds) {
    // The upper bound is 99:59:59, which keeps each of the four results a single digit, as
    // digitSource() is given one digit at a time.
    seconds = std::clamp(seconds, 0, 99 * 3600 + 59 * 60 + 59);
    int high = seconds / 60;
    int low = seconds % 60;
    // 5999 seconds still give 99 and 59; 6000 seconds switch to 1 hour and 40 minutes, so the
    // digits are 0 1 4 0.
    if (high >= 100) {
        high = seconds / 3600;
        low = seconds / 60 % 60;
    }
    return {high / 10, high % 10, low / 10, low % 10};
}

void paintTime(QPainter& painter, const ClassicSkin& skin, const MainWindowState& state) {
    if (!state.timeShown)
        return;
    // nums_ex carries its own blank and minus cells; numbers.bmp only a
    // stroke for the minus (and the reader may have given numbers for both).
    const bool extended = skinPicture(skin, "nums_ex").width() >= sp::numsExMinimumWidth;
    // Both the sign and the digits must come from the same picture, so the choice is made once
    // here.
    const char* digits = extended ? "nums_ex" : "numbers";
    // With nums_ex the sign's cell is drawn in either case, blank or minus; with numbers nothing
    // is drawn there unless the time left is shown.
    if (extended)
        drawPart(painter, skin, digits, state.remaining ? sp::numsExMinus : sp::numsExBlank,
                 sp::timeMinusAt);
    else if (state.remaining)
        drawPart(painter, skin, digits, sp::numbersMinusStroke, sp::timeMinusStrokeAt);
    // The sign shown follows `remaining` alone; a negative number of seconds is displayed by its
    // size.
    const auto values = timeDigits(std::abs(state.timeSeconds));
    for (int i = 0; i < 4; ++i)
        drawPart(painter, skin, digits, sp::digitSource(values[i]), sp::timeDigitsAt[i]);
}

QString kbpsText(int kbps) {
    if (kbps <= 0)
        return {};
    // Above 999 the rate is cut to hundreds with an H: 1411 becomes "14H". The division truncates,
    // so 1499 reads the same.
    if (kbps > 999)
        return QString::number(kbps / 100).rightJustified(2, ' ') + QLatin1Char('H');
    // Padding on the left keeps the last digit in place: 96 becomes " 96" and 320 fills all three
    // cells.
    return QString::number(kbps).rightJustified(3, ' ');
}

QString khzText(int khz) {
    if (khz <= 0)
        return {};
    // Two characters at most: 8 becomes " 8", 44 stays "44", and 192 is shown as "99".
    return QString::number(std::min(khz, 99)).rightJustified(2, ' ');
}

void paintPlayState(QPainter& painter, const ClassicSkin& skin, PlayState playState) {
    // Each state draws both the play symbol and the working or idle lamp beside it; paused and
    // stopped share the idle one.
    switch (playState) {
    case PlayState::Playing:
        drawSprite(painter, skin, sp::playingIndicator);
        drawSprite(painter, skin, sp::workingIndicator);
        break;
    case PlayState::Paused:
        drawSprite(painter, skin, sp::pausedIndicator);
        drawSprite(painter, skin, sp::idleIndicator);
        break;
    case PlayState::Stopped:
        drawSprite(painter, skin, sp::stoppedIndicator);
        drawSprite(painter, skin, sp::idleIndicator);
        break;
    }
}

QRgb visColour(const ClassicSkin& skin, int index) {
    // The index is not checked, so callers must stay within the colours the skin holds;
    // paintVisualiser() goes up to 22.
    return skin.visColors[index].rgb();
}

// The visualiser: viscolor.txt's background with its dots, then spectrum
// bars (colours 2..17 by row from the top) or the oscilloscope (18..22,
// brightest in the middle).
void paintVisualiser(QImage& picture, const ClassicSkin& skin, const MainWindowState& state) {
    if (state.visualiser == VisualiserMode::Off)
        return;
    const QRect area = sp::visualiserArea;
    // Repaints the whole area first. Colour 1 goes where both x and y are odd, one pixel in four,
    // and colour 0 elsewhere.
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            picture.setPixel(area.left() + x, area.top() + y,
                             visColour(skin, (x % 2 && y % 2) ? 1 : 0));
    const int levels = sp::visualiserLevels;
    if (state.visualiser == VisualiserMode::Spectrum) {
        for (int i = 0; i < sp::visualiserBars; ++i) {
            // A height counts rows from the bottom, so `levels` itself is allowed here, and 0
            // draws nothing.
            const int height = std::clamp(state.visualiserData[i], 0, levels);
            // The colour belongs to the row, not to the bar's height. With 16 levels a bar of
            // height 3 covers rows 13 to 15 in colours 15 to 17, and a taller one adds lower
            // colour numbers on top.
            for (int y = levels - height; y < levels; ++y)
                picture.setPixel(area.left() + i, area.top() + y, visColour(skin, 2 + y));
        }
        return;
    }
    // -1 marks that there is no earlier sample, so the first column gets a single pixel.
    int previous = -1;
    for (int i = 0; i < sp::visualiserBars; ++i) {
        // This value is a row and not a height, hence the upper bound one lower than for the bars.
        const int row = std::clamp(state.visualiserData[i], 0, levels - 1);
        // Joined to the previous sample, so fast swings stay lines.
        int from = row, to = row;
        // The previous row itself is left out, as it is already set one column to the left: going
        // from 4 to 9 draws rows 5 to 9, going from 9 to 4 draws 4 to 8.
        if (previous >= 0 && row > previous)
            from = previous + 1;
        else if (previous >= 0 && row < previous)
            to = previous - 1;
        // Doubling y measures the distance from the middle, 7.5, in whole numbers. Rows 7 and 8
        // give 1 / 3 = 0 and colour 18, row 4 gives 7 / 3 = 2 and colour 20; rows 0 and 15 give 5,
        // which the limit of 4 holds at colour 22.
        for (int y = from; y <= to; ++y)
            picture.setPixel(area.left() + i, area.top() + y,
                             visColour(skin, 18 + std::min(4, std::abs(2 * y - 15) / 3)));
        previous = row;
    }
}

// The shaded bar's time ("mm" and "ss", or "-m" and "ss" when remaining)
// and its small seek bar.
void paintShadedExtras(QPainter& painter, const ClassicSkin& skin, const MainWindowState& state) {
    if (state.timeShown) {
        // Uses the same digits as the full window, so from 100 minutes on the two fields hold
        // hours and minutes.
        const auto d = timeDigits(std::abs(state.timeSeconds));
        QString minutes = QString::number(d[0] * 10 + d[1]);
        // The minus is added before padding so that it sits next to the number: 5 minutes left
        // give " -5", 12 give "-12", and 12 elapsed give " 12".
        minutes = state.remaining ? (QLatin1Char('-') + minutes).rightJustified(3, ' ')
                                  : minutes.rightJustified(3, ' ');
        drawBitmapText(painter, skin, minutes, sp::shadeMinutesArea);
        drawBitmapText(painter, skin, QString::number(d[2] * 10 + d[3]), sp::shadeSecondsArea);
    }
    // While stopped neither the seek bar nor its thumb is drawn.
    if (state.playState == PlayState::Stopped)
        return;
    drawSprite(painter, skin, sp::shadePositionBackground);
    const int travel = sp::shadeThumbLast - sp::shadeThumbFirst;
    // The offset runs from shadeThumbFirst to shadeThumbLast, both ends included, and the clamp
    // keeps a position outside 0..1 within them.
    const int x =
        sp::shadeThumbFirst + int(std::lround(std::clamp(state.position, 0.0, 1.0) * travel));
    // The thumb's look changes with its place: offsets below 6 take the left picture, 6 to 8 the
    // middle one, and 9 or more the right one.
    const QRect thumb = x < 6   ? sp::shadeThumbLeft
                        : x < 9 ? sp::shadeThumbMiddle
                                : sp::shadeThumbRight;
    drawPart(painter, skin, "titlebar", thumb, sp::shadePositionBackground.at + QPoint(x, 0));
}

void paintClutterbar(QPainter& painter, const ClassicSkin& skin, const MainWindowState& state) {
    drawSprite(painter, skin, sp::clutterBackground);
    // The order must match that of sp::clutterPressed, since one index serves both.
    static constexpr MainControl letters[] = {
        MainControl::ClutterOptions, MainControl::ClutterAlwaysOnTop, MainControl::ClutterFileInfo,
        MainControl::ClutterDoubleSize, MainControl::ClutterVisualisation};
    for (int i = 0; i < 5; ++i)
        if (isPressed(state, letters[i]))
            drawSprite(painter, skin, sp::clutterPressed[i]);
    // Drawn after the pressed letters, so the lit double-size mark lies on top of them.
    if (state.doubleSize)
        drawSprite(painter, skin, sp::clutterDoubleSizeOn);
}

// Serves both forms of the window. The bar goes first because the buttons are painted onto it.
void paintTitleBar(QPainter& painter, const ClassicSkin& skin, const MainWindowState& state) {
    if (state.shaded)
        drawSprite(painter, skin, state.active ? sp::titleShadeActive : sp::titleShadeInactive);
    else
        drawSprite(painter, skin, state.active ? sp::titleActive : sp::titleInactive);
    drawButton(painter, skin, sp::menuButton, isPressed(state, MainControl::Menu));
    drawButton(painter, skin, sp::minimizeButton, isPressed(state, MainControl::Minimize));
    // One control, two pictures: MainControl::Shade stands for the button in both forms, so its
    // pressed state needs no test of the form.
    drawButton(painter, skin, state.shaded ? sp::unshadeButton : sp::shadeButton,
               isPressed(state, MainControl::Shade));
    drawButton(painter, skin, sp::closeButton, isPressed(state, MainControl::Close));
}

} // namespace

QImage paintMainWindow(const ClassicSkin& skin, const MainWindowState& state) {
    QImage picture = newWindowPicture(state.shaded ? sp::shadedSize : sp::mainSize);
    {
        // The inner block ends the painter's life before the visualiser sets pixels directly and
        // before the picture is scaled; both need the image free of an active painter.
        QPainter painter(&picture);
        if (state.shaded) {
            paintTitleBar(painter, skin, state);
            paintShadedExtras(painter, skin, state);
        } else {
            // Has to be the first thing drawn here, as everything after it is laid over this
            // background.
            drawSprite(painter, skin, sp::mainBackground);
            paintTitleBar(painter, skin, state);
            paintClutterbar(painter, skin, state);
            paintTime(painter, skin, state);
            drawBitmapText(painter, skin, state.title, sp::titleTextArea, state.titleScrollOffset,
                           true);
            // With no rate known nothing is drawn, and the background shows through in that box.
            if (state.kbps > 0)
                drawBitmapText(painter, skin, kbpsText(state.kbps), sp::kbpsArea);
            if (state.khz > 0)
                drawBitmapText(painter, skin, khzText(state.khz), sp::khzArea);
            // Both lamps are drawn each time, lit or unlit: 0 channels leave both dark, 1 lights
            // mono, and 6 light stereo.
            drawSprite(painter, skin, state.channels == 1 ? sp::monoOn : sp::monoOff);
            drawSprite(painter, skin, state.channels >= 2 ? sp::stereoOn : sp::stereoOff);
            paintPlayState(painter, skin, state.playState);

            drawSprite(painter, skin, sp::positionBackground);
            if (state.playState != PlayState::Stopped) {
                // Rounded to the nearest pixel, so position 1 puts the thumb exactly at the end of
                // its travel.
                const int x =
                    int(std::lround(std::clamp(state.position, 0.0, 1.0) * sp::positionTravel));
                const auto& thumb = isPressed(state, MainControl::Position)
                                        ? sp::positionThumb.pressed
                                        : sp::positionThumb.normal;
                drawPart(painter, skin, thumb.picture, thumb.source, thumb.at + QPoint(x, 0));
            }

            const int volume = std::clamp(state.volume, 0, 100);
            // Adding 50 before dividing by 100 rounds to the nearest frame; volume 0 gives the
            // first frame and 100 the last. The thumb's offset below is rounded the same way but
            // on its own, as its travel differs from the number of frames.
            const int volumeFrame = (volume * (sp::sliderFrames - 1) + 50) / 100;
            drawPart(painter, skin, sp::volumeBackground.picture,
                     sp::frameSource(sp::volumeBackground.source, volumeFrame),
                     sp::volumeBackground.at);
            const auto& volumeThumb = isPressed(state, MainControl::Volume)
                                          ? sp::volumeThumb.pressed
                                          : sp::volumeThumb.normal;
            drawPart(painter, skin, volumeThumb.picture, volumeThumb.source,
                     volumeThumb.at + QPoint((volume * sp::volumeTravel + 50) / 100, 0));

            const int balance = std::clamp(state.balance, -100, 100);
            // The frame depends on the distance from the centre alone: 0 takes the first frame,
            // and -100 and 100 both take the last. The side is shown by the thumb.
            const int balanceFrame = (std::abs(balance) * (sp::sliderFrames - 1) + 50) / 100;
            drawPart(painter, skin, sp::balanceBackground.picture,
                     sp::frameSource(sp::balanceBackground.source, balanceFrame),
                     sp::balanceBackground.at);
            const auto& balanceThumb = isPressed(state, MainControl::Balance)
                                           ? sp::balanceThumb.pressed
                                           : sp::balanceThumb.normal;
            // Shifting by 100 turns -100..100 into 0..200, so the dividend is never negative and
            // adding half the divisor rounds properly. With a travel of 24, -100 gives 0, 0 gives
            // 2500 / 200 = 12, and 100 gives 4900 / 200 = 24.
            drawPart(painter, skin, balanceThumb.picture, balanceThumb.source,
                     balanceThumb.at +
                         QPoint(((balance + 100) * sp::balanceTravel + 100) / 200, 0));

            drawButton(painter, skin, sp::previousButton, isPressed(state, MainControl::Previous));
            drawButton(painter, skin, sp::playButton, isPressed(state, MainControl::Play));
            drawButton(painter, skin, sp::pauseButton, isPressed(state, MainControl::Pause));
            drawButton(painter, skin, sp::stopButton, isPressed(state, MainControl::Stop));
            drawButton(painter, skin, sp::nextButton, isPressed(state, MainControl::Next));
            drawButton(painter, skin, sp::ejectButton, isPressed(state, MainControl::Eject));
            drawToggle(painter, skin, sp::shuffleToggle, state.shuffle,
                       isPressed(state, MainControl::Shuffle));
            drawToggle(painter, skin, sp::repeatToggle, state.repeat,
                       isPressed(state, MainControl::Repeat));
            drawToggle(painter, skin, sp::equalizerToggle, state.equalizerOn,
                       isPressed(state, MainControl::EqualizerToggle));
            drawToggle(painter, skin, sp::playlistToggle, state.playlistShown,
                       isPressed(state, MainControl::PlaylistToggle));
        }
    }
    // Comes after the painter is gone and covers whatever was painted in its area. The shaded form
    // has no visualiser.
    if (!state.shaded)
        paintVisualiser(picture, skin, state);
    return state.doubleSize ? doubled(picture) : picture;
}

// The fast transformation takes the nearest pixel without blending, so each pixel becomes a sharp
// 2 x 2 block. The equalizer window uses this too.
QImage doubled(const QImage& picture) {
    return picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace vardeck::skins::classic
