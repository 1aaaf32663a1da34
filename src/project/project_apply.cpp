#include "project/output_choices.h"
#include "project/project.h"

namespace project {

std::unique_ptr<layers::TTextLayer> BuildTextLayer(const TextLayerSpec& spec) {
    auto layer = std::make_unique<layers::TTextLayer>(spec.Lines);
    layer->Enabled = spec.Enabled;
    layer->Settings = spec.Settings;
    for (const layers::TMyTEXT_LAYER& key : spec.Keys) {
        layer->Keys.push_back(std::make_unique<layers::TMyTEXT_LAYER>(key));
        layer->LastKey = layer->Keys.back().get();
    }
    return layer;
}

bool ApplyProject(const Project& project, layers::LayerList& layerList,
                  effects::TEffectSettings& effects, output::OutputProfileModel& model,
                  QString& error) {
    // The output choices are the only part that can fail; try them on a copy first.
    output::OutputProfileModel chosen = model;
    if (!MakeOutputChoices(project.Output, chosen, error)) return false;
    model = chosen;
    effects = project.Effects;
    layerList.Clear();
    for (const TextLayerSpec& spec : project.Layers)
        layerList.Insert(layerList.Count(), BuildTextLayer(spec));
    return true;
}

Project CaptureProject(const layers::LayerList& layerList, const effects::TEffectSettings& effects,
                       const output::OutputProfileModel& model) {
    Project project;
    for (int i = 0; i < layerList.Count(); ++i) {
        const layers::TLayer& layer = layerList.At(i);
        if (layer.Kind != layers::TLayer::kText) continue;
        const auto& text = static_cast<const layers::TTextLayer&>(layer);
        TextLayerSpec spec;
        spec.Enabled = text.Enabled;
        spec.Lines = text.Lines;
        spec.Settings = text.Settings;
        for (const auto& key : text.Keys) spec.Keys.push_back(*key);
        project.Layers.push_back(std::move(spec));
    }
    project.Effects = effects;
    project.Output = CaptureOutputChoices(model);
    return project;
}

}  // namespace project
