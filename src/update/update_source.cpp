/*
 * Builds the update source from the settings, falling back to the built-in server and key
 * separately, so either can be overridden alone. Values of nothing but blanks count as unset.
 */
#include "update/update_source.h"

#include "settings/setup_ini.h"
#include "update/signature.h"

namespace update {

QUrl UpdateSource::ManifestAddress() const {
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return QUrl(base + QStringLiteral("/update/Tessalon/up.txt"), QUrl::StrictMode);
}

QString BuiltInServer() {
    return QStringLiteral(TESSALON_UPDATE_SERVER);
}

QString BuiltInPublicKey() {
    return QStringLiteral(TESSALON_UPDATE_PUBLIC_KEY);
}

UpdateSource SourceFromSetup(const settings::SetupIni& ini) {
    UpdateSource source;
    const QString server = ini.UpdateServer().trimmed();
    source.server = server.isEmpty() ? BuiltInServer() : server;
    QString keyText = ini.UpdatePublicKey().trimmed();
    if (keyText.isEmpty()) keyText = BuiltInPublicKey();
    // A key that is not one fails closed: no signature will verify.
    source.publicKey = KeyFromText(keyText.toLatin1(), kPublicKeyBytes).value_or(QByteArray());
    return source;
}

}  // namespace update
