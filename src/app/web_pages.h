#pragma once

#include <QString>
#include <QUrl>

// Pages of the product's web site; the host is a build setting.
namespace web_pages {

QUrl Address(const QString& path);
inline QUrl ProductPage() {
    return Address(QStringLiteral("/Tessalon/index.html"));
}
inline QUrl SupportPage() {
    return Address(QStringLiteral("/support"));
}
inline QUrl HomePage() {
    return Address(QStringLiteral("/"));
}
inline QUrl UpgradePage() {
    return Address(QStringLiteral("/Tessalon/upgrade.txt"));
}

// The address the about window offers for support; a build setting too.
QString SupportAddress();

}  // namespace web_pages
