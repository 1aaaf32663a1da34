#pragma once

#include <QString>
#include <QStringList>

// The options window's own texts, in the order of the values they stand for.
namespace options {

// After-done actions 0..5; the fourth entry's spelling is the one the program has always shown.
inline QStringList AfterDoneEntries() {
    return {QStringLiteral("No Action"),
            QStringLiteral("Exit"),
            QStringLiteral("Open Destination Folder"),
            QStringLiteral("Exit and Open Destinaltion Folder"),
            QStringLiteral("Restart Computer"),
            QStringLiteral("Shut Down")};
}

// Thread priorities 0..5, the encoding thread's priority itself.
inline QStringList PriorityNames() {
    return {QStringLiteral("Idle"),   QStringLiteral("Lowest"), QStringLiteral("Lower"),
            QStringLiteral("Normal"), QStringLiteral("Higher"), QStringLiteral("Highest")};
}

// Update intervals 0..2.
inline QStringList IntervalEntries() {
    return {QStringLiteral("Every Day"), QStringLiteral("Every Week"),
            QStringLiteral("Every Month")};
}

inline const QString kSoundSwitchText = QStringLiteral("Play sound then the conversion finished.");
inline const QString kUpdateSwitchText = QStringLiteral("Check for updates automatically:");
inline const QString kJobsAtOnceText = QStringLiteral("Jobs at once:");
inline const QString kWaveFileFilter = QStringLiteral("Wave File (*.wav)");

}  // namespace options
