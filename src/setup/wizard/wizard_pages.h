#pragma once

#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace setup {

inline constexpr int kWizardPages = 8;

enum WizardPage {
    kWelcomePage = 0,
    kLicencePage = 1,
    kDestinationPage = 2,
    kMenuFolderPage = 3,
    kTasksPage = 4,
    kReadyPage = 5,
    kInstallingPage = 6,
    kFinishPage = 7,
};

// The controls of the eight pages. They carry the product's control names as object names
// (RadioButton1, Edit1, Label36 ...); a page's buttons are null where it has none.
struct WizardControls {
    QStackedWidget* pages = nullptr;
    std::array<QPushButton*, kWizardPages> back{};
    std::array<QPushButton*, kWizardPages> next{};
    std::array<QPushButton*, kWizardPages> cancel{};
    QPushButton* install = nullptr;
    QPushButton* finish = nullptr;

    QPlainTextEdit* licence = nullptr;
    QRadioButton* accept = nullptr;
    QRadioButton* decline = nullptr;

    QLineEdit* destination = nullptr;
    QPushButton* browse = nullptr;
    QLabel* freeSpace = nullptr;

    QLineEdit* menuName = nullptr;
    QListWidget* menuFolders = nullptr;
    QCheckBox* noShortcuts = nullptr;

    QCheckBox* desktopIcon = nullptr;
    QCheckBox* quickLaunchIcon = nullptr;

    QLabel* readyDestination = nullptr;
    QLabel* readyMenuName = nullptr;
    QLabel* readyDesktopIcon = nullptr;

    QLabel* installingPath = nullptr;
    QProgressBar* progress = nullptr;

    QCheckBox* launch = nullptr;
};

// Builds the eight pages into a new page stack owned by `parent`, with the licence agreement
// `licence` on page 1 and the destination field holding `destination`.
WizardControls BuildWizardPages(QWidget* parent, const QString& licence,
                                const QString& destination);

}  // namespace setup
