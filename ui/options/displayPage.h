// TdisplayPage: the spectrum and meter controls of the options window's
// "Display" page: the drawing style ("Main Panel Visual Effects"), the four
// spectrograph colours, "Spectrum Speed", "Meter Speed" and "Disable Meter".
// Also the user-interface priority ("apppriorityTrack"). A view: every
// change goes out through the links at once; the stored meter values come
// back in through showMeterSpeed()/showDisableMeter(). The style, the colours
// and the spectrum speed are not stored and start at their initial values.
#pragma once

#include "audio/spectrumdrawing.h"

#include <QFrame>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSlider;

// A panel filled with one colour that reports a click.
class TcolorPanel : public QFrame {
    Q_OBJECT

public:
    explicit TcolorPanel(QWidget* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color;
};

struct TDisplayPageLinks {
    // The main window's spectrum box: style, colours, `speckTimer` interval.
    std::function<void(TSpectrumStyle)> setStyle;
    std::function<void(const TSpectrumColors&)> setColors;
    std::function<void(int milliseconds)> setSpectrumSpeed;
    // The stored `MeterSpeed` and `DisableMeter`.
    std::function<void(int milliseconds)> setMeterSpeed;
    std::function<void(bool)> setDisableMeter;
    // The colour dialog on `initial`; nothing when cancelled. Unset: the
    // toolkit's colour dialog.
    std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> chooseColor;
};

class TdisplayPage : public QWidget {
    Q_OBJECT

public:
    explicit TdisplayPage(QWidget* parent = nullptr);

    // What the spectrum box starts with, before the page is ever built.
    static constexpr TSpectrumStyle InitialStyle = TSpectrumStyle::Spectrographer;
    static constexpr int InitialSpectrumSpeed = 40;

    void setLinks(TDisplayPageLinks links);
    const TDisplayPageLinks& links() const { return m_links; }

    // The stored values, shown without being sent back.
    void showMeterSpeed(int milliseconds);
    void showDisableMeter(bool on);

    TSpectrumStyle style() const;
    TSpectrumColors colors() const;

    // "Main Panel Visual Effects"
    QRadioButton* RadioButton5; // "Spectrographer"
    QRadioButton* pkCheck;      // "Spectrum (Peacks Only)"
    QRadioButton* tgpnCheck;    // "Song Tags only"
    QRadioButton* sdCheck;      // "Solid Spectrum"
    QRadioButton* nfxCheck;     // "None"
    TcolorPanel* speckColor1;   // "Lower Peack"
    TcolorPanel* speckColor2;   // "Middle Peack"
    TcolorPanel* speckColor3;   // "Upper Peack"
    TcolorPanel* speckColor4;   // "Fall Off Line"
    QSlider* RxSlider1;         // "Spectrum Speed", 1-300 ms
    QSlider* meterTrack;        // "Meter Speed", 1-300 ms
    QCheckBox* disablemeterChcek;
    // "IDLE", "Lowest", "Below Normal", "Normal", "Above Normal", "Highest",
    // "Time Critical"; its owner binds it to ApplicationPriority.
    QComboBox* apppriorityTrack;

public slots:
    void RadioButton5Click();
    void pkCheckClick();
    void tgpnCheckClick();
    void sdCheckClick();
    void nfxCheckClick();
    // Shared by the four panels: the colour dialog on the panel's colour.
    void speckColor1Click(TcolorPanel* panel);
    void RxSlider1Change(int value);
    void meterTrackChange(int value);
    void disablemeterChcekClick();

private:
    void sendStyle(TSpectrumStyle style);

    TDisplayPageLinks m_links;
    // While the stored speed is shown: the slider moves, nothing is sent.
    bool m_showingStored = false;
};
