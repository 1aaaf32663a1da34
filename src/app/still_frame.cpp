/*
 * Decodes on a single pool thread and returns each picture through the event loop, where a
 * generation number drops answers that a newer request has overtaken.
 */
#include "app/still_frame.h"

#include "media/decoder.h"

StillFrameLoader::StillFrameLoader(QObject* parent) : QObject(parent) {
    m_pool.setMaxThreadCount(1);
}

StillFrameLoader::~StillFrameLoader() {
    m_pool.clear();
    m_pool.waitForDone();
}

void StillFrameLoader::Request(const QString& fileName) {
    const int generation = ++m_generation;
    // Only the newest request is worth decoding.
    m_pool.clear();
    m_pool.start([this, fileName, generation] {
        media::Decoder decoder;
        QImage frame;
        if (!decoder.Open(fileName) || !decoder.Decode() || !decoder.CopyFrame(frame)) return;
        QMetaObject::invokeMethod(
            this,
            [this, fileName, generation, frame] {
                // Compared in this object's own thread, so m_generation is not read from the pool
                // thread.
                if (generation == m_generation) emit Ready(fileName, frame);
            },
            Qt::QueuedConnection);
    });
}
