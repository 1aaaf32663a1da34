#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

// Decodes the first picture of a video away from the window's thread and hands it back, so
// a stopped preview shows where the video starts instead of a blank panel. A newer request
// makes the answers to older ones go unheard.
class StillFrameLoader : public QObject {
    Q_OBJECT
public:
    explicit StillFrameLoader(QObject* parent = nullptr);
    // Waits for a decode under way: it reports to this object.
    ~StillFrameLoader() override;

    void Request(const QString& fileName);

signals:
    // The first picture of `fileName`, 32-bit; not sent when it can not be decoded.
    void Ready(const QString& fileName, const QImage& frame);

private:
    QThreadPool m_pool;
    int m_generation = 0;
};
