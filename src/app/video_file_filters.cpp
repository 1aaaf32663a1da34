#include "app/video_file_filters.h"

QStringList VideoFileFilters() {
    return {
        QStringLiteral("AVI *.avi;*.avm;*.avs (*.avi *.avm *.avs)"),
        QStringLiteral("MPEG *.mpg;*.mpeg;*.m1v;*.mp2;*.DAT (*.mpg *.mpeg *.m1v *.mp2 *.DAT)"),
        QStringLiteral("Windows Media *.wmv;*.wm;*.asf (*.wmv *.wm *.asf)"),
        QStringLiteral("DVD *.vob (*.vob)"),
        QStringLiteral("MicroSoft TV *.dvr-ms (*.dvr-ms)"),
        QStringLiteral("RealMedia *.rm;*.rmvb (*.rm *.rmvb)"),
        QStringLiteral("Flash Video *.flv;*.swf (*.flv *.swf)"),
        QStringLiteral("QuickTime *.mov (*.mov)"),
        QStringLiteral("Other Video Files *.mp4;*.3gp;*.mkv;*.ogm;*.ts;*.tp;*.ifo;*.nsv;*.m2ts;"
                       "*.mts (*.mp4 *.3gp *.mkv *.ogm *.ts *.tp *.ifo *.nsv *.m2ts *.mts)"),
        QStringLiteral("All Supported Video Files  *.AVI;*.AVM;*.ASF;*.WMV;*.AVS;*.FLV;*.SWF;"
                       "*.MKV;*.MOV;*.3GP;*.MP4;*.MPG;*.MPEG;*.DAT;*.OGM;*.VOB;*.RM;*.RMVB;*.TS;"
                       "*.TP;*.IFO;*.NSV;*.M2TS;*.MTS (*.AVI *.AVM *.ASF *.WMV *.AVS *.FLV *.SWF "
                       "*.MKV *.MOV *.3GP *.MP4 *.MPG *.MPEG *.DAT *.OGM *.VOB *.RM *.RMVB *.TS "
                       "*.TP *.IFO *.NSV *.M2TS *.MTS)"),
        QStringLiteral("All Files *.* (*)"),
    };
}
