// The options window over the player layer: pages made on first showing,
// apply steps, wizard, tray buttons, overload watch, registration, ripper.
#include "ui/optionswiring.h"
#include "ui/faceswitch.h"

#include "app/frameclock.h"
#include "app/overloadwatch.h"
#include "app/player.h"
#include "app/shell.h"
#include "config/settingsstore.h"
#include "config/shellregistration.h"
#include "platform/programfolder.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/mainwindow/traybuttons.h"
#include "ui/options/audioPage.h"
#include "ui/options/dialogPage.h"
#include "ui/options/generalPage.h"
#include "ui/options/internetPage.h"
#include "ui/options/optUnit.h"
#include "ui/options/ripperUnit.h"
#include "ui/options/skinPage.h"
#include "ui/options/systemPage.h"
#include "ui/options/tagOptionsGroup.h"
#include "ui/options/windowsPage.h"
#include "ui/options/winoptionsUnit.h"
#include "ui/skins/skinwizUnit.h"
#include "ui/skinwizardlink.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/skinlabel.h"
#include "ui/windows.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace vardeck::core {

namespace {

QStringList iconFiles() {
    // The pages, the wizard and the registration all take their list from here, so one IconIndex
    // means the same file in each of them.
    return config::iconFilesIn(QString::fromStdString(platform::shippedPath("Icons")));
}

// The last skin information the main window read, for a skin page built
// after the skin was applied.
struct SkinInfo {
    // These stand until the main window first reports a skin.
    QString title = QStringLiteral("none");
    QString author = QStringLiteral("none");
    QString comment = QStringLiteral("none");
};

// Meant for work started by a click: Qt does not support exceptions passing through its event
// loop, so a std::exception ends here as an error box. Other kinds of exception are not caught.
void showErrorsOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

void wireOverloadWatch(TVardeckClass& main, TopForm& options) {
    app::Player& player = main.player();
    // Shared, because the watch's callback holds on to the reader after this function has
    // returned.
    auto reader = std::make_shared<platform::SystemLoadReader>();
    // The first callback takes a reading, the second pauses playing just as the pause button
    // would. The main window owns the watch.
    auto* watch = new app::OverloadWatch(
        player.settings(), [reader] { return reader->read(); }, [&main] { main.btnPauseClick(); },
        &main);
    watch->setObjectName(QStringLiteral("overloadWatch"));
    app::FrameLane* timer = main.shell().cpuTimer();
    QObject::connect(timer, &app::FrameLane::timeout, watch, &app::OverloadWatch::tick);
    // The watch ticks while a song plays (its warning pauses playing, the
    // usage label shows the load meanwhile) or while the system monitor
    // runs; a stopped or paused player is not woken for it, and the label
    // keeps its last reading.
    auto monitor = std::make_shared<QPointer<QCheckBox>>();
    // The callbacks outlive this function, so what they have in common lies in shared cells. The
    // check box is held by QPointer, which turns null with its page; without a page the monitor
    // counts as off.
    auto playing = std::make_shared<bool>(false);
    // The one place that starts or stops the timer here; whatever changes a condition calls it
    // afterwards. A timer already running is left alone instead of being started again.
    auto followNeed = [timer, monitor, playing] {
        const bool needed = *playing || (*monitor && (*monitor)->isChecked());
        if (!needed)
            timer->stop();
        else if (!timer->isActive())
            timer->start();
    };
    QObject::connect(&player, &app::Player::playerStateChanged, timer,
                     [playing, followNeed](int state) {
                         *playing = state == app::Player::Playing;
                         // After the flag, since followNeed reads it.
                         followNeed();
                     });
    QObject::connect(watch, &app::OverloadWatch::sampled, &main,
                     [&main](int cpu, int) { main.showProcessorUsage(cpu); });
    // The page is built on demand, possibly long after the watch began. Until then the readings
    // only reach the main window's usage label.
    options.setPageMaker(TopForm::SystemPage, [&player, watch, monitor, followNeed] {
        auto* page = new TsystemPage(player.settings());
        QObject::connect(watch, &app::OverloadWatch::sampled, page, &TsystemPage::showLoad);
        *monitor = page->sysmonCheck;
        // Uses toggled, so a change made by code counts as well as a click. followNeed finds the
        // box through the cell filled just above.
        QObject::connect(page->sysmonCheck, &QCheckBox::toggled, page, followNeed);
        return page;
    });
    // Nothing is marked as playing and there is no page yet, so this stops the timer until one of
    // the two asks for it.
    followNeed();
}

void wireRipper(TVardeckClass& main, TopForm& options) {
    app::Player& player = main.player();
    app::SettingsModel& settings = player.settings();
    options.setPageMaker(TopForm::GeneralPage, [&settings] { return new TgeneralPage(settings); });
    player.commands().setAction(app::CommandId::CdRipper, [&settings] {
        // Read when the command runs, not when it is wired, so the ripper settings of that moment
        // apply.
        const TVardeckSettings& s = settings.values();
        config::launchRipper(s.UseInternalRipper, s.RipperApplication, s.RipperCommandLine);
    });
}

void wireSkins(TVardeckClass& main, TopForm& options) {
    app::Player& player = main.player();
    auto info = std::make_shared<SkinInfo>();
    // Recorded from the start, because a skin can be applied before the Player page exists; the
    // page is then filled from this copy.
    QObject::connect(&main, &TVardeckClass::skinInfoRead, &main,
                     [info](const QString& title, const QString& author, const QString& comment) {
                         *info = {title, author, comment};
                     });
    // Filled by the page maker below. The wizard command can run before the page is made or after
    // it is gone, and the QPointer is null in both cases.
    auto page = std::make_shared<QPointer<TskinPage>>();
    player.commands().setAction(app::CommandId::ShowSkinWizard, [&main, page] {
        // Made, and linked to the main window, the first time it runs.
        execModal(windowOnFirstUse(skinwizardForm, &main, [&main](TskinwizardForm& wizard) {
            linkSkinWizard(main, wizard);
        }));
        // Runs once the modal wizard has returned, so a skin it has just written is in the list.
        if (*page)
            (*page)->rereadSkins();
    });
    options.setPageMaker(TopForm::PlayerPage, [&main, &player, info, page] {
        TSkinPageLinks links;
        // The switch puts a classic skin on the classic face, ours on
        // the main window.
        links.applySkin = [&main](const QString& name) { FaceSwitch::of(main)->applySkin(name); };
        // Goes through the command instead of opening the wizard directly, so that the button also
        // gets the rereading of the list.
        links.showSkinWizard = [&player] {
            player.commands().trigger(app::CommandId::ShowSkinWizard);
        };
        auto* skins = new TskinPage(std::move(links));
        // Shows the skin already in use; the connection after it brings only later changes.
        skins->showSkinInfo(info->title, info->author, info->comment);
        QObject::connect(&main, &TVardeckClass::skinInfoRead, skins, &TskinPage::showSkinInfo);
        *page = skins;
        // The skins above, the tag choice and ReplayGain below them: taller
        // than the page area, so the page scrolls.
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        // Keeps the layout from squeezing the skin controls when the page area is low; the scroll
        // area takes the excess height.
        skins->setMinimumHeight(310);
        layout->addWidget(skins);
        layout->addWidget(new TtagOptionsGroup(player.settings()));
        auto* playerPage = new QScrollArea;
        playerPage->setFrameShape(QFrame::NoFrame);
        playerPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content follows the width of the view, which is why the horizontal bar can stay off;
        // only the height scrolls.
        playerPage->setWidgetResizable(true);
        // The scroll area becomes the owner of the content and, through it, of both groups.
        playerPage->setWidget(content);
        return playerPage;
    });
}

} // namespace

