/*
 * Reads and writes templates as project files and keeps the recent list that goes with them.
 * Opening applies the file twice, first to throwaway objects as a test and then to the shared ones
 * in m_sources, so that a bad file is found before the job is touched. Saving captures those same
 * shared objects. Both end by putting the file at the front of the recent list, whose first entry
 * gives the next dialog its folder and CurrentFileBytes the file to compare with.
 */
#include "app/template_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/template_recent.h"
#include "effects/effect_settings.h"
#include "layers/layer_list.h"
#include "output/output_profile_model.h"
#include "platform/dialogs.h"
#include "platform/user_folders.h"
#include "project/project.h"
#include "project/project_files.h"
#include "project/project_limits.h"

namespace {

const QString kCaption = QStringLiteral("Tips");

QStringList TemplateFilters() {
    return {QStringLiteral("Watermark (*.json)"), QStringLiteral("All files (*)")};
}

}  // namespace

const QString TemplateController::kQuestion =
    QStringLiteral("Opening a watermark replaces the current layers. Continue?");

TemplateController::TemplateController(TemplateSources sources, platform::Dialogs& dialogs,
                                       settings::SetupIni ini)
    : m_sources(sources), m_dialogs(dialogs), m_ini(std::move(ini)) {}

QStringList TemplateController::Recent() const {
    return m_ini.RecentWatermarks();
}

// With no recent entry, or one that can not be opened, the answer is empty, the same as for a job
// that has changed.
QByteArray TemplateController::CurrentFileBytes() const {
    const QStringList recent = Recent();
    if (recent.isEmpty()) return {};
    QFile file(recent.constFirst());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Reading stops one byte past the limit: that bounds the memory used, yet a larger file is not
    // cut down to a permitted length.
    const QByteArray held = file.read(project::kLargestProjectBytes + 1);
    const project::Project current =
        project::CaptureProject(m_sources.layers, m_sources.effects, m_sources.choices);
    // Written now, the job gives the same bytes only when nothing changed since.
    const QByteArray now = project::SaveProject(current, QFileInfo(file).absolutePath());
    return now == held ? held : QByteArray();
}

// Only the folder has to exist still; the newest template itself may have been moved or deleted.
QString TemplateController::StartFolder() const {
    const QStringList recent = Recent();
    if (!recent.isEmpty()) {
        const QFileInfo last(recent.constFirst());
        if (last.dir().exists()) return last.absolutePath();
    }
    return platform::DocumentsFolder();
}

void TemplateController::Refuse(QWidget* parent, const QString& text) {
    m_dialogs.ShowMessage(parent, kCaption, text, platform::MessageIcon::Warning,
                          platform::MessageButtons::Ok);
}

// A list that can not be written is only reported. Nothing is returned, so the result of the open
// or save does not depend on it.
void TemplateController::Remember(QWidget* parent, const QStringList& recent) {
    try {
        m_ini.SetRecentWatermarks(recent);
    } catch (const settings::SettingsWriteError& error) {
        m_dialogs.ShowMessage(parent, QStringLiteral("Tessalon"),
                              QString::fromStdString(error.what()), platform::MessageIcon::Error,
                              platform::MessageButtons::Ok);
    }
}

bool TemplateController::Open(QWidget* parent) {
    platform::OpenFilesRequest request;
    request.title = QStringLiteral("Open Watermark");
    request.filters = TemplateFilters();
    request.startFolder = StartFolder();
    const QStringList chosen = m_dialogs.ChooseOpenFiles(parent, request);
    if (chosen.isEmpty()) return false;
    return OpenFile(parent, chosen.constFirst());
}

bool TemplateController::OpenFile(QWidget* parent, const QString& path) {
    const QString refused = QStringLiteral("Can not open the watermark \"%1\":\n").arg(path);
    project::Project loaded;
    QString error;
    // A file that exists but is refused keeps its place in the recent list; only one that has
    // vanished is taken out.
    if (!project::ReadProjectFile(path, loaded, error)) {
        // A recent entry that no longer opens is of no more use in the list.
        if (!QFileInfo::exists(path)) Remember(parent, WithoutRecentTemplate(Recent(), path));
        Refuse(parent, refused + error);
        return false;
    }
    // Built aside first, so that a picture that can not be read is refused before the user
    // is asked anything. A template's choices are those made in a newly opened output window,
    // as pictor-cli makes them; made over the current ones they could meet lists that another
    // format refilled.
    layers::LayerList built;
    effects::TEffectSettings effects;
    output::OutputProfileModel choices;
    if (!project::ApplyProject(loaded, built, effects, choices, error)) {
        Refuse(parent, refused + error);
        return false;
    }
    // With no layers the question is skipped and the template is applied at once. Any answer but
    // Yes leaves the job as it was.
    if (m_sources.layers.Count() > 0 &&
        m_dialogs.ShowMessage(parent, kCaption, kQuestion, platform::MessageIcon::Question,
                              platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
        return false;
    // The second pass again starts from fresh choices, for the reason given above, and not from
    // those of the trial run.
    output::OutputProfileModel chosen;
    if (!project::ApplyProject(loaded, m_sources.layers, m_sources.effects, chosen, error)) {
        Refuse(parent, refused + error);
        return false;
    }
    // Assigned only once the second pass has succeeded, so a refusal there leaves the shared
    // choices alone.
    m_sources.choices = chosen;
    Remember(parent, WithRecentTemplate(Recent(), path, settings::SetupIni::kMostRecentWatermarks));
    return true;
}

bool TemplateController::SaveAs(QWidget* parent) {
    platform::SaveFileRequest request;
    request.title = QStringLiteral("Save Watermark As");
    request.filters = TemplateFilters();
    request.startPath = QDir(StartFolder()).filePath(QStringLiteral("Watermark.json"));
    request.defaultSuffix = QStringLiteral("json");
    const QString chosen = m_dialogs.ChooseSaveFile(parent, request);
    if (chosen.isEmpty()) return false;
    return SaveFile(parent, chosen);
}

bool TemplateController::SaveFile(QWidget* parent, const QString& path) {
    const project::Project current =
        project::CaptureProject(m_sources.layers, m_sources.effects, m_sources.choices);
    QString error;
    if (!project::WriteProjectFile(path, current, error)) {
        // Both values go into one arg call: chained calls would take a "%2" inside the path for
        // the place of the error text.
        Refuse(parent, QStringLiteral("Can not save the watermark \"%1\":\n%2").arg(path, error));
        return false;
    }
    Remember(parent, WithRecentTemplate(Recent(), path, settings::SetupIni::kMostRecentWatermarks));
    return true;
}
