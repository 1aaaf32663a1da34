#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "dialogs/image_button.h"
#include "option_values_printer.h"
#include "options/option_window.h"
#include "platform/sound_player.h"
#include "settings/options_model.h"
#include "support/scripted_dialogs.h"

// Stands in for the sound player and keeps the files it was asked to play.
class RecordingSound final : public platform::SoundPlayer {
public:
    void PlayAsync(const QString& wavFile) override { played.append(wavFile); }
    QStringList played;
};

// The options window over a model of a program folder of its own.
class OptionWindowTest : public ::testing::Test {
public:  // table rows drive the window through these
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        model.Load();
        MakeWindow();
    }

    // Builds the window again, for tests that change the stored values or the hook first.
    void MakeWindow(options::Toption_form::CheckNow checkNow = {}) {
        window.reset();
        window =
            std::make_unique<options::Toption_form>(model, dialogs, sound, std::move(checkNow));
    }

    // Shows the window the way the program does, which makes it the active window.
    void Show() {
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    }

    QString Folder() const { return program.path() + "/"; }
    QString SetupPath() const { return Folder() + "Setup.ini"; }

    // What a model that loads the program folder afresh reads.
    options::OptionValues StoredValues() const {
        settings::OptionsModel fresh{settings::SetupIni(Folder())};
        fresh.Load();
        return options::TakeValues(fresh);
    }

    template <typename W>
    W* Control(const char* name) const {
        auto* control = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    dialogs::ImageButton* Button(const char* name) const {
        return Control<dialogs::ImageButton>(name);
    }
    QComboBox* List(const char* name) const { return Control<QComboBox>(name); }
    QAbstractButton* Switch(const char* name) const { return Control<QAbstractButton>(name); }
    // The radios of the priority row, left to right.
    QList<QRadioButton*> PriorityRadios() const {
        QList<QRadioButton*> radios =
            Control<QWidget>("grpPriority")->findChildren<QRadioButton*>();
        std::sort(radios.begin(), radios.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        return radios;
    }
    QRadioButton* PriorityRadio(int mode) const { return PriorityRadios().value(mode); }
    QLineEdit* SoundField() const { return Control<QLineEdit>("Edit3"); }
    QSpinBox* JobsAtOnce() const { return Control<QSpinBox>("JobsAtOnce"); }

    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Clicks the box or circle at the left end of a check box or radio.
    static void Tick(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // Types a count into a spin box and confirms it with Enter.
    static void Type(QSpinBox* box, int value) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Picks an entry with the keys, as a user does on a closed list.
    static void Choose(QComboBox* list, int index) {
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    }

    QTemporaryDir program;
    settings::OptionsModel model{settings::SetupIni(Folder())};
    ScriptedDialogs dialogs;
    RecordingSound sound;
    std::unique_ptr<options::Toption_form> window;
};