void lookForUpdate(const app::SettingsModel& settings) {
    // Today's date is stored before the page is opened, so it is kept whichever of the two openers
    // is used.
    TSettingsStore(settings.path()).writeUpdateStamp(QDate::currentDate());
    const QUrl page(QString::fromLatin1(ProjectPage));
    // A session without the toolkit's desktop services (a headless one)
    // still has the desktop's opener.
    if (!QDesktopServices::openUrl(page))
        QProcess::startDetached(QStringLiteral("xdg-open"), {page.toString()});
}

void registerFileTypes(const app::SettingsModel& settings) {
    // Works from the model's present values, so callers must have made their edits before they
    // call.
    const TVardeckSettings& s = settings.values();
    config::TRegistration registration;
    registration.songDescription = s.MPEGDescription;
    registration.playlistDescription = s.PlaylistDescription;
    registration.iconFiles = iconFiles();
    // An index into the list taken just above, so the two have to be set together.
    registration.iconIndex = s.IconIndex;
    registration.types = {s.RegisterMPEG1, s.RegisterMPEG2, s.RegisterMPEG3, s.RegisterPlaylistM3U,
                          s.RegisterPlaylistPLS};
    // The full path of the running program, so the registration names the copy that was started.
    registration.executable = QCoreApplication::applicationFilePath();
    config::registerFileTypes(registration);
}

