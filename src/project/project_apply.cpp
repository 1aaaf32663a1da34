#include <QFileInfo>

#include "layers/picture_reader.h"
#include "layers/sign_outline.h"
#include "project/output_choices.h"
#include "project/project.h"
#include "project/project_fields.h"
#include "project/shown_text.h"

namespace project {

namespace {

template <typename Layer, typename Record>
void TakeKeys(const std::vector<Record>& keys, Layer& layer) {
    for (const Record& key : keys) {
        layer.Keys.push_back(std::make_unique<Record>(key));
        layer.LastKey = layer.Keys.back().get();
    }
}

bool TurnsLivePoints(int32_t shapeKind) {
    return shapeKind == layers::kShapeLines || shapeKind == layers::kShapeCurve;
}

// Whether a file can carry the shape: a known kind, enough points, and keys that hold as many
// as the layer.
bool FileCanHold(const layers::TSignLayer& shape) {
    if (shape.ShapeKind < 0 || static_cast<std::size_t>(shape.ShapeKind) >= ShapeNames().size())
        return false;
    const std::size_t count = shape.Settings.Points.size();
    if (!ShapePointsProblem(shape.ShapeKind, count).isEmpty()) return false;
    for (const auto& key : shape.Keys)
        if (key->Points.size() != count) return false;
    return true;
}

ShapeLayerSpec CaptureShape(const layers::TSignLayer& shape) {
    ShapeLayerSpec spec;
    spec.Enabled = shape.Enabled;
    spec.Shape = shape.ShapeKind;
    spec.Settings = shape.Settings;
    // Live points of lines and curves hold the turn drawn so far; the file keeps them unturned
    // so that Rotation alone turns them when the file is drawn.
    if (TurnsLivePoints(shape.ShapeKind) && shape.Settings.AppliedRotation != 0 &&
        !spec.Settings.Points.empty())
        layers::TurnFixedPoints(spec.Settings.Points, spec.Settings.Points.front(),
                                -static_cast<double>(shape.Settings.AppliedRotation));
    spec.Settings.AppliedRotation = 0;
    for (const auto& key : shape.Keys) spec.Keys.push_back(*key);
    return spec;
}

}  // namespace

std::unique_ptr<layers::TTextLayer> BuildTextLayer(const TextLayerSpec& spec) {
    auto layer = std::make_unique<layers::TTextLayer>(spec.Lines);
    layer->Enabled = spec.Enabled;
    layer->Settings = spec.Settings;
    TakeKeys(spec.Keys, *layer);
    return layer;
}

std::unique_ptr<layers::TImageLayer> BuildImageLayer(const ImageLayerSpec& spec,
                                                     bool& pictureRead) {
    static const layers::TDefaultPictures kFallback = layers::DefaultWatermarkPictures();
    // Made without a name so that the read below is the only one and its result is known.
    auto layer = std::make_unique<layers::TImageLayer>(QString(), kFallback.Colour, kFallback.Mask);
    layer->PictureFile = spec.Picture;
    pictureRead = layer->LoadFrame(0);
    layer->CurrentFrame = 0;
    layer->Enabled = spec.Enabled;
    layer->KeepLooping = spec.KeepLooping;
    layer->Settings = spec.Settings;
    TakeKeys(spec.Keys, *layer);
    return layer;
}

std::unique_ptr<layers::TSignLayer> BuildShapeLayer(const ShapeLayerSpec& spec) {
    auto layer = std::make_unique<layers::TSignLayer>(spec.Shape);
    layer->Enabled = spec.Enabled;
    layer->Settings = spec.Settings;
    TakeKeys(spec.Keys, *layer);
    return layer;
}

bool ApplyProject(const Project& project, layers::LayerList& layerList,
                  effects::TEffectSettings& effects, output::OutputProfileModel& model,
                  QString& error) {
    // Everything that can fail is done aside first: the output choices on a copy, the layers
    // in a list of their own.
    output::OutputProfileModel chosen = model;
    if (!MakeOutputChoices(project.Output, chosen, error)) return false;
    std::vector<std::unique_ptr<layers::TLayer>> built;
    for (std::size_t i = 0; i < project.Layers.size(); ++i) {
        const LayerSpec& spec = project.Layers[i];
        if (const auto* text = std::get_if<TextLayerSpec>(&spec)) {
            built.push_back(BuildTextLayer(*text));
        } else if (const auto* image = std::get_if<ImageLayerSpec>(&spec)) {
            const QString where = QStringLiteral("layers[%1].Picture: ").arg(i);
            // A FIFO, a device or a folder is never read as a picture; saying so beats the
            // plain "can not read" a missing file gets.
            if (QFileInfo::exists(image->Picture) && !layers::IsRegularFile(image->Picture)) {
                error = where + Quoted(image->Picture) + QStringLiteral(" is not a regular file");
                return false;
            }
            bool read = false;
            built.push_back(BuildImageLayer(*image, read));
            if (!read) {
                error = where + QStringLiteral("can not read ") + Quoted(image->Picture);
                return false;
            }
        } else {
            built.push_back(BuildShapeLayer(std::get<ShapeLayerSpec>(spec)));
        }
    }
    model = chosen;
    effects = project.Effects;
    layerList.Clear();
    for (auto& layer : built) layerList.Insert(layerList.Count(), std::move(layer));
    return true;
}

Project CaptureProject(const layers::LayerList& layerList, const effects::TEffectSettings& effects,
                       const output::OutputProfileModel& model) {
    Project project;
    for (int i = 0; i < layerList.Count(); ++i) {
        const layers::TLayer& layer = layerList.At(i);
        if (const auto* text = dynamic_cast<const layers::TTextLayer*>(&layer)) {
            TextLayerSpec spec;
            spec.Enabled = text->Enabled;
            spec.Lines = text->Lines;
            spec.Settings = text->Settings;
            for (const auto& key : text->Keys) spec.Keys.push_back(*key);
            project.Layers.push_back(std::move(spec));
        } else if (const auto* image = dynamic_cast<const layers::TImageLayer*>(&layer)) {
            ImageLayerSpec spec;
            spec.Enabled = image->Enabled;
            spec.Picture = image->PictureFile;
            spec.KeepLooping = image->KeepLooping;
            spec.Settings = image->Settings;
            for (const auto& key : image->Keys) spec.Keys.push_back(*key);
            project.Layers.push_back(std::move(spec));
        } else if (const auto* shape = dynamic_cast<const layers::TSignLayer*>(&layer)) {
            if (FileCanHold(*shape)) project.Layers.push_back(CaptureShape(*shape));
        }
    }
    project.Effects = effects;
    project.Output = CaptureOutputChoices(model);
    return project;
}

}  // namespace project
