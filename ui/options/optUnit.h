// TopForm: "Player Options", the options window. Created hidden at start and
// kept until the program ends; closing it only hides it. Its eight pages are
// made by the subsystems whose settings they hold and handed in as page
// makers: a page is built the first time the window is shown (or asked for),
// so that start-up does not pay for controls nobody has looked at yet. Every
// page is a view over the settings model, so building it late shows the
// same values it would have shown from the start.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;

namespace vardeck::app {
class SettingsModel;
}

class TopForm : public QDialog {
    Q_OBJECT

public:
    // The pages, numbered as the window has always numbered them.
    enum Page {
        DialogPage,
        GeneralPage,
        WindowsPage,
        AudioPage,
        SystemPage,
        DisplayPage,
        InternetPage,
        PlayerPage
    };
    static constexpr int PageCount = PlayerPage + 1;
    using PageMaker = std::function<QWidget*()>;

    // A hidden window with its caption; closing it only hides it. Its
    // content (the map, the bottom row and the controls below it, the
    // members below) is made with the pages, when the window is first shown
    // or a page is put in or asked for: the link styles, the tabs and the
    // licence text cost memory and time a start need not pay.
    explicit TopForm(QWidget* parent = nullptr);
    ~TopForm() override;

    // The settings the machine-speed presets change; without them the
    // presets do nothing.
    void setSettings(vardeck::app::SettingsModel* settings) { m_settings = settings; }

    // Puts the maker of page `index` in place; the page is built with the
    // others when the window is first shown or a page is asked for.
    void setPageMaker(Page index, PageMaker maker);
    // Puts `page` (which the window takes over) in place `index` at once.
    void setPage(Page index, QWidget* page);
    // The page in place `index`, built now if it was not yet.
    QWidget* page(Page index);
    // Builds the content and every page not yet built (first showing).
    void buildPages();
    bool pagesBuilt() const { return m_built; }
    // Shows the page in place `index` when it is there.
    void showPage(Page index);
    Page currentPage() const { return m_current; }

    // A plug-in group of the "General" page (the plug-in host's own widget),
    // placed in the page's plug-in area when the page is built.
    void addPluginGroup(QWidget* group);

    // What "&Options Wizard" runs (the first-run wizard, modal).
    std::function<void()> OnOptionsWizard;
    // "Modify all Options?" with OK and Cancel; true for OK. Unset: a message
    // box. Tests answer it themselves.
    std::function<bool()> confirmPresets;

    QScrollArea* scrollArea = nullptr;
    QLabel* settingsLabel = nullptr;
    QStackedWidget* PageControl = nullptr;
    QPushButton* controlpanelBtn = nullptr;
    QPushButton* okButton = nullptr;
    QComboBox* autoconfigCombo = nullptr;
    QPushButton* wizoptionsBtn = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* licenceMemo = nullptr;

    // The programs tried, in order, as the desktop's own settings program.
    static const QStringList& controlPanelPrograms();

public slots:
    void okButtonClick();
    void controlpanelBtnClick();
    void wizoptionsBtnClick();
    // The machine-speed preset `index`: 0 nothing; 1-4 ask "Modify all
    // Options?" and on OK set the driver, quality, "Disable Meter" and
    // "Use System Warning" of that machine.
    void autoconfigComboClick(int index);

public:
    // Builds the pages on the first showing.
    void setVisible(bool visible) override;

private:
    void buildFrame();
    void placeLinks();
    void placePluginGroups();
    // Tab in reading order: the map links, the page's controls, the bottom
    // row, the content below it.
    void orderTabs();

    vardeck::app::SettingsModel* m_settings = nullptr;
    std::array<PageMaker, PageCount> m_makers{};
    std::array<QWidget*, PageCount> m_pages{};
    std::array<QPushButton*, PageCount> m_links{};
    std::array<QLabel*, PageCount> m_pictures{};
    std::vector<QWidget*> m_pluginGroups;
    Page m_current = SystemPage;
    bool m_built = false;
};

// The program's one TopForm, set when the windows are created at start.
extern TopForm* opForm;