// Only sets up callbacks; the pages come later. The callbacks hold references to the model, the
// command table and all three windows, so these have to live as long as the callbacks can be
// called.
void wireOptionsWindow(TVardeckClass& main, TopForm& options, TwizoptionsForm& wizard) {
    app::Player& player = main.player();
    app::SettingsModel& settings = player.settings();
    app::CommandTable& commands = player.commands();
    options.setSettings(&settings);
    // Only "Ok" counts as yes; Cancel or closing the box leaves the options as they are.
    options.confirmPresets = [&options] {
        return messageBox(&options, QStringLiteral("Tarn Vardeck"),
                          QStringLiteral("Modify all Options?"), QMessageBox::Question,
                          QMessageBox::Ok | QMessageBox::Cancel,
                          QMessageBox::Ok) == QMessageBox::Ok;
    };

    // The apply steps the options window's settings bring with them.
    auto* tray = new TrayButtons(commands, &main);
    tray->setObjectName(QStringLiteral("trayButtons"));
    // The step keeps a plain pointer, which holds because the main window owns `tray`.
    settings.onApply(TSettingsStep::TrayButtons,
                     [tray](const TVardeckSettings& s) { tray->follow(s); });
    // The step is handed the values but uses the model, since lookForUpdate needs its path as
    // well.
    settings.onApply(TSettingsStep::UpdateLookUp,
                     [&settings](const TVardeckSettings&) { lookForUpdate(settings); });
    // No error box here: a failure goes on to whatever runs the apply steps, while the page's
    // button below shows its own.
    settings.onApply(TSettingsStep::ShellRegistration,
                     [&settings](const TVardeckSettings&) { registerFileTypes(settings); });

    options.setPageMaker(TopForm::DialogPage, [&settings, &commands, &main] {
        TDialogPageLinks links;
        links.refreshPlaylist = [&commands] { commands.trigger(app::CommandId::RefreshList); };
        links.iconFiles = iconFiles();
        links.trayAvailable = [&main] { return main.trayAvailable(); };
        auto* page = new TdialogPage(settings, std::move(links));
        // With the page as receiver, Qt drops the connection when the page is destroyed.
        QObject::connect(&main, &TVardeckClass::trayAvailabilityChanged, page,
                         &TdialogPage::showTrayAvailability);
        return page;
    });
    options.setPageMaker(TopForm::WindowsPage, [&settings] {
        auto* page = new TwindowsPage(settings, iconFiles());
        // The page only knows that its button was pressed; the work and the showing of errors are
        // supplied here.
        page->registerTypes = [&settings] {
            showErrorsOf([&settings] { registerFileTypes(settings); });
        };
        return page;
    });
    options.setPageMaker(TopForm::AudioPage, [&player] {
        // The page starts with the devices known now, and the signal adds those found later.
        auto* page = new TaudioPage(player.settings(), player.decoder().outputDevices());
        QObject::connect(&player.decoder(), &app::DecoderFacade::outputDeviceFound, page,
                         &TaudioPage::addDevice);
        return page;
    });
    options.setPageMaker(TopForm::InternetPage, [&settings] {
        auto* page = new TinternetPage(settings);
        page->lookForUpdate = [&settings] {
            showErrorsOf([&settings] { lookForUpdate(settings); });
        };
        return page;
    });
    // These three add the makers of the System, General and Player pages, and the actions of the
    // ripper and skin wizard commands.
    wireOverloadWatch(main, options);
    wireRipper(main, options);
    wireSkins(main, options);

    wizard.iconPreview = [&settings] {
        const QStringList icons = iconFiles();
        // Checked against the icons found now; an index that does not fit gives a null picture.
        const int index = settings.values().IconIndex;
        return index >= 0 && index < icons.size() ? QPixmap(icons.at(index)) : QPixmap();
    };
    wizard.OnFinish = [&settings](const std::array<bool, 5>& types, bool update) {
        // All five ticks go in with one edit, in the order of the wizard's check boxes. It has to
        // come before the registration, which reads the types from the model.
        settings.edit([&types](TVardeckSettings& s) {
            s.RegisterMPEG1 = types[0];
            s.RegisterMPEG2 = types[1];
            s.RegisterMPEG3 = types[2];
            s.RegisterPlaylistM3U = types[3];
            s.RegisterPlaylistPLS = types[4];
        });
        // One guard for both steps: if the registration throws, the box is shown and the update
        // look-up is skipped.
        showErrorsOf([&settings, update] {
            registerFileTypes(settings);
            if (update)
                lookForUpdate(settings);
        });
    };
    options.OnOptionsWizard = [&wizard] { execModal(wizard); };
}

} // namespace vardeck::core
