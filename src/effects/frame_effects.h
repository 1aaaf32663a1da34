#pragma once

#include <QImage>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "effects/effect_random.h"
#include "effects/effect_settings.h"
#include "effects/film_decoder.h"
#include "effects/scratch_lines.h"
#include "imaging/image24.h"

namespace effects {

// The whole-frame effects that follow the layers on every frame: the eleven settings, the
// old-film state (scratch lines, the film clip) and the random generator they share. One object
// serves the player and the effect window, one frame at a time; each job of a batch draws with
// its own copy (ForJob), so jobs side by side never share a film or its scratches.
class FrameEffects {
public:
    FrameEffects() = default;
    FrameEffects(const FrameEffects&) = delete;
    FrameEffects& operator=(const FrameEffects&) = delete;

    // The effects of one job: these settings, the random generator and the scratch lines as
    // they stand now, and, with old film on, a film clip of its own (the one open here) at its
    // first frame. Every copy made from the same state draws the same pictures. Reads this
    // object only, so copies may be made from several threads at once.
    std::unique_ptr<FrameEffects> ForJob() const;

    // Where ApplyFrameEffects(frame, false) delivers its result: the effect window's preview.
    using PreviewTarget = std::function<void(const QImage& result)>;

    // Runs the chain on `frame` (32-bit, changed in place when `final`): old film, mirrors,
    // brightness, contrast, saturation, mosaic, blur, sharpen, emboss, noise and the old film's
    // fading colour, each only when its value is not 0. With `final` false the frame is left
    // as it is and the result goes to the preview target. Sets EffectsBusy while it runs.
    void ApplyFrameEffects(QImage& frame, bool final);
    void SetPreviewTarget(PreviewTarget target) { m_preview = std::move(target); }

    // The effect window's old-film level change: the level, and as many new scratch lines,
    // placed across a picture `width` pixels wide. A frame of the old film whose level or
    // width differs from what the lines were made for makes them anew the same way.
    void SetOldFilmLevel(int level, int width);

    TEffectSettings EffectSettings;
    // Set while ApplyFrameEffects runs; the player passes over the effects meanwhile.
    std::atomic<bool> EffectsBusy{false};
    EffectRandom Random;
    ScratchLines Lines;
    FilmDecoder Film;

private:
    void ApplyOldFilm(imaging::Image24& work);

    PreviewTarget m_preview;
    // Work pictures kept from frame to frame so a frame allocates nothing.
    imaging::Image24 m_work;
    imaging::Image24 m_untouched;
    imaging::Image24 m_film;
    imaging::Image24 m_filmScaled;
    imaging::Image24 m_scratch;
    QImage m_filmFrame;
    std::vector<bool> m_scratchColumns;
};

}  // namespace effects
