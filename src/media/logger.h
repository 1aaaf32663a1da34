#pragma once

#include <QObject>
#include <QString>

namespace media {

// Collects the FFmpeg libraries' messages of a chosen level and worse (error level by default)
// and hands each whole line to the thread this object lives on, through the Message signal.
// Lines of lower levels keep going to the libraries' own output unless the caller asks for
// them to be dropped, as a caller that prints the lines itself does. One logger is active at a
// time: the latest created wins, and destroying it hands the messages back to the libraries'
// default output.
class Logger : public QObject {
    Q_OBJECT
public:
    // The libraries' levels, from the most to the least severe.
    enum class Level { kError, kWarning, kInfo, kVerbose, kDebug };
    // What becomes of the lines below the collected level.
    enum class Others { kToLibraryOutput, kDropped };

    explicit Logger(QObject* parent = nullptr);
    Logger(Level collected, Others others, QObject* parent = nullptr);
    ~Logger() override;

signals:
    void Message(const QString& line);
};

}  // namespace media
