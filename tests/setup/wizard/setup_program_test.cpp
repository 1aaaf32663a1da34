#include "setup/wizard/setup_program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "memory_payload.h"
#include "platform/registry.h"
#include "setup/wizard/setup_wizard.h"

namespace {

// The entry point with the real message boxes: Cancel on the welcome page, Yes to the exit
// question, and the event loop returns the code of a setup left without installing.
TEST(SetupProgram, ACancelledWizardEndsTheEventLoopWithoutInstalling) {
    QApplication& app = *qApp;
    MemoryPayload payload;
    QStringList captions;
    bool cancelled = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            captions.append(box->windowTitle());
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            return;
        }
        if (cancelled) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* wizard = qobject_cast<setup::SetupWizard*>(window);
            if (!wizard || !wizard->isVisible()) continue;
            EXPECT_EQ(wizard->windowTitle(), "Setup-Tessalon");
            cancelled = true;
            // Clicked later: the question's own loop must see this timer fire again.
            QPushButton* cancel = wizard->Controls().cancel[setup::kWelcomePage];
            QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
        }
    });
    driver.start(20);
    EXPECT_EQ(setup::RunSetupWizard(app, payload), 1);
    EXPECT_EQ(captions, QStringList{"Tip"});
    EXPECT_TRUE(app.quitOnLastWindowClosed());
    EXPECT_FALSE(QFile::exists(platform::Registry::DefaultPath()));
}

}  // namespace
