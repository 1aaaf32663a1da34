#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "settings/setup_ini.h"

class QWidget;
namespace effects {
struct TEffectSettings;
}
namespace layers {
class LayerList;
}
namespace output {
class OutputProfileModel;
}
namespace platform {
class Dialogs;
}

// What a watermark template holds: the window's layers, the frame effects and the output
// window's choices. A template is the project file pictor-cli runs.
struct TemplateSources {
    layers::LayerList& layers;
    effects::TEffectSettings& effects;
    output::OutputProfileModel& choices;
};

// File > "Open Watermark...", "Save Watermark As..." and "Recent Watermarks": reads and
// writes templates through the dialogs and keeps the recent list in Setup.ini. The caller
// stops whatever draws the layers before opening.
class TemplateController {
public:
    TemplateController(TemplateSources sources, platform::Dialogs& dialogs, settings::SetupIni ini);

    // Asks for a template and opens it; true when the current job was replaced.
    bool Open(QWidget* parent);
    // Opens the template at `path`. When layers exist the user is asked first; a file that
    // can not be read, is damaged or is no template is refused with a message and the
    // current job stays as it is.
    bool OpenFile(QWidget* parent, const QString& path);
    // Asks for a file name and writes the current job there; true when written.
    bool SaveAs(QWidget* parent);
    bool SaveFile(QWidget* parent, const QString& path);

    // Newest first, at most settings::SetupIni::kMostRecentWatermarks.
    QStringList Recent() const;

    // The bytes of the watermark last opened or saved while the current job is still just what
    // that file holds; empty otherwise. A terminal run of that file is the same project.
    QByteArray CurrentFileBytes() const;

    static const QString kQuestion;

private:
    void Remember(QWidget* parent, const QStringList& recent);
    QString StartFolder() const;
    void Refuse(QWidget* parent, const QString& text);

    TemplateSources m_sources;
    platform::Dialogs& m_dialogs;
    settings::SetupIni m_ini;
};
