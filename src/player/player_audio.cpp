// The player's sound: an SDL2 audio device opened for the file, and the audio thread that
// decodes, resamples to the device's format, applies the volume and queues the samples.

#include <SDL.h>

extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <vector>

#include "player/audio_volume.h"
#include "player/player_session.h"

namespace media {

namespace {

// Sample frames per device buffer: about 20 ms at 44.1 or 48 kHz.
constexpr Uint16 kDeviceSamples = 1024;
// Sound queued ahead of the device, in fractions of a second: volume changes and pauses are
// heard after at most this much.
constexpr int kQueueAheadDivisor = 5;
// Silence put before a late-starting sound, at most.
constexpr int64_t kLongestLeadInUs = 5'000'000;

struct SwrFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

}  // namespace

struct PlayerSession::AudioOutput {
    SDL_AudioDeviceID device = 0;
    int rate = 0;
    int channels = 0;
    int64_t bytesPerSecond = 0;
    int64_t latencyUs = 0;  // the device's own buffer
    std::unique_ptr<SwrContext, SwrFreer> resampler;
    AVChannelLayout layout{};
};

void PlayerSession::AudioOutputFreer::operator()(AudioOutput* output) const {
    delete output;
}

bool PlayerSession::OpenAudioOutput() {
    const AVCodecContext& codec = *m_audioCodec;
    if (codec.sample_rate <= 0 || codec.ch_layout.nb_channels <= 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = codec.sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(std::min(codec.ch_layout.nb_channels, 2));
    wanted.samples = kDeviceSamples;
    SDL_AudioSpec obtained{};
    // The device may pick its rate and channel count; the resampler follows, and SDL converts
    // the sample format when the hardware wants another one.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) return false;

    std::unique_ptr<AudioOutput, AudioOutputFreer> output(new AudioOutput);
    output->device = device;
    output->rate = obtained.freq;
    output->channels = obtained.channels;
    output->bytesPerSecond = int64_t{obtained.freq} * obtained.channels * 2;
    output->latencyUs = int64_t{obtained.samples} * 1'000'000 / obtained.freq;
    av_channel_layout_default(&output->layout, obtained.channels);
    SwrContext* resampler = nullptr;
    if (swr_alloc_set_opts2(&resampler, &output->layout, AV_SAMPLE_FMT_S16, obtained.freq,
                            const_cast<AVChannelLayout*>(&codec.ch_layout), codec.sample_fmt,
                            codec.sample_rate, 0, nullptr) < 0 ||
        swr_init(resampler) < 0) {
        swr_free(&resampler);
        SDL_CloseAudioDevice(device);
        return false;
    }
    output->resampler.reset(resampler);
    m_output = std::move(output);
    AudioOutput* out = m_output.get();
    m_clock.SetPendingAudio([out] {
        return int64_t{SDL_GetQueuedAudioSize(out->device)} * 1'000'000 / out->bytesPerSecond +
               out->latencyUs;
    });
    return true;
}

void PlayerSession::CloseAudioOutput() {
    if (!m_output) return;
    m_clock.SetPendingAudio(nullptr);
    SDL_CloseAudioDevice(m_output->device);
    av_channel_layout_uninit(&m_output->layout);
    m_output.reset();
}

void PlayerSession::SetDevicePaused(bool paused) {
    if (m_output) SDL_PauseAudioDevice(m_output->device, paused ? 1 : 0);
}

bool PlayerSession::QueueSound(int16_t* samples, int count, int serial) {
    AudioOutput& out = *m_output;
    const Uint32 bytes = static_cast<Uint32>(count * out.channels * 2);
    while (SDL_GetQueuedAudioSize(out.device) > out.bytesPerSecond / kQueueAheadDivisor) {
        if (!Current(serial) || !Nap(std::chrono::milliseconds(10))) return false;
    }
    if (!Current(serial)) return false;
    const int peak = ApplyVolume(samples, static_cast<size_t>(count) * out.channels,
                                 m_volume.load(), m_mute.load());
    SDL_QueueAudio(out.device, samples, bytes);
    std::lock_guard lock(m_shownMutex);
    m_stats.audioPeak = peak;
    return true;
}

void PlayerSession::RunAudio() {
    AudioOutput& out = *m_output;
    const AVStream& stream = *m_format->streams[m_audio];
    FramePtr frame(av_frame_alloc());
    if (!frame) return;
    std::vector<int16_t> buffer;

    int serial = -1;
    int64_t target = -1;
    int64_t startUs = 0;
    bool first = true;
    bool drained = false;
    int64_t anchorUs = 0;  // time of the first sample queued for the serial
    int64_t queued = 0;    // sample frames queued since
    int64_t nextUs = 0;    // where the decoded sound would continue

    auto queue = [&](int16_t* samples, int count) {
        if (!QueueSound(samples, count, serial)) return false;
        queued += count;
        m_clock.AudioQueued(serial, anchorUs + queued * 1'000'000 / out.rate);
        return true;
    };

    PlayerPacket item;
    while (m_audioPackets.Pop(item)) {
        if (!Current(item.serial)) continue;
        if (item.serial != serial) {
            avcodec_flush_buffers(m_audioCodec.get());
            SDL_ClearQueuedAudio(out.device);
            swr_close(out.resampler.get());
            swr_init(out.resampler.get());
            serial = item.serial;
            target = item.targetUs;
            startUs = item.startUs;
            first = true;
            drained = false;
            queued = 0;
            nextUs = startUs;
        }
        if (drained) continue;

        avcodec_send_packet(m_audioCodec.get(), item.packet.get());
        while (Current(serial)) {
            const int received = avcodec_receive_frame(m_audioCodec.get(), frame.get());
            if (received == AVERROR_EOF) {
                drained = true;
                break;
            }
            if (received < 0) break;
            int64_t time = nextUs;
            if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
                time = av_rescale_q(frame->best_effort_timestamp, stream.time_base, AV_TIME_BASE_Q);
            const int most = swr_get_out_samples(out.resampler.get(), frame->nb_samples);
            if (most <= 0) continue;
            buffer.resize(static_cast<size_t>(most) * out.channels);
            uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(buffer.data())};
            const int count =
                swr_convert(out.resampler.get(), planes, most,
                            const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            if (count <= 0) continue;
            nextUs = time + int64_t{count} * 1'000'000 / out.rate;
            int16_t* samples = buffer.data();
            int left = count;
            if (first) {
                // After a seek the sound starts exactly at the target.
                if (target >= 0 && time < target) {
                    const int64_t skip = (target - time) * out.rate / 1'000'000;
                    if (skip >= left) continue;
                    samples += skip * out.channels;
                    left -= static_cast<int>(skip);
                    time = target;
                }
                first = false;
                anchorUs = startUs;
                // A sound that starts after the clock did is preceded by silence.
                const int64_t leadIn = std::clamp<int64_t>(time - startUs, 0, kLongestLeadInUs);
                std::vector<int16_t> silence(
                    static_cast<size_t>(leadIn * out.rate / 1'000'000) * out.channels, 0);
                if (leadIn > 0 && !silence.empty() &&
                    !queue(silence.data(), static_cast<int>(silence.size() / out.channels))) {
                    continue;
                }
                if (leadIn == 0) anchorUs = time;
            }
            queue(samples, left);
        }
        if (!drained || !Current(serial)) continue;

        // Everything is queued: the stream has played once the device has taken it all.
        while (Current(serial) && SDL_GetQueuedAudioSize(out.device) > 0) {
            if (!Nap(std::chrono::milliseconds(10))) break;
        }
        if (!Current(serial)) continue;
        m_clock.AudioEnded(serial);
        StreamDone(false, serial);
    }
}

}  // namespace media
