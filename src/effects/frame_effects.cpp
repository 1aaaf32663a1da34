#include "effects/frame_effects.h"

#include <algorithm>

#include "effects/area_steps.h"
#include "effects/old_film.h"
#include "effects/tone_steps.h"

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

}  // namespace

void FrameEffects::SetOldFilmLevel(int level, int width) {
    EffectSettings.OldFilm = level;
    Lines.Rebuild(level, width, Random);
}

void FrameEffects::ApplyOldFilm(imaging::Image24& work) {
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
    m_work.CopyFrom(frame);
    if (s.OldFilm != 0) ApplyOldFilm(m_work);
    if (s.MirrorHorizontal != 0) MirrorHorizontally(m_work);
    if (s.MirrorVertical != 0) MirrorVertically(m_work);
    if (s.Brightness != 0 || s.Contrast != 0) {
        ToneTable table = IdentityTable();
        if (s.Brightness != 0) table = BrightnessTable(s.Brightness);
        if (s.Contrast != 0) table = Compose(table, ContrastTable(s.Contrast));
        ApplyTable(m_work, table);
    }
    if (s.Saturation != 0) Saturate(m_work, s.Saturation + 255);
    if (s.Mosaic != 0) Mosaic(m_work, s.Mosaic, m_scratch);
    if (s.Blur != 0) Blur(m_work, s.Blur);
    if (s.Sharpen != 0) Sharpen(m_work, s.Sharpen);
    if (s.Emboss != 0) Emboss(m_work, m_scratch);
    if (s.Noise != 0) AddNoise(m_work, s.Noise, Random.Next());
    if (s.OldFilm != 0) Saturate(m_work, std::max(0, 255 - 25 * s.OldFilm));

    if (final)
        m_work.WriteTo(frame);
    else if (m_preview)
        m_preview(m_work.ToImage());
}

}  // namespace effects
