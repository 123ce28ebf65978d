// TopForm: "Player Options", the options window. Created hidden at start and
// kept until the program ends; closing it only hides it. Its pages are made
// by the subsystems whose settings they hold and handed in with setPage();
// the map column on the left offers a link to each page present.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QStackedWidget;

class TopForm : public QDialog {
    Q_OBJECT

public:
    // The pages, numbered as the window has always numbered them.
    enum Page { DialogPage, GeneralPage, WindowsPage, AudioPage, SystemPage, DisplayPage, InternetPage, PlayerPage };
    static constexpr int PageCount = PlayerPage + 1;

    // A hidden window with its caption; closing it only hides it.
    explicit TopForm(QWidget* parent = nullptr);
    ~TopForm() override;

    // Puts `page` (which the window takes over) in place `index` and shows
    // its link. The first page set is the one shown.
    void setPage(Page index, QWidget* page);
    QWidget* page(Page index) const { return m_pages[std::size_t(index)]; }
    // Shows the page in place `index` when it is there.
    void showPage(Page index);
    Page currentPage() const { return m_current; }

    QLabel* settingsLabel;
    QStackedWidget* PageControl;
    QPushButton* okButton;

public slots:
    void okButtonClick();

private:
    std::array<QWidget*, PageCount> m_pages{};
    std::array<QPushButton*, PageCount> m_links{};
    Page m_current = SystemPage;
};

// The program's one TopForm, set when the windows are created at start.
extern TopForm* opForm;
