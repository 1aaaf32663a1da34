/*
 * Turns a project into indented JSON with its version, layers, effects and output choices. The
 * field tables supply names and member pointers, so one set of templates serves the text, image
 * and shape settings. A layer writes its settings in full, while its keys write only what differs
 * from them, so a key has meaning only together with its layer. The other SaveProject overloads
 * prepare a Project and end in the one that builds the JSON.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "project/picture_paths.h"
#include "project/project.h"
#include "project/project_fields.h"
#include "project/project_output.h"
#include "project/project_version.h"

namespace project {

namespace {

using layers::TFixedPoint;
using layers::TMyImage_LAYER;
using layers::TMySign_LAYER;
using layers::TMyTEXT_LAYER;

// `field.Member` is a variant of member pointers. The visitor is compiled for each alternative,
// and `if constexpr` picks the JSON form from the type of the member.
template <typename Record>
QJsonValue FieldValue(const RecordField<Record>& field, const Record& record) {
    return std::visit(
        [&](auto member) -> QJsonValue {
            // The reference and const must be stripped from the type, or none of the is_same tests
            // below would match.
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
                // What remains is taken as an index into the field's names. With three names, 1 is
                // written as the second name, while 3 or -1 goes out as a plain number. The range
                // is tested on the signed value, before the cast to size_t.
                const auto index = static_cast<qint64>(value);
                if (index >= 0 && index < static_cast<qint64>(field.Names.size()))
                    return QLatin1String(field.Names[static_cast<std::size_t>(index)]);
                return index;
            }
        },
        field.Member);
}

// The comparison is exact, for doubles too, so the smallest difference from the layer gets a key's
// field written.
template <typename Record>
bool SameField(const RecordField<Record>& field, const Record& a, const Record& b) {
    return std::visit([&](auto member) { return a.*member == b.*member; }, field.Member);
}

// Every field of `record`, or with `base` only those that differ from it.
template <typename Record>
void WriteFields(std::span<const RecordField<Record>> fields, const Record& record,
                 const std::type_identity_t<Record>* base, QJsonObject& object) {
    // `type_identity_t` keeps `base` out of template deduction, which lets callers pass a plain
    // nullptr to write every field.
    for (const RecordField<Record>& field : fields)
        if (!base || !SameField(field, record, *base))
            object.insert(QLatin1String(field.Name), FieldValue(field, record));
}

// Each point becomes an [x, y] pair of real numbers, converted from fixed point.
QJsonArray PointsArray(const std::vector<TFixedPoint>& points) {
    QJsonArray array;
    for (const TFixedPoint& point : points)
        array.append(QJsonArray{layers::FixedToReal(point.X), layers::FixedToReal(point.Y)});
    return array;
}

// With both end iterators given, std::equal returns false for lists of different length instead of
// reading past the shorter one. The raw fixed-point values are compared, so no rounding enters.
bool SamePoints(const std::vector<TFixedPoint>& a, const std::vector<TFixedPoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](TFixedPoint p, TFixedPoint q) { return p.X == q.X && p.Y == q.Y; });
}

void WriteOwn(const TextLayerSpec& layer, QJsonObject& object) {
    object.insert(QStringLiteral("kind"), QStringLiteral("text"));
    object.insert(QStringLiteral("Enabled"), layer.Enabled);
    object.insert(QStringLiteral("Lines"), QJsonArray::fromStringList(layer.Lines));
    // The table goes in last, and insert replaces a value under the same key, so a table name must
    // not repeat one of the names above.
    WriteFields(TextFields(), layer.Settings, nullptr, object);
}

void WriteOwn(const ImageLayerSpec& layer, QJsonObject& object) {
    object.insert(QStringLiteral("kind"), QStringLiteral("image"));
    object.insert(QStringLiteral("Enabled"), layer.Enabled);
    object.insert(QStringLiteral("Picture"), layer.Picture);
    object.insert(QStringLiteral("KeepLooping"), layer.KeepLooping);
    WriteFields(ImageFields(), layer.Settings, nullptr, object);
}

void WriteOwn(const ShapeLayerSpec& layer, QJsonObject& object) {
    object.insert(QStringLiteral("kind"), QStringLiteral("shape"));
    object.insert(QStringLiteral("Enabled"), layer.Enabled);
    object.insert(QStringLiteral("Shape"),
                  QLatin1String(ShapeNames()[static_cast<std::size_t>(layer.Shape)]));
    // Points are a list and not part of the field table, so both this function and WriteKey have
    // to handle them by hand.
    object.insert(QStringLiteral("Points"), PointsArray(layer.Settings.Points));
    WriteFields(ShapeFields(), layer.Settings, nullptr, object);
}

void WriteKey(const TextLayerSpec& layer, const TMyTEXT_LAYER& key, QJsonObject& object) {
    WriteFields(TextFields(), key, &layer.Settings, object);
}

void WriteKey(const ImageLayerSpec& layer, const TMyImage_LAYER& key, QJsonObject& object) {
    WriteFields(ImageFields(), key, &layer.Settings, object);
}

void WriteKey(const ShapeLayerSpec& layer, const TMySign_LAYER& key, QJsonObject& object) {
    WriteFields(ShapeFields(), key, &layer.Settings, object);
    // Follows the same rule as the table fields: points equal to the layer's are left out of the
    // key.
    if (!SamePoints(key.Points, layer.Settings.Points))
        object.insert(QStringLiteral("Points"), PointsArray(key.Points));
}

// The type of the layer selects the WriteOwn and WriteKey overloads, so a new kind of layer needs
// both.
template <typename Spec>
QJsonObject LayerObject(const Spec& layer) {
    QJsonObject object;
    WriteOwn(layer, object);
    if (!layer.Keys.empty()) {
        QJsonArray keys;
        for (const auto& key : layer.Keys) {
            QJsonObject keyObject;
            // The time is written for every key without comparison, so a key equal to its layer
            // still gives an object holding its time.
            keyObject.insert(QLatin1String(kKeyTime), static_cast<qint64>(key.KeyTime));
            WriteKey(layer, key, keyObject);
            keys.append(keyObject);
        }
        object.insert(QStringLiteral("Keys"), keys);
    }
    return object;
}

// Effects have no base to compare with, so every field in the table is written.
QJsonObject EffectsObject(const effects::TEffectSettings& settings) {
    QJsonObject object;
    for (const EffectField& field : EffectFields())
        object.insert(QLatin1String(field.Name), settings.*(field.Member));
    return object;
}

}  // namespace

QByteArray SaveProject(const Project& project) {
    QJsonArray layers;
    for (const LayerSpec& layer : project.Layers)
        layers.append(std::visit([](const auto& spec) { return LayerObject(spec); }, layer));
    QJsonObject root;
    root.insert(QLatin1String(kVersionKey), kProjectVersion);
    root.insert(QStringLiteral("layers"), layers);
    root.insert(QStringLiteral("effects"), EffectsObject(project.Effects));
    root.insert(QStringLiteral("output"), OutputObject(project.Output));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray SaveProject(const Project& project, const QString& projectFolder) {
    // Picture paths are changed in a copy, so the project in memory keeps its own. get_if gives
    // null for text and shape layers, which pass through unchanged.
    Project written = project;
    for (LayerSpec& layer : written.Layers)
        if (auto* image = std::get_if<ImageLayerSpec>(&layer))
            image->Picture = PictureForFile(image->Picture, projectFolder);
    return SaveProject(written);
}

QByteArray SaveProject(const layers::LayerList& layerList, const effects::TEffectSettings& effects,
                       const output::OutputProfileModel& model) {
    return SaveProject(CaptureProject(layerList, effects, model));
}

}  // namespace project
