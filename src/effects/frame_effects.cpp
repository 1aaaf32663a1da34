#include "effects/frame_effects.h"

#include <algorithm>

#include "effects/area_steps.h"
#include "effects/old_film.h"
#include "effects/tone_steps.h"
#include "imaging/pixel_rows.h"

namespace effects {

namespace {

class BusyScope {
public:
    explicit BusyScope(std::atomic<bool>& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::atomic<bool>& m_flag;
};

// Brightness and contrast through one table, then the saturation.
void ChangeTones(const imaging::PixelRows& pixels, const TEffectSettings& s) {
    if (s.Brightness != 0 || s.Contrast != 0) {
        ToneTable table = IdentityTable();
        if (s.Brightness != 0) table = BrightnessTable(s.Brightness);
        if (s.Contrast != 0) table = Compose(table, ContrastTable(s.Contrast));
        ApplyTable(pixels, table);
    }
    if (s.Saturation != 0) Saturate(pixels, s.Saturation + 255);
}

}  // namespace

std::unique_ptr<FrameEffects> FrameEffects::ForJob() const {
    auto job = std::make_unique<FrameEffects>();
    job->EffectSettings = EffectSettings;
    job->Random = Random;
    job->Lines = Lines;
    if (EffectSettings.OldFilm != 0 && !Film.FileName().isEmpty()) job->Film.Open(Film.FileName());
    return job;
}

void FrameEffects::SetOldFilmLevel(int level, int width) {
    EffectSettings.OldFilm = level;
    Lines.Rebuild(level, width, Random);
}

void FrameEffects::ApplyOldFilm(imaging::Image24& work) {
    // The level may come from a project file or a video of another width than the one the
    // lines were made for: the scratches are made for this level and frame.
    if (!Lines.MadeFor(EffectSettings.OldFilm, work.Width()))
        Lines.Rebuild(EffectSettings.OldFilm, work.Width(), Random);
    m_untouched = work;
    Lines.DrawAndRenew(work, Random, m_scratchColumns);
    RestoreSpecks(work, m_untouched, Random.Next(), m_scratchColumns);
    if (!Film.NextFilmFrame(m_filmFrame)) return;
    m_film.CopyFrom(m_filmFrame);
    m_filmScaled.ResizeFrom(m_film, work.Width(), work.Height());
    MultiplyFilm(work, m_filmScaled);
}

void FrameEffects::ApplyFrameEffects(QImage& frame, bool final) {
    BusyScope busy(EffectsBusy);
    const TEffectSettings s = EffectSettings;
    if (s == TEffectSettings{}) {
        // Nothing to change: the frame as it is.
        if (!final && m_preview) m_preview(frame);
        return;
    }
    // Steps that only change colours pixel by pixel can work on the frame's own pixels; the
    // old film and the steps that move or mix pixels need the 24-bit work picture.
    const bool movesPixels = s.OldFilm != 0 || s.MirrorHorizontal != 0 || s.MirrorVertical != 0 ||
                             s.Mosaic != 0 || s.Blur != 0 || s.Sharpen != 0 || s.Emboss != 0;
    if (!movesPixels && imaging::HoldsRgb32(frame)) {
        QImage preview = final ? QImage() : frame.copy();
        const imaging::PixelRows pixels = imaging::RowsOf(final ? frame : preview);
        ChangeTones(pixels, s);
        if (s.Noise != 0) AddNoise(pixels, s.Noise, Random.Next());
        if (!final && m_preview) m_preview(preview);
        return;
    }

    m_work.CopyFrom(frame);
    const imaging::PixelRows work = imaging::RowsOf(m_work);
    if (s.OldFilm != 0) ApplyOldFilm(m_work);
    if (s.MirrorHorizontal != 0) MirrorHorizontally(m_work);
    if (s.MirrorVertical != 0) MirrorVertically(m_work);
    ChangeTones(work, s);
    if (s.Mosaic != 0) Mosaic(m_work, s.Mosaic, m_scratch);
    if (s.Blur != 0) Blur(m_work, s.Blur);
    if (s.Sharpen != 0) Sharpen(m_work, s.Sharpen);
    if (s.Emboss != 0) Emboss(m_work, m_scratch);
    if (s.Noise != 0) AddNoise(work, s.Noise, Random.Next());
    if (s.OldFilm != 0) Saturate(work, std::max(0, 255 - 25 * s.OldFilm));

    if (final)
        m_work.WriteTo(frame);
    else if (m_preview)
        m_preview(m_work.ToImage());
}

}  // namespace effects
