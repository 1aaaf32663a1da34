#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>

#include "update/fetch_pace.h"

namespace settings {
class SetupIni;
}

namespace update {

// Where the update comes from and whose signature it must carry.
struct UpdateSource {
    // Base address of the server, such as "https://update.example.com".
    QString server;
    // Raw Ed25519 public key; empty (so nothing verifies) when the configured text is no key.
    QByteArray publicKey;
    // A request that receives nothing for this long is given up.
    std::chrono::milliseconds timeout{15000};
    // A request that trickles in slower than this is given up as well.
    FetchPace pace;

    // Server + "/update/Tessalon/up.txt".
    QUrl ManifestAddress() const;
};

// The built-in server and key of this build.
QString BuiltInServer();
QString BuiltInPublicKey();

// The source as Setup.ini overrides the built-in server and key.
UpdateSource SourceFromSetup(const settings::SetupIni& ini);

}  // namespace update
