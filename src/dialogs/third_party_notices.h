#pragma once

#include <QList>
#include <QString>

namespace dialogs {

// One library the program ships or links, with its licence.
struct ThirdPartyNotice {
    QString Name;
    QString Licence;
    QString Use;
};

// The libraries the program ships with: what each does here and under which licence.
QList<ThirdPartyNotice> ThirdPartyNotices();
// The notices as plain text, one paragraph each, with where the full licence texts are.
QString ThirdPartyNoticesText();

}  // namespace dialogs
