// The options window under the mouse wheel and the keyboard, with all
// nineteen windows created as the program creates them (offscreen
// platform): the wheel scrolls the pages and changes only a control that has
// the focus; the keyboard reaches the controls in reading order and moves
// the skin list as a click does.
#include "app/player.h"
#include "platform/inifile.h"
#include "testhome.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/optUnit.h"
#include "ui/options/skinPage.h"
#include "ui/windows.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <fstream>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

class OptionsInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(testHome() / "vardeck.ini");
        window.reset(vardeck::core::createWindows());
        window->player().settings().load();
        opForm->show();
        opForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opForm));
    }
    void TearDown() override { window.reset(); }

    template <typename T> T* control(TopForm::Page page, const char* name) {
        T* found = opForm->page(page)->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<TVardeckClass> window;
};

// What a control shows as its value: a combo box's index, a spin box's or
// slider's value.
int valueOf(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return spin->value();
    return static_cast<QAbstractSlider*>(control)->value();
}

// The positions of every scroll bar of the window.
std::vector<int> scrollPositions(QWidget* window) {
    std::vector<int> positions;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        positions.push_back(bar->value());
    return positions;
}

// One notch of the wheel over the middle of `over`, delivered to the
// window's platform window as the windowing system delivers it (a
// spontaneous event): the toolkit finds the widget under the pointer and
// passes the event up from there while nobody takes it. `down` turns it
// towards the user.
void turnWheel(QWidget* over, bool down) {
    QWidget* top = over->window();
    const QPoint centre = over->rect().center();
    QWheelEvent wheel(QPointF(over->mapTo(top, centre)), QPointF(over->mapToGlobal(centre)),
                      QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify(), not sendEvent(): that one would mark the event as sent by
    // the program.
    qApp->notify(top->windowHandle(), &wheel);
}

// Scrolls every scroll area that holds `control` so that it is in sight,
// the innermost first.
void bringIntoSight(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(control, 0, 0);
}

} // namespace

TEST_F(OptionsInput, Wheel_ScrollsPastAnUnfocusedControlAndTurnsAFocusedOne) {
    using P = TopForm;
    const struct {
        P::Page page;
        const char* name;
    } cases[] = {
        {P::AudioPage, "codecpriorityTrack"}, // combo box
        {P::AudioPage, "devCombo"},
        {P::DisplayPage, "apppriorityTrack"},
        {P::DisplayPage, "meterTrack"}, // slider
        {P::SystemPage, "pausewarningTrack"},
        {P::PlayerPage, "replayGainCombo"}, // in the page's own scroll area
        {P::PlayerPage, "preampSpin"},      // spin box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opForm->showPage(c.page);
        auto* w = control<QWidget>(c.page, c.name);
        ASSERT_NE(w, nullptr);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() < 2)
            combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(0);
        else if (auto* slider = qobject_cast<QAbstractSlider*>(w))
            slider->setValue((slider->minimum() + slider->maximum()) / 2);
        else
            static_cast<QSpinBox*>(w)->setValue(0);
        opForm->okButton->setFocus();
        opForm->scrollArea->verticalScrollBar()->setValue(0);
        bringIntoSight(w);
        ASSERT_FALSE(w->visibleRegion().isEmpty());

        const int before = valueOf(w);
        const std::vector<int> scrolled = scrollPositions(opForm);
        turnWheel(w, true);
        EXPECT_EQ(valueOf(w), before) << "the wheel changed a control without the focus";
        EXPECT_NE(scrollPositions(opForm), scrolled) << "the wheel did not scroll the page";
        EXPECT_FALSE(w->hasFocus()) << "the wheel gave the control the focus";

        bringIntoSight(w);
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
        turnWheel(w, true);
        EXPECT_NE(valueOf(w), before) << "a control with the focus does not take the wheel";
    }
}

TEST_F(OptionsInput, SkinList_TheArrowKeysShowTheSkinMovedTo) {
    const auto skins = testHome() / "Skins";
    std::filesystem::create_directories(skins);
    std::ofstream(skins / "Keys1")
        << "[Skin]\r\nTitle=First Keys\r\nAuthor=One\r\nComment=first\r\n";
    std::ofstream(skins / "Keys2")
        << "[Skin]\r\nTitle=Second Keys\r\nAuthor=Two\r\nComment=second\r\n";
    auto* page = opForm->page(TopForm::PlayerPage)->findChild<TskinPage*>();
    ASSERT_NE(page, nullptr);
    page->rereadSkins();
    const QList<QListWidgetItem*> first =
        page->skinList->findItems(QStringLiteral("Keys1"), Qt::MatchExactly);
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(page->skinList->item(page->skinList->row(first.front()) + 1)->text(), "Keys2");
    opForm->showPage(TopForm::PlayerPage);
    page->skinList->setFocus(Qt::TabFocusReason);
    page->skinList->setCurrentItem(first.front());
    EXPECT_EQ(page->skintitleEdit->text(), "First Keys");
    QTest::keyClick(page->skinList, Qt::Key_Down);
    EXPECT_EQ(page->skinList->currentItem()->text(), "Keys2");
    EXPECT_EQ(page->skintitleEdit->text(), "Second Keys");
    EXPECT_EQ(page->skinauthorEdit->text(), "Two");
    EXPECT_EQ(page->skincommentEdit->text(), "second");
    QTest::keyClick(page->skinList, Qt::Key_Up);
    EXPECT_EQ(page->skintitleEdit->text(), "First Keys");
}

TEST_F(OptionsInput, Tab_RunsThroughTheMapThenThePageThenTheBottomRowThenBelow) {
    for (const TopForm::Page shown :
         {TopForm::AudioPage, TopForm::DialogPage, TopForm::PlayerPage}) {
        SCOPED_TRACE(int(shown));
        opForm->showPage(shown);
        QWidget* page = opForm->page(shown);
        auto* map = opForm->findChild<QWidget*>("mapColumn");
        ASSERT_NE(map, nullptr);
        QWidget* firstLink = opForm->findChild<QWidget*>("mapLink4"); // "System", the top one
        ASSERT_NE(firstLink, nullptr);
        firstLink->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(firstLink->hasFocus());
        std::vector<QWidget*> reached{firstLink};
        while (reached.size() < 200) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == firstLink)
                break;
            reached.push_back(now);
        }
        // Where each part begins and ends in the run.
        auto indexOf = [&](const QWidget* w) {
            return std::find(reached.begin(), reached.end(), w) - reached.begin();
        };
        std::size_t i = 0;
        while (i < reached.size() && map->isAncestorOf(reached[i]))
            ++i;
        EXPECT_EQ(i, 8u) << "the eight map links come first";
        const std::size_t pageStart = i;
        while (i < reached.size() && page->isAncestorOf(reached[i]))
            ++i;
        EXPECT_GT(i, pageStart) << "the page's controls come after the map";
        ASSERT_LT(i, reached.size());
        EXPECT_EQ(reached[i], opForm->controlpanelBtn) << reached[i]->objectName().toStdString();
        EXPECT_LT(indexOf(opForm->controlpanelBtn), indexOf(opForm->autoconfigCombo));
        EXPECT_LT(indexOf(opForm->autoconfigCombo), indexOf(opForm->okButton));
        EXPECT_LT(indexOf(opForm->okButton), indexOf(opForm->wizoptionsBtn));
        for (std::size_t j = i; j < reached.size(); ++j)
            EXPECT_FALSE(page->isAncestorOf(reached[j])) << reached[j]->objectName().toStdString();
    }
}
