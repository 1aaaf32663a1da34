/*
 * Runs the tests inside a Qt application after redirecting the user folders and the display
 * through the environment, which has to happen before the application object exists. The scratch
 * folder is declared first, so it outlives the application and is removed when main returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// Points HOME and every XDG folder at a fresh scratch folder before Qt reads them.
void IsolateUserFolders(const QString& root) {
    const char* names[][2] = {{"HOME", "home"},
                              {"XDG_CONFIG_HOME", "config"},
                              {"XDG_DATA_HOME", "data"},
                              {"XDG_CACHE_HOME", "cache"},
                              {"XDG_STATE_HOME", "state"},
                              {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [variable, folder] : names) {
        const QString path = root + "/" + folder;
        QDir().mkpath(path);
        setenv(variable, QDir::toNativeSeparators(path).toLocal8Bit().constData(), 1);
    }
    // A runtime folder is expected to be open to its owner alone (0700), and Qt checks that.
    QFile::setPermissions(root + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 2;
    IsolateUserFolders(scratch.path());
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
