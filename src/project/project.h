#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "effects/effect_settings.h"
#include "layers/image_layer.h"
#include "layers/layer_list.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"
#include "layers/text_record.h"
#include "output/output_lists.h"
#include "output/output_profile_model.h"

namespace project {

// One text layer of a project: what the editor would have made of it.
struct TextLayerSpec {
    bool Enabled = true;
    QStringList Lines;
    layers::TMyTEXT_LAYER Settings;
    // Ascending KeyTime; each key is the layer's settings with the key's own fields laid over.
    std::vector<layers::TMyTEXT_LAYER> Keys;
};

// One image layer of a project. The picture path is kept as read (see LoadProject); a relative
// one is read against the process's current folder when the layer is built.
struct ImageLayerSpec {
    bool Enabled = true;
    QString Picture;
    bool KeepLooping = true;
    layers::TMyImage_LAYER Settings;
    std::vector<layers::TMyImage_LAYER> Keys;  // as for text layers
};

// One shape layer of a project. Points of lines and curves are given unturned: Rotation
// turns them about the first point when drawn, as it turns rectangles and ellipses about
// their centre.
struct ShapeLayerSpec {
    bool Enabled = true;
    int32_t Shape = layers::kShapeLines;
    layers::TMySign_LAYER Settings;
    std::vector<layers::TMySign_LAYER> Keys;  // as for text layers; each holds as many points
};

using LayerSpec = std::variant<TextLayerSpec, ImageLayerSpec, ShapeLayerSpec>;

// One entry chosen in one list of the output window, by its text.
struct ListChoice {
    output::OutputList List;
    QString Entry;
    bool operator==(const ListChoice&) const = default;
};

// The output window's choices, replayed in the order a user makes them: the format first (it
// refills the codec and size lists), then VBR (it locks the video bit rate), then the lists.
// Whatever is absent is left as the model has it.
struct OutputChoices {
    std::optional<QString> Format;  // an entry of ComboBox_format
    std::optional<bool> Vbr;
    std::vector<ListChoice> Lists;  // in the order of output::OutputList, never the format
    std::optional<bool> TextCheck;
    bool operator==(const OutputChoices&) const = default;
};

// A watermark job: the layer stack (first = topmost), the frame effects and the output choices.
struct Project {
    std::vector<LayerSpec> Layers;
    effects::TEffectSettings Effects;
    OutputChoices Output;
};

// Reads a project file of version 2 or of version 1 (a file without "version", naming the
// output choices by the window's controls and texts; see project_version.h); a later version is
// refused. On failure returns false, leaves `out` alone and puts the reason into `error`,
// naming where it is, e.g. `layers[1].Opacity: 300 is outside 0..255`. The output choices are
// checked against the lists of a freshly opened output window.
bool LoadProject(const QByteArray& json, Project& out, QString& error);
// The same for a file of `projectFolder`: relative picture paths are resolved as
// PictureFromFile does (beside the file, else the current folder).
bool LoadProject(const QByteArray& json, const QString& projectFolder, Project& out,
                 QString& error);

// Makes `project` the current job: `layerList` is replaced by the project's layers, `effects`
// by its values, and its output choices are made in `model`. All or nothing: when a choice
// cannot be made in `model` (a list locked there, an entry it does not hold) or the picture of
// an image layer can not be read, nothing changes and `error` says why. A batch must not
// quietly draw the built-in badge in place of the user's picture.
bool ApplyProject(const Project& project, layers::LayerList& layerList,
                  effects::TEffectSettings& effects, output::OutputProfileModel& model,
                  QString& error);

// One text layer as the editor leaves it: settings, keys, and LastKey on the last key.
std::unique_ptr<layers::TTextLayer> BuildTextLayer(const TextLayerSpec& spec);

// One image layer as the editor leaves it. When the picture can not be read the layer holds
// the built-in badge, as the editor's would, and `pictureRead` is false.
std::unique_ptr<layers::TImageLayer> BuildImageLayer(const ImageLayerSpec& spec, bool& pictureRead);

// One shape layer as the editor leaves it, not being drawn and not selected.
std::unique_ptr<layers::TSignLayer> BuildShapeLayer(const ShapeLayerSpec& spec);

// The current job as a project, its layers in list order. A shape whose points a file could
// not carry (one still being placed, keys with another number of points) is skipped.
Project CaptureProject(const layers::LayerList& layerList, const effects::TEffectSettings& effects,
                       const output::OutputProfileModel& model);

// Writes a project file of the current version that LoadProject reads back to the same
// project. Layers carry every field; keys only KeyTime and the fields in which they differ
// from their layer.
QByteArray SaveProject(const Project& project);
// The same for a file of `projectFolder`: pictures below it are written relative to it, the
// others as absolute paths (see PictureForFile).
QByteArray SaveProject(const Project& project, const QString& projectFolder);
QByteArray SaveProject(const layers::LayerList& layerList, const effects::TEffectSettings& effects,
                       const output::OutputProfileModel& model);

}  // namespace project
