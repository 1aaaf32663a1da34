#pragma once

#include <QObject>
#include <QString>

namespace media {

// Collects the FFmpeg libraries' messages of error level and worse and hands each whole line
// to the thread this object lives on, through the Message signal. Lines of lower levels keep
// going to the libraries' own output. One logger is active at a time: the latest created wins,
// and destroying it hands the messages back to the libraries' default output.
class Logger : public QObject {
    Q_OBJECT
public:
    explicit Logger(QObject* parent = nullptr);
    ~Logger() override;

signals:
    void Message(const QString& line);
};

}  // namespace media
