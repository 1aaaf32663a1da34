/*
 * Joins the configured host and a page path, dropping the host's trailing slashes because the
 * paths bring their own.
 */
#include "app/web_pages.h"

namespace web_pages {

QUrl Address(const QString& path) {
    QString host = QStringLiteral(TESSALON_WEB_HOST);
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return QUrl(host + path);
}

QString SupportAddress() {
    return QStringLiteral(TESSALON_SUPPORT_EMAIL);
}

}  // namespace web_pages
