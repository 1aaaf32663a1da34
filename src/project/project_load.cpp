#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cmath>

#include "project/output_choices.h"
#include "project/project.h"
#include "project/project_fields.h"

namespace project {

namespace {

using layers::TMyTEXT_LAYER;

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Child(const QString& path, const QString& name) {
    return path + QLatin1Char('.') + name;
}

QString Item(const QString& path, qsizetype index) {
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

QString KindOf(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return QStringLiteral("a boolean");
        case QJsonValue::Double:
            return QStringLiteral("a number");
        case QJsonValue::String:
            return QStringLiteral("a string");
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

bool Fail(QString& error, const QString& path, const QString& message) {
    error = path + QStringLiteral(": ") + message;
    return false;
}

bool WrongType(QString& error, const QString& path, const char* expected, const QJsonValue& value) {
    return Fail(error, path, QStringLiteral("expected %1, got %2").arg(expected, KindOf(value)));
}

bool Unknown(QString& error, const QString& name, const QString& where) {
    error = QStringLiteral("unknown name %1 in %2").arg(Quoted(name), where);
    return false;
}

// Whole numbers print without a fraction, so messages show what the user wrote.
QString NumberText(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 17);
}

bool CheckRange(double value, const Range& range, const QString& path, QString& error) {
    const bool aboveMin = range.MinExcluded ? value > range.Min : value >= range.Min;
    if (aboveMin && value <= range.Max) return true;
    if (std::isinf(range.Max)) {
        const char* bound = range.MinExcluded ? "above" : "at least";
        return Fail(error, path,
                    QStringLiteral("%1 must be %2 %3")
                        .arg(NumberText(value), bound, NumberText(range.Min)));
    }
    return Fail(error, path,
                QStringLiteral("%1 is outside %2..%3")
                    .arg(NumberText(value), NumberText(range.Min), NumberText(range.Max)));
}

bool ReadNumber(const QJsonValue& value, bool whole, const Range& range, const QString& path,
                double& out, QString& error) {
    if (!value.isDouble()) return WrongType(error, path, whole ? "an integer" : "a number", value);
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return Fail(error, path, QStringLiteral("expected a finite number"));
    if (whole && number != std::trunc(number))
        return Fail(error, path, QStringLiteral("expected an integer, got ") + NumberText(number));
    if (!CheckRange(number, range, path, error)) return false;
    out = number;
    return true;
}

bool ReadColour(const QJsonValue& value, const QString& path, uint32_t& out, QString& error) {
    if (value.isString()) {
        const std::optional<uint32_t> colour = ColourFromHex(value.toString());
        if (!colour)
            return Fail(error, path,
                        QStringLiteral("%1 is not a colour; write \"#RRGGBB\"")
                            .arg(Quoted(value.toString())));
        out = *colour;
        return true;
    }
    if (!value.isDouble())
        return WrongType(error, path, "a colour (\"#RRGGBB\" or a number)", value);
    double number = 0;
    if (!ReadNumber(value, true, Range{}, path, number, error)) return false;
    if (!IsColourValue(number))
        return Fail(error, path,
                    QStringLiteral("%1 is no colour value (0..0xFFFFFF, or a system colour "
                                   "0x80000000..0x8000001E)")
                        .arg(NumberText(number)));
    out = static_cast<uint32_t>(number);
    return true;
}

bool ReadField(const TextField& field, const QJsonValue& value, const QString& path,
               TMyTEXT_LAYER& record, QString& error) {
    const auto readWhole = [&](auto member) {
        double number = 0;
        if (!ReadNumber(value, true, field.Limits, path, number, error)) return false;
        using Value = std::remove_reference_t<decltype(record.*member)>;
        record.*member = static_cast<Value>(number);
        return true;
    };
    return std::visit(
        [&](auto member) -> bool {
            using Value = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                if (!value.isBool()) return WrongType(error, path, "a boolean", value);
                record.*member = value.toBool();
                return true;
            } else if constexpr (std::is_same_v<Value, QString>) {
                if (!value.isString()) return WrongType(error, path, "a string", value);
                if (value.toString().isEmpty())
                    return Fail(error, path, QStringLiteral("must not be empty"));
                record.*member = value.toString();
                return true;
            } else if constexpr (std::is_same_v<Value, double>) {
                return ReadNumber(value, false, field.Limits, path, record.*member, error);
            } else if constexpr (std::is_same_v<Value, uint32_t>) {
                return ReadColour(value, path, record.*member, error);
            } else {
                return readWhole(member);
            }
        },
        field.Member);
}

// Lays the fields of `object` over `record`. Names in `skip` belong to the caller.
//
// Alignment: when the object sets one of AlignLeft, AlignCenter and AlignRight to true, the
// ones it does not name are switched off, so {"AlignCenter": true} alone centres the text;
// names given explicitly keep their values. Exactly one must then be true.
bool ReadTextFields(const QJsonObject& object, const QString& path,
                    std::initializer_list<const char*> skip, TMyTEXT_LAYER& record,
                    QString& error) {
    bool* const aligns[] = {&record.AlignLeft, &record.AlignCenter, &record.AlignRight};
    const char* const alignNames[] = {"AlignLeft", "AlignCenter", "AlignRight"};
    bool alignGiven[3] = {false, false, false};
    bool alignSetTrue = false;

    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = it.key();
        if (std::any_of(skip.begin(), skip.end(),
                        [&](const char* own) { return name == QLatin1String(own); }))
            continue;
        const TextField* field = FindTextField(name);
        if (!field) return Unknown(error, name, path);
        if (!ReadField(*field, it.value(), Child(path, name), record, error)) return false;
        for (int i = 0; i < 3; ++i) {
            if (name != QLatin1String(alignNames[i])) continue;
            alignGiven[i] = true;
            alignSetTrue = alignSetTrue || *aligns[i];
        }
    }
    if (alignSetTrue)
        for (int i = 0; i < 3; ++i)
            if (!alignGiven[i]) *aligns[i] = false;
    const int aligned = int(record.AlignLeft) + int(record.AlignCenter) + int(record.AlignRight);
    if (aligned != 1)
        return Fail(error, path,
                    QStringLiteral("exactly one of AlignLeft, AlignCenter and AlignRight must be "
                                   "true"));
    return true;
}

bool ReadKey(const QJsonValue& value, const QString& path, const TMyTEXT_LAYER& layer,
             TMyTEXT_LAYER& key, QString& error) {
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();
    // A key starts as a copy of the layer's settings, as AddKey makes it.
    key = layer;
    if (!object.contains(QLatin1String(kKeyTime)))
        return Fail(error, path, QStringLiteral("KeyTime is missing"));
    double time = 0;
    if (!ReadNumber(object.value(QLatin1String(kKeyTime)), true, kKeyTimeRange,
                    Child(path, QLatin1String(kKeyTime)), time, error))
        return false;
    key.KeyTime = static_cast<int64_t>(time);
    return ReadTextFields(object, path, {kKeyTime}, key, error);
}

bool ReadLines(const QJsonObject& object, const QString& path, QStringList& lines, QString& error) {
    if (!object.contains(QLatin1String("Lines")))
        return Fail(error, path, QStringLiteral("Lines is missing"));
    const QString linesPath = Child(path, QStringLiteral("Lines"));
    const QJsonValue value = object.value(QLatin1String("Lines"));
    if (!value.isArray()) return WrongType(error, linesPath, "an array of strings", value);
    const QJsonArray array = value.toArray();
    if (array.isEmpty())
        return Fail(error, linesPath, QStringLiteral("must hold at least one line"));
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array[i].isString()) return WrongType(error, Item(linesPath, i), "a string", array[i]);
        lines.append(array[i].toString());
    }
    return true;
}

