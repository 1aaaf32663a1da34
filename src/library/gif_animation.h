#pragma once

#include <QString>
#include <memory>

#include "imaging/image24.h"

namespace library {

// Steps through the frames of an animated GIF for the selected cell. Unlike a viewer it draws
// every frame whole, transparent pixels in their palette colour, onto one frame picture the
// size of the GIF's screen; a frame marked restore-to-background wipes the picture white
// first. A frame without a graphic control block stops the animation at the first frame.
class GifAnimation {
public:
    static constexpr int kIntervalMs = 100;

    GifAnimation();
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Reads the whole file; false, and nothing loaded, when it is not a readable GIF.
    bool Load(const QString& path);
    void Clear();
    bool IsLoaded() const;

    int FrameCount() const;
    // The frame the next step draws.
    int Counter() const { return m_counter; }
    const imaging::Image24& FramePicture() const { return m_frame; }

    // One tick of the animation timer; true when a frame was drawn.
    bool Step();

private:
    struct Decoded;
    std::unique_ptr<Decoded> m_gif;
    imaging::Image24 m_frame;
    int m_counter = 0;
};

}  // namespace library
