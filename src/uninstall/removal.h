#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Registry;
}

namespace uninstall {

class RemovalScope;

// What the removal shows and how it waits; the window draws it, tests record it.
class RemovalView {
public:
    virtual ~RemovalView() = default;
    virtual void SetProgressRange(int minimum, int maximum) = 0;
    virtual void SetProgress(int value) = 0;
    virtual void ShowFile(const QString& path) = 0;
    // Waits this long while pending window events run.
    virtual void Pause(int milliseconds) = 0;
};

struct RemovalReport {
    // Log lines left alone because they lie outside the removal scope.
    QStringList skipped;
};

// Removes the uninstall registry key, then works through the log's lines after the first in
// order: deletes the files, removes the "<DIR>" folders when empty and walks up from the
// "<SDIR>" folders while they are empty. A failure of one line is ignored and the next line
// follows. `log` holds every line, the first one included; `scope` is applied for that log
// (RemovalScope::ForLog).
RemovalReport RunRemoval(const QStringList& log, const RemovalScope& scope,
                         platform::Registry& registry, RemovalView& view);

}  // namespace uninstall