bool ReadLayer(const QJsonValue& value, const QString& path, TextLayerSpec& layer, QString& error) {
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();

    // The kind decides which names are valid, so it is checked before anything else.
    const QJsonValue kind = object.value(QLatin1String("kind"));
    if (kind.isUndefined()) return Fail(error, path, QStringLiteral("kind is missing"));
    if (!kind.isString())
        return WrongType(error, Child(path, QStringLiteral("kind")), "a string", kind);
    const QString kindName = kind.toString();
    if (kindName == QLatin1String("image") || kindName == QLatin1String("shape"))
        return Fail(error, path,
                    QStringLiteral("layer kind %1 is not supported yet").arg(Quoted(kindName)));
    if (kindName != QLatin1String("text"))
        return Fail(error, Child(path, QStringLiteral("kind")),
                    QStringLiteral("unknown layer kind %1").arg(Quoted(kindName)));

    const QJsonValue enabled = object.value(QLatin1String("Enabled"));
    if (!enabled.isUndefined()) {
        if (!enabled.isBool())
            return WrongType(error, Child(path, QStringLiteral("Enabled")), "a boolean", enabled);
        layer.Enabled = enabled.toBool();
    }
    if (!ReadLines(object, path, layer.Lines, error)) return false;
    if (!ReadTextFields(object, path, {"kind", "Enabled", "Lines", "Keys"}, layer.Settings, error))
        return false;

    const QJsonValue keys = object.value(QLatin1String("Keys"));
    if (keys.isUndefined()) return true;
    const QString keysPath = Child(path, QStringLiteral("Keys"));
    if (!keys.isArray()) return WrongType(error, keysPath, "an array", keys);
    const QJsonArray array = keys.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        TMyTEXT_LAYER key;
        if (!ReadKey(array[i], Item(keysPath, i), layer.Settings, key, error)) return false;
        layer.Keys.push_back(std::move(key));
    }
    // Drawing relies on ascending key times; keys of equal time keep the file's order.
    std::stable_sort(
        layer.Keys.begin(), layer.Keys.end(),
        [](const TMyTEXT_LAYER& a, const TMyTEXT_LAYER& b) { return a.KeyTime < b.KeyTime; });
    return true;
}

