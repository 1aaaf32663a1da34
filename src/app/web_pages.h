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
inline QUrl UpgradePage() {
    return Address(QStringLiteral("/Tessalon/upgrade.txt"));
}

}  // namespace web_pages
