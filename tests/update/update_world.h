#pragma once

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>

#include "platform/clock.h"
#include "support/local_http_server.h"
#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"
#include "update/signature.h"
#include "update/update_check.h"
#include "update/update_window.h"

// A scratch program folder, a local update server with its own signing key, and the update
// check and window over recording doubles. The program's own version is "4.0".
class UpdateWorld {
public:
    static inline const QString kManifestPath = QStringLiteral("/update/Tessalon/up.txt");
    static inline const QString kFinished =
        QStringLiteral("Downloading finished, the software will restart to complete update.");
    static inline const QString kNoConnection =
        QStringLiteral("Can not updating, please check your network connection!");
    static inline const QString kDownloadError =
        QStringLiteral("Downloading error! Please try again later.");
    static inline const QString kServerUnavailable =
        QStringLiteral("Server is unavailable, please try again later!");
    // A pace that gives up within about a second anything slower than 1024 bytes a second.
    static inline const update::FetchPace kQuickPace{1024, std::chrono::milliseconds(1000),
                                                     std::chrono::milliseconds(60000), 512};

    UpdateWorld() { owner.setObjectName("owner"); }

    update::UpdateSource Source() const {
        return {serverAddress.isEmpty() ? server.Address() : serverAddress, keys.publicKey, timeout,
                pace};
    }

    // Publishes `bytes` at `path` with a valid signature beside it.
    void Publish(const QString& path, const QByteArray& bytes) {
        server.Set(path, bytes);
        server.Set(path + ".sig", update::SignDetached(bytes, keys.secretKey));
    }
    void PublishManifest(const QString& text) { Publish(kManifestPath, text.toUtf8()); }

    // Runs a check to its end; the update window may be showing afterwards.
    void Check(update::UpdateCheck::Manner manner, QWidget* button = nullptr) {
        check.Run(manner, &owner, button);
        EXPECT_TRUE(WaitUntil([&] { return !check.Running(); }));
    }

    // Starts the window on `downloads` and `folders` and waits until it has closed.
    void Download(const QStringList& downloads, const QStringList& folders) {
        window.ShowAndDownload(Source(), downloads, folders);
        EXPECT_TRUE(WaitUntil([&] { return !window.isVisible() && !window.Downloading(); }));
    }

    QStringList MessageTexts() const {
        QStringList texts;
        for (const auto& message : dialogs.messages) texts.append(message.text);
        return texts;
    }

    QString Folder() const { return scratch.path() + "/"; }
    bool UpdateListWritten() const { return QFile::exists(Folder() + "Update.dat"); }

    QTemporaryDir scratch;
    LocalHttpServer server;
    update::KeyPair keys = update::MakeKeyPair();
    // Overrides the local server's address when set.
    QString serverAddress;
    std::chrono::milliseconds timeout{15000};
    update::FetchPace pace;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(9, 30))};
    QWidget owner;
    update::TUpdata_form window{{dialogs, shell, clock}, Folder(), "Pictor"};
    update::UpdateCheck check{
        {dialogs, shell}, [this] { return Source(); }, "4.0", "Pictor", window};
};
