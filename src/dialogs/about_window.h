#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace platform {
class Shell;
}

namespace dialogs {

// What the about window tells: the program's version and where to get help.
struct AboutFacts {
    QString Version;
    QString SupportAddress;  // an e-mail address
    QString HomePage;        // a web address
};

// "About": the version, the support address and the home page; the two addresses open
// through the shell when clicked. "Licences..." lists the libraries the program is built on.
class TABOUT_Form : public QDialog {
    Q_OBJECT
public:
    TABOUT_Form(platform::Shell& shell, AboutFacts facts, QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return m_version; }
    QLabel* SupportLabel() const { return m_support; }
    QLabel* HomePageLabel() const { return m_homePage; }

    // The third-party licences, beside the about window; none before the first showing.
    QDialog* Licences() const { return m_licences; }
    void ShowLicences();

private:
    platform::Shell& m_shell;
    QDialog* m_licences = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_support = nullptr;
    QLabel* m_homePage = nullptr;
};

}  // namespace dialogs
