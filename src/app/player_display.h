#pragma once

#include <QImage>
#include <QWidget>

#include "player/player.h"

// The black panel the preview player shows its pictures in, scaled to fit at the picture's
// aspect ratio and centred.
class PlayerDisplay : public QWidget, public media::FrameSink {
    Q_OBJECT
public:
    explicit PlayerDisplay(QWidget* parent = nullptr);

    void ShowFrame(const QImage& frame, double aspectRatio) override;
    // Forgets the last picture, so a new file does not start with the old one's.
    void Clear();
    const QImage& Frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
    double m_aspect = 0;
};
