// The options window's texts and the main window's usage label are shown
// whole: every caption fits the control that shows it, inside what the page
// shows of it (offscreen platform, the windows created as at start).
#include "app/overloadwatch.h"
#include "app/player.h"
#include "platform/inifile.h"
#include "testhome.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/optUnit.h"
#include "ui/options/skinPage.h"
#include "ui/widgets/skinlabel.h"
#include "ui/windows.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

class OptionsTexts : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    // The windows created and the settings loaded, from a file of `keys`.
    void start(const std::vector<std::pair<std::string, std::string>>& keys) {
        window.reset();
        std::filesystem::remove(testHome() / "vardeck.ini");
        vardeck::platform::IniFile ini((testHome() / "vardeck.ini").string());
        for (const auto& [key, value] : keys)
            ini.writeString("Options", key, value);
        window.reset(vardeck::core::createWindows());
        window->player().settings().load();
        opForm->show();
    }
    void TearDown() override { window.reset(); }

    std::unique_ptr<TVardeckClass> window;
};

// The widget of `page` whose text (a label's, a button's) is `text`.
QWidget* captioned(QWidget* page, const QString& text) {
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The columns of `w` that the windows around it show: its rectangle cut at
// the left and right by every ancestor's up to its window's, in `w`'s
// coordinates (a scroll area's viewport leaves out its scroll bar). Only
// across: a page scrolled down hides its top, which the user scrolls to.
QRect shownAcross(const QWidget* w) {
    QRect shown = w->rect();
    for (const QWidget* a = w; !a->isWindow(); a = a->parentWidget()) {
        const int left = w->mapFrom(a->parentWidget(), QPoint(0, 0)).x();
        shown &= QRect(left, shown.top(), a->parentWidget()->width(), shown.height());
    }
    return shown;
}

// True when `w` shows `text` whole: the text's own size fits the control
// and the control is not cut by what holds it.
::testing::AssertionResult showsWhole(const QWidget* w, const QString& text) {
    if (!w)
        return ::testing::AssertionFailure() << "no control shows \"" << text.toStdString() << "\"";
    // A caption that wraps needs its height, one that does not its width.
    const bool wraps = w->hasHeightForWidth();
    const int needed = wraps ? w->heightForWidth(w->width()) : w->sizeHint().width();
    const int has = wraps ? w->height() : w->width();
    if (needed > has)
        return ::testing::AssertionFailure()
               << "\"" << text.toStdString() << "\" needs " << needed << " pixels, has " << has;
    const QRect shown = shownAcross(w);
    if (shown.width() < w->width())
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is cut to "
                                             << shown.width() << " of " << w->width() << " pixels";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(OptionsTexts, EveryCaptionNamedHereFitsItsControl) {
    using P = TopForm;
    const struct {
        P::Page page;
        const char* text;
    } cases[] = {
        {P::DialogPage, "Title (%2)"},
        {P::DialogPage, "Artist (%1)"},
        {P::DialogPage, "Comment (%5)"},
        {P::DialogPage, "Genere (%6)"},
        {P::DialogPage, "Album (%3)"},
        {P::DialogPage, "Year (%4)"},
        {P::DialogPage, "Duration (%7)"},
        {P::DialogPage, "File Name (%10)"},
        {P::DialogPage, "File Dir (%9)"},
        {P::DialogPage, "Song Index (%8)"},
        {P::AudioPage, "Free Device Output on Stop (other applicatios ca use output device)"},
    };
    for (const auto& c : cases) {
        opForm->showPage(c.page);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_TRUE(showsWhole(captioned(opForm->page(c.page), text), text));
    }
}

TEST_F(OptionsTexts, SkinFields_LieBesideTheScrollBarAndShowALongTextFromItsStart) {
    opForm->showPage(TopForm::PlayerPage);
    auto* skins = opForm->page(TopForm::PlayerPage)->findChild<TskinPage*>();
    ASSERT_NE(skins, nullptr);
    auto* area = qobject_cast<QScrollArea*>(opForm->page(TopForm::PlayerPage));
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->verticalScrollBar()->isVisible()); // the page is taller than its place
    const QString longText =
        QStringLiteral("A skin with a title much longer than the field that shows it, to its end");
    skins->showSkinInfo(longText, longText, longText);
    for (QLineEdit* field : {skins->skintitleEdit, skins->skinauthorEdit, skins->skincommentEdit}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(shownAcross(field), field->rect()) << "the field runs under the scroll bar";
        EXPECT_EQ(field->cursorPosition(), 0) << "a long text shows its end";
        EXPECT_EQ(field->text(), longText);
    }
}

TEST_F(OptionsTexts, UsageLabel_GrowsToTheLoadItShows) {
    auto* watch = window->findChild<vardeck::app::OverloadWatch*>("overloadWatch");
    ASSERT_NE(watch, nullptr);
    auto* usage = window->findChild<vardeck::widgets::SkinLabel*>("usageLabel");
    ASSERT_NE(usage, nullptr);
    for (int cpu : {38, 100, 7}) {
        emit watch->sampled(cpu, 50);
        const QString shown = QString::number(cpu) + QStringLiteral(" %");
        ASSERT_EQ(usage->text(), shown);
        EXPECT_GE(usage->width(), usage->fontMetrics().horizontalAdvance(shown)) << cpu;
    }
}

TEST_F(OptionsTexts, EveryCaptionOfEveryPageFitsItsControl) {
    for (int index = 0; index < TopForm::PageCount; ++index) {
        const auto page = TopForm::Page(index);
        opForm->showPage(page);
        std::vector<std::pair<QWidget*, QString>> captions;
        for (QLabel* label : opForm->page(page)->findChildren<QLabel*>())
            if (!label->wordWrap())
                captions.emplace_back(label, label->text());
        for (QAbstractButton* button : opForm->page(page)->findChildren<QAbstractButton*>())
            captions.emplace_back(button, button->text());
        for (QGroupBox* group : opForm->page(page)->findChildren<QGroupBox*>())
            captions.emplace_back(group, group->title());
        for (const auto& [control, text] : captions) {
            // The plug-in groups are the plug-in host's own.
            if (!control->isVisible() || text.isEmpty() ||
                control->parentWidget()->objectName() == "pluginArea" ||
                control->parentWidget()->parentWidget()->objectName() == "pluginArea")
                continue;
            EXPECT_TRUE(showsWhole(control, text)) << "page " << index;
        }
    }
}

TEST_F(OptionsTexts, MeterSpeedReadout_ShowsTheStoredSpeedAndNothingCoversIt) {
    start({{"MeterSpeed", "64"}});
    opForm->showPage(TopForm::DisplayPage);
    QWidget* page = opForm->page(TopForm::DisplayPage);
    auto* readout = page->findChild<QLabel*>("meterTrackReadout");
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->text(), "64 ms");
    EXPECT_EQ(window->player().settings().values().MeterSpeed, 64);
    for (QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == readout || !other->isVisible())
            continue;
        const auto* label = qobject_cast<QLabel*>(other);
        EXPECT_FALSE(other->geometry().intersects(readout->geometry()))
            << "covered by " << other->objectName().toStdString() << " "
            << (label ? label->text().toStdString() : "");
    }
}