bool ReadEffects(const QJsonValue& value, effects::TEffectSettings& settings, QString& error) {
    const QString path = QStringLiteral("effects");
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto field = std::find_if(EffectFields().begin(), EffectFields().end(),
                                        [&](const EffectField& candidate) {
                                            return it.key() == QLatin1String(candidate.Name);
                                        });
        if (field == EffectFields().end()) return Unknown(error, it.key(), path);
        double number = 0;
        if (!ReadNumber(it.value(), true, field->Limits, Child(path, it.key()), number, error))
            return false;
        settings.*(field->Member) = static_cast<int32_t>(number);
    }
    return true;
}

bool ReadOutput(const QJsonValue& value, OutputChoices& choices, QString& error) {
    const QString path = QStringLiteral("output");
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = it.key();
        const QString namePath = Child(path, name);
        if (name == QLatin1String(kVbrCheck) || name == QLatin1String(kTextCheck)) {
            if (!it.value().isBool()) return WrongType(error, namePath, "a boolean", it.value());
            (name == QLatin1String(kVbrCheck) ? choices.Vbr : choices.TextCheck) =
                it.value().toBool();
            continue;
        }
        if (!FindList(name)) return Unknown(error, name, path);
        if (!it.value().isString())
            return WrongType(error, namePath, "an entry's text", it.value());
    }
    for (int i = 0; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<output::OutputList>(i);
        const QJsonValue entry = object.value(ListName(list));
        if (entry.isUndefined()) continue;
        if (list == output::OutputList::ComboBox_format)
            choices.Format = entry.toString();
        else
            choices.Lists.push_back({list, entry.toString()});
    }
    // The choices must be possible in the window as it opens; the same replay applies them.
    output::OutputProfileModel window;
    return MakeOutputChoices(choices, window, error);
}

}  // namespace

bool LoadProject(const QByteArray& json, Project& out, QString& error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("not a JSON document: %1 at offset %2")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        error = QStringLiteral("a project must be a JSON object");
        return false;
    }
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != QLatin1String("layers") && it.key() != QLatin1String("effects") &&
            it.key() != QLatin1String("output"))
            return Unknown(error, it.key(), QStringLiteral("the project"));

    Project project;
    if (root.contains(QLatin1String("layers"))) {
        const QString path = QStringLiteral("layers");
        const QJsonValue layers = root.value(path);
        if (!layers.isArray()) return WrongType(error, path, "an array", layers);
        const QJsonArray array = layers.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            TextLayerSpec layer;
            if (!ReadLayer(array[i], Item(path, i), layer, error)) return false;
            project.Layers.push_back(std::move(layer));
        }
    }
    if (root.contains(QLatin1String("effects")) &&
        !ReadEffects(root.value(QLatin1String("effects")), project.Effects, error))
        return false;
    if (root.contains(QLatin1String("output")) &&
        !ReadOutput(root.value(QLatin1String("output")), project.Output, error))
        return false;
    out = std::move(project);
    return true;
}

}  // namespace project
