#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "project/output_choices.h"
#include "project/project.h"
#include "project/project_fields.h"

namespace project {

namespace {

using layers::TMyTEXT_LAYER;

QJsonValue FieldValue(const TextField& field, const TMyTEXT_LAYER& record) {
    return std::visit(
        [&](auto member) -> QJsonValue {
            const auto& value = record.*member;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, double> ||
                          std::is_same_v<Value, QString>) {
                return value;
            } else if constexpr (std::is_same_v<Value, uint32_t>) {
                // Plain colours are easier to read as "#RRGGBB"; system colours stay numbers.
                if (IsSystemColour(value)) return static_cast<qint64>(value);
                return HexFromColour(value);
            } else {
                return static_cast<qint64>(value);
            }
        },
        field.Member);
}

bool SameField(const TextField& field, const TMyTEXT_LAYER& a, const TMyTEXT_LAYER& b) {
    return std::visit([&](auto member) { return a.*member == b.*member; }, field.Member);
}

// Every field of `record`, or with `base` only those that differ from it.
void WriteFields(const TMyTEXT_LAYER& record, const TMyTEXT_LAYER* base, QJsonObject& object) {
    for (const TextField& field : TextFields())
        if (!base || !SameField(field, record, *base))
            object.insert(QLatin1String(field.Name), FieldValue(field, record));
}

QJsonObject LayerObject(const TextLayerSpec& layer) {
    QJsonObject object;
    object.insert(QStringLiteral("kind"), QStringLiteral("text"));
    object.insert(QStringLiteral("Enabled"), layer.Enabled);
    object.insert(QStringLiteral("Lines"), QJsonArray::fromStringList(layer.Lines));
    WriteFields(layer.Settings, nullptr, object);
    if (!layer.Keys.empty()) {
        QJsonArray keys;
        for (const TMyTEXT_LAYER& key : layer.Keys) {
            QJsonObject keyObject;
            keyObject.insert(QLatin1String(kKeyTime), static_cast<qint64>(key.KeyTime));
            WriteFields(key, &layer.Settings, keyObject);
            keys.append(keyObject);
        }
        object.insert(QStringLiteral("Keys"), keys);
    }
    return object;
}

QJsonObject EffectsObject(const effects::TEffectSettings& settings) {
    QJsonObject object;
    for (const EffectField& field : EffectFields())
        object.insert(QLatin1String(field.Name), settings.*(field.Member));
    return object;
}

QJsonObject OutputObject(const OutputChoices& choices) {
    QJsonObject object;
    if (choices.Format)
        object.insert(ListName(output::OutputList::ComboBox_format), *choices.Format);
    if (choices.Vbr) object.insert(QLatin1String(kVbrCheck), *choices.Vbr);
    for (const ListChoice& choice : choices.Lists)
        object.insert(ListName(choice.List), choice.Entry);
    if (choices.TextCheck) object.insert(QLatin1String(kTextCheck), *choices.TextCheck);
    return object;
}

}  // namespace

QByteArray SaveProject(const Project& project) {
    QJsonArray layers;
    for (const TextLayerSpec& layer : project.Layers) layers.append(LayerObject(layer));
    QJsonObject root;
    root.insert(QStringLiteral("layers"), layers);
    root.insert(QStringLiteral("effects"), EffectsObject(project.Effects));
    root.insert(QStringLiteral("output"), OutputObject(project.Output));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray SaveProject(const layers::LayerList& layerList, const effects::TEffectSettings& effects,
                       const output::OutputProfileModel& model) {
    return SaveProject(CaptureProject(layerList, effects, model));
}

}  // namespace project
