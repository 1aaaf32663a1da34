/*
 * Supplies the starting entries and choices of the output window's lists. The OutputProfileModel
 * constructor asks for both per list and finds the choice by its text. The option builder later
 * reads some lists by position and others by text, so both order and spelling matter. Position 0
 * is the neutral entry in every list but the format list.
 */
#include "output/output_lists.h"

namespace output {

QStringList AllFrameSizes() {
    return {"Keep Original",      "128x96 - sqcif",     "160x120 - qqvga",    "176x144 - qcif",
            "320x200 - cga",      "320x240 - qvga",     "352x288 - cif",      "640x350 - ega",
            "640x480 - vga",      "704x576 - 4cif",     "720x480 - NTSC",     "720x576 - PAL/SECAM",
            "800x600 - svga",     "852x480 - hd480",    "1024x768 - xga",     "1280x720 - hd720",
            "1280x1024 - sxga",   "1366x768 - wxga",    "1600x1024 - wsxga",  "1600x1200 - uxga",
            "1920x1080 - hd1080", "1920x1200 - wuxga",  "2048x1536 - qxga",   "2560x1600 - woxga",
            "2560x2048 - qsxga",  "3200x2048 - wqsxga", "3840x2400 - wquxga", "5120x4096 - hsxga",
            "6400x4096 - whsxga", "7680x4800 - whuxga"};
}

QStringList InitialEntries(OutputList list) {
    switch (list) {
        // The order has to follow Format and the rows in ProfileOf.
        case OutputList::ComboBox_format:
            // The spaces after each short name differ on purpose: one after MPG, three after
            // RM; the extension is read up to the first of them.
            return {"AVI  (*.avi) Audio Video Interleaved",
                    "MPG (*.mpg) Moving Pictures Experts Group",
                    "MP4  (*.mp4) Optimized for portable device",
                    "WMV  (*.wmv) Windows media video",
                    "MKV  (*.mkv) Matroska video",
                    "MOV  (*.mov) Apple QuickTime format",
                    "RM   (*.rm) RealMedia",
                    "3GP  (*.3gp) 3GPP file format",
                    "FLV  (*.flv) Flash Video",
                    "SWF  (*.swf) ShockWave Flash",
                    "VCD  (*.mpg) Video compact disc",
                    "DVD  (*.vob) Video object"};
        case OutputList::cboFrameSize:
            return AllFrameSizes();
        // The builder adds the unit: "1500" becomes "-b:v 1500k". Position 0 takes the probed rate
        // instead.
        case OutputList::VideoBitrate:
            return {"Keep Original", "64",    "128",   "256",   "384",   "512",   "640",
                    "768",           "900",   "1200",  "1500",  "2000",  "2500",  "3000",
                    "4000",          "6000",  "8000",  "10000", "12000", "15000", "20000",
                    "25000",         "30000", "35000", "40000", "45000", "50000"};
        // Names are lower-cased before use, so "XviD" is matched as "xvid" and passed as libxvid.
        case OutputList::Video_Encoder:
            return {"Auto", "DivX", "XviD", "H264", "MPEG4"};
        case OutputList::grpFrameRate:
            return {"Keep Original", "10", "12", "15", "23.97", "25", "29.97", "30"};
        // Used as it stands only while no frame size is set; choosing 640x480 replaces it with
        // 640/480.
        case OutputList::grpAspectRatio:
            return {"Auto", "4:3", "16:9", "37:20", "47:20"};
        // The order follows NormIndex. The text counts too: NTSC with VCD ends the file name in
        // "_ntsc_vcd.mpg".
        case OutputList::Norm:
            return {"Auto", "PAL", "NTSC"};
        // Read by position: 1, 2 and 3 become 1, 2 and 6 channels.
        case OutputList::grpAudioChannels:
            return {"Keep Original", "Mono", "Stereo", "5.1 Channel Surround"};
        case OutputList::Audio_Encoder:
            return {"Auto", "AAC", "AC3", "FLAC", "MP3"};
        case OutputList::AudioBitrate:
            return {"Keep Original", "16",  "32",  "64",  "80",  "96",  "128",
                    "160",           "192", "256", "320", "360", "400", "480"};
        // FLV and SWF turn anything but 11025, 22050 and 44100 into 44100.
        case OutputList::Audio_SampleRate:
            return {"Keep Original", "8000", "11025", "22050", "44100", "48000"};
        // Silence, "0", is at position 8, so it is not mistaken for the neutral position 0.
        case OutputList::AudioVolume:
            return {"Keep Original", "255", "225", "200", "180", "150", "100", "50", "0"};
    }
    return {};
}

// The text has to equal an entry to the letter, the two spaces after AVI included; otherwise the
// list starts with nothing selected.
QString InitialSelection(OutputList list) {
    switch (list) {
        case OutputList::ComboBox_format:
            return "AVI  (*.avi) Audio Video Interleaved";
        case OutputList::Video_Encoder:
            return "DivX";
        case OutputList::grpAspectRatio:
        case OutputList::Norm:
            return "Auto";
        case OutputList::grpAudioChannels:
            return "Stereo";
        case OutputList::Audio_Encoder:
            return "MP3";
        // Fits only lists that hold "Keep Original"; a new list without it needs its own case.
        default:
            return kKeepOriginal;
    }
}

}  // namespace output
