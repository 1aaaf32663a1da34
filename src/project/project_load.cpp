/*
 * Turns the bytes of a project file into a Project, stopping at the first value it cannot accept
 * and reporting where in the file that value stands. LoadProject checks size, syntax, version and
 * top-level names, then hands each layer to ReadLayer, whose kind selects the overloads that
 * ReadLayerOf calls for text, image and shape. Within a layer the order is fixed: its own fields,
 * then its settings, then its keys, because each key starts as a copy of the finished settings.
 * The readers return false once the error text is set, and the result is built in a local Project
 * that reaches the caller's only at the very end.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <array>
#include <cmath>

#include "project/picture_paths.h"
#include "project/project.h"
#include "project/project_fields.h"
#include "project/project_limits.h"
#include "project/project_output.h"
#include "project/project_version.h"
#include "project/read_messages.h"
#include "project/shown_text.h"

namespace project {

namespace {

using layers::TFixedPoint;
using layers::TMyImage_LAYER;
using layers::TMySign_LAYER;
using layers::TMyTEXT_LAYER;

bool CheckRange(double value, const Range& range, const QString& path, QString& error) {
    // MinExcluded turns the lower end into an open one: with {0, 100000, true} a value of 0 fails
    // and 0.5 passes.
    const bool aboveMin = range.MinExcluded ? value > range.Min : value >= range.Min;
    if (aboveMin && value <= range.Max) return true;
    // With no upper end there is nothing to print after "..", so the message names the lower bound
    // alone.
    if (std::isinf(range.Max)) {
        const char* bound = range.MinExcluded ? "above" : "at least";
        return Fail(error, path,
                    QStringLiteral("%1 must be %2 %3")
                        .arg(NumberText(value), bound, NumberText(range.Min)));
    }
    // The form "a..b" would suggest that the lower end itself is allowed, so an excluded minimum
    // gets its own wording.
    if (range.MinExcluded)
        return Fail(error, path,
                    QStringLiteral("%1 must be above %2 and at most %3")
                        .arg(NumberText(value), NumberText(range.Min), NumberText(range.Max)));
    return Fail(error, path,
                QStringLiteral("%1 is outside %2..%3")
                    .arg(NumberText(value), NumberText(range.Min), NumberText(range.Max)));
}

// Checks type, finiteness, wholeness and range in that order, and writes `out` only when all four
// hold, so a caller may pass a member of the record directly.
bool ReadNumber(const QJsonValue& value, bool whole, const Range& range, const QString& path,
                double& out, QString& error) {
    if (!value.isDouble()) return WrongType(error, path, whole ? "an integer" : "a number", value);
    const double number = value.toDouble();
    // Has to come before the other tests: infinity equals its own truncation and lies within an
    // open range, so neither of them would stop it.
    if (!std::isfinite(number))
        return Fail(error, path, QStringLiteral("expected a finite number"));
    // JSON has one number type, so 3.0 counts as the integer 3, while 2.5 differs from its
    // truncation 2 and is refused.
    if (whole && number != std::trunc(number))
        return Fail(error, path, QStringLiteral("expected an integer, got ") + NumberText(number));
    if (!CheckRange(number, range, path, error)) return false;
    out = number;
    return true;
}

// Accepts two spellings of one value: the text "#FF0000" and the number 255 both mean red, since
// the number is in Windows order with red in the lowest byte.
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
    // Tested here although ReadNumber would also refuse the type, so that the message mentions
    // both spellings.
    if (!value.isDouble())
        return WrongType(error, path, "a colour (\"#RRGGBB\" or a number)", value);
    double number = 0;
    // The range is left open on purpose: colours have two separate ranges, which IsColourValue
    // checks next with a message that names both.
    if (!ReadNumber(value, true, Range{}, path, number, error)) return false;
    if (!IsColourValue(number))
        return Fail(error, path,
                    QStringLiteral("%1 is no colour value (0..0xFFFFFF, or a system colour "
                                   "0x80000000..0x8000001E)")
                        .arg(NumberText(number)));
    // Every value that passed IsColourValue is whole by now and at most 0x8000001E, so it fits 32
    // bits.
    out = static_cast<uint32_t>(number);
    return true;
}

// Lists the accepted names for an error message, in table order.
QString NameList(std::span<const char* const> names) {
    QStringList quoted;
    for (const char* name : names) quoted.append(Quoted(QLatin1String(name)));
    return quoted.join(QStringLiteral(", "));
}

// A whole number that may also be written by name.
bool ReadNamedNumber(std::span<const char* const> names, const QJsonValue& value,
                     const Range& range, const QString& path, double& out, QString& error) {
    if (!value.isString()) {
        if (!value.isDouble()) return WrongType(error, path, "an integer or a name", value);
        // A plain number stays valid for a field with names and is held to the field's range.
        return ReadNumber(value, true, range, path, out, error);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (value.toString() != QLatin1String(names[i])) continue;
        // The position is the value, so "multiply" gives 3. No range check follows; the field's
        // limits have to cover every index of its name list, as BlendMode's do by being computed
        // from the list's size.
        out = static_cast<double>(i);
        return true;
    }
    return Fail(
        error, path,
        QStringLiteral("%1 is not one of %2").arg(Quoted(value.toString()), NameList(names)));
}

template <typename Record>
bool ReadField(const RecordField<Record>& field, const QJsonValue& value, const QString& path,
               int version, Record& record, QString& error) {
    // The version decides which spelling counts: first-version files write "Linear Dodge", later
    // ones "linear-dodge", and neither accepts the other's. A field without names yields an empty
    // list and takes numbers alone.
    const std::span<const char* const> names =
        version == kFirstVersion ? field.FirstVersionNames : field.Names;
    // Shared by the integer members of every width. The value travels as a double, the type
    // ReadNumber delivers, and is cast only after it has passed.
    const auto readWhole = [&](auto member) {
        double number = 0;
        const bool read = names.empty()
                              ? ReadNumber(value, true, field.Limits, path, number, error)
                              : ReadNamedNumber(names, value, field.Limits, path, number, error);
        if (!read) return false;
        using Value = std::remove_reference_t<decltype(record.*member)>;
        // The cast leans on the field's Limits: a double outside the member's type has no defined
        // integer value, so a narrow member needs ends that fit it.
        record.*member = static_cast<Value>(number);
        return true;
    };
    // The type held in the variant selects the branch at compile time, so a new member type in
    // FieldMember needs a branch of its own here unless it is to be read as a whole number.
    return std::visit(
        [&](auto member) -> bool {
            using Value = std::remove_reference_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                // No conversion takes place: 1 and "true" are both refused for a boolean.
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
                // Writes straight into the record, which works because ReadNumber leaves its
                // target alone on failure.
                return ReadNumber(value, false, field.Limits, path, record.*member, error);
            } else if constexpr (std::is_same_v<Value, uint32_t>) {
                // The field's Limits are not consulted; colours follow the rule in ReadColour
                // instead.
                return ReadColour(value, path, record.*member, error);
            } else {
                return readWhole(member);
            }
        },
        field.Member);
}

// Tells whether the caller reads this name itself. Without the test, names such as "Points" or
// "KeyTime" would be reported as unknown, since the field tables do not hold them.
bool Skipped(const QString& name, std::span<const char* const> skip) {
    return std::any_of(skip.begin(), skip.end(),
                       [&](const char* own) { return name == QLatin1String(own); });
}

// Lays the fields of `object` over `record`. Names in `skip` belong to the caller.
template <typename Record>
bool ReadFields(const QJsonObject& object, const QString& path,
                std::span<const RecordField<Record>> fields, std::span<const char* const> skip,
                int version, Record& record, QString& error) {
    // Walks the object and not the table, so a misspelt name is reported instead of ignored. A
    // field the object does not name keeps what the record already held: the default for a layer,
    // the layer's value for a key.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = it.key();
        if (Skipped(name, skip)) continue;
        const RecordField<Record>* field = FindField(fields, name);
        if (!field) return Unknown(error, name, path);
        if (!ReadField(*field, it.value(), Child(path, name), version, record, error)) return false;
    }
    return true;
}

// Text fields, with one rule of their own for the alignment: when the object sets one of
// AlignLeft, AlignCenter and AlignRight to true, the ones it does not name are switched off,
// so {"AlignCenter": true} alone centres the text; names given explicitly keep their values.
// Exactly one must then be true.
bool ReadTextFields(const QJsonObject& object, const QString& path,
                    std::span<const char* const> skip, int version, TMyTEXT_LAYER& record,
                    QString& error) {
    // The fields are laid over the record first, so the alignment flags below already hold the
    // file's values mixed with those the record had before.
    if (!ReadFields(object, path, TextFields(), skip, version, record, error)) return false;
    bool* const aligns[] = {&record.AlignLeft, &record.AlignCenter, &record.AlignRight};
    const char* const alignNames[] = {"AlignLeft", "AlignCenter", "AlignRight"};
    bool alignSetTrue = false;
    // Counts just the flags this object names and sets to true; one carried over from the record
    // does not trigger the switching off.
    for (int i = 0; i < 3; ++i)
        alignSetTrue =
            alignSetTrue || (object.contains(QLatin1String(alignNames[i])) && *aligns[i]);
    // Needed above all for keys. When a centred layer has a key with {"AlignRight": true}, the
    // copied AlignCenter is still true; it is not named, so it is cleared and one flag remains.
    if (alignSetTrue)
        for (int i = 0; i < 3; ++i)
            if (!object.contains(QLatin1String(alignNames[i]))) *aligns[i] = false;
    const int aligned = int(record.AlignLeft) + int(record.AlignCenter) + int(record.AlignRight);
    // Catches what the rule above leaves: two flags explicitly true give 2, and {"AlignLeft":
    // false} alone on a left-aligned record gives 0.
    if (aligned != 1)
        return Fail(error, path,
                    QStringLiteral("exactly one of AlignLeft, AlignCenter and AlignRight must be "
                                   "true"));
    return true;
}

// This overload and the two after it choose the field table by record type, so that ReadKey and
// ReadLayerOf can be written once for all layer kinds.
bool ReadRecordFields(const QJsonObject& object, const QString& path,
                      std::span<const char* const> skip, int version, TMyTEXT_LAYER& record,
                      QString& error) {
    return ReadTextFields(object, path, skip, version, record, error);
}

bool ReadRecordFields(const QJsonObject& object, const QString& path,
                      std::span<const char* const> skip, int version, TMyImage_LAYER& record,
                      QString& error) {
    return ReadFields(object, path, ImageFields(), skip, version, record, error);
}

bool ReadRecordFields(const QJsonObject& object, const QString& path,
                      std::span<const char* const> skip, int version, TMySign_LAYER& record,
                      QString& error) {
    return ReadFields(object, path, ShapeFields(), skip, version, record, error);
}

// An array of [x, y] pixel pairs as 16.16 fixed point.
bool ReadPoints(const QJsonValue& value, const QString& path, std::vector<TFixedPoint>& points,
                QString& error) {
    if (!value.isArray()) return WrongType(error, path, "an array of [x, y] pairs", value);
    const QJsonArray array = value.toArray();
    // Counted before any pair is read, so an oversized array costs no further work.
    if (array.size() > kMostShapePoints)
        return TooMany(error, path, array.size(), "points", kMostShapePoints);
    // Collected apart, so that `points` keeps its contents when a later pair turns out to be
    // wrong.
    std::vector<TFixedPoint> read;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString pointPath = Item(path, i);
        const QJsonArray pair = array[i].toArray();
        // toArray gives an empty array for any other type, so the size test alone would also fail
        // there.
        if (!array[i].isArray() || pair.size() != 2)
            return WrongType(error, pointPath, "an [x, y] pair", array[i]);
        double xy[2] = {0, 0};
        // The range is checked before the conversion: 16.16 stores a coordinate times 65536, so
        // 1.5 becomes 98304 and 32767 becomes 2147418112, still within 32 bits.
        for (int c = 0; c < 2; ++c)
            if (!ReadNumber(pair[c], false, kPointRange, Item(pointPath, c), xy[c], error))
                return false;
        read.push_back({layers::RealToFixed(xy[0]), layers::RealToFixed(xy[1])});
    }
    // Replaces the old points instead of appending, which matters for a key: it arrives with a
    // copy of the layer's points.
    points = std::move(read);
    return true;
}

template <typename Record>
bool ReadKey(const QJsonValue& value, const QString& path, const Record& layer,
             std::span<const char* const> own, int version, Record& key, QString& error) {
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();
    // A key starts as a copy of the layer's settings, as AddKey makes it.
    key = layer;
    // KeyTime has no default, since a copy of the layer's settings says nothing about when the key
    // applies.
    if (!object.contains(QLatin1String(kKeyTime)))
        return Fail(error, path, QStringLiteral("KeyTime is missing"));
    double time = 0;
    if (!ReadNumber(object.value(QLatin1String(kKeyTime)), true, kKeyTimeRange,
                    Child(path, QLatin1String(kKeyTime)), time, error))
        return false;
    // The value is whole and at most 2^53, so the conversion from double is exact.
    key.KeyTime = static_cast<int64_t>(time);
    // Runs on the copy made above: with a layer Opacity of 200, a key that names just its Rotation
    // keeps 200. The names in `own` are passed along so that KeyTime is not taken for an unknown
    // field.
    return ReadRecordFields(object, path, own, version, key, error);
}

bool ReadLines(const QJsonObject& object, const QString& path, QStringList& lines, QString& error) {
    if (!object.contains(QLatin1String("Lines")))
        return Fail(error, path, QStringLiteral("Lines is missing"));
    const QString linesPath = Child(path, QStringLiteral("Lines"));
    const QJsonValue value = object.value(QLatin1String("Lines"));
    if (!value.isArray()) return WrongType(error, linesPath, "an array of strings", value);
    const QJsonArray array = value.toArray();
    // The array must have an entry, but the entry may be an empty string; no test below refuses a
    // blank line.
    if (array.isEmpty())
        return Fail(error, linesPath, QStringLiteral("must hold at least one line"));
    if (array.size() > kMostTextLines)
        return TooMany(error, linesPath, array.size(), "lines", kMostTextLines);
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString linePath = Item(linesPath, i);
        if (!array[i].isString()) return WrongType(error, linePath, "a string", array[i]);
        const QString line = array[i].toString();
        // QString::size counts UTF-16 units, so a character outside the basic plane, such as most
        // emoji, counts as two.
        if (line.size() > kLongestTextLine)
            return Fail(error, linePath,
                        QStringLiteral("%1 is %2 characters long, above the limit of %3")
                            .arg(Quoted(line))
                            .arg(line.size())
                            .arg(kLongestTextLine));
        // Appends to what the list holds, so it relies on the fresh layer that ReadLayer creates
        // for each entry.
        lines.append(line);
    }
    return true;
}

// Names a layer reads apart from its record fields, and those its keys read apart.
constexpr std::array<const char*, 4> kTextOwn{"kind", "Enabled", "Lines", "Keys"};
// Names in these lists are passed over by ReadFields. One added here without code that reads it
// would be silently ignored in files.
constexpr std::array<const char*, 5> kImageOwn{"kind", "Enabled", "Picture", "KeepLooping", "Keys"};
constexpr std::array<const char*, 5> kShapeOwn{"kind", "Enabled", "Shape", "Points", "Keys"};
constexpr std::array<const char*, 1> kKeyOwn{kKeyTime};
// A key's list is shorter than its layer's on purpose: "Enabled" or "Shape" inside a key is not
// skipped and so is refused as unknown.
constexpr std::array<const char*, 2> kShapeKeyOwn{kKeyTime, "Points"};

bool ReadOwnFields(const QJsonObject& object, const QString& path, TextLayerSpec& layer,
                   QString& error) {
    return ReadLines(object, path, layer.Lines, error);
}

bool ReadOwnFields(const QJsonObject& object, const QString& path, ImageLayerSpec& layer,
                   QString& error) {
    // An absent name comes back as undefined, whereas an explicit null is a value of its own and
    // ends in the wrong-type message.
    const QJsonValue picture = object.value(QLatin1String("Picture"));
    if (picture.isUndefined()) return Fail(error, path, QStringLiteral("Picture is missing"));
    const QString picturePath = Child(path, QStringLiteral("Picture"));
    if (!picture.isString()) return WrongType(error, picturePath, "a file path", picture);
    if (picture.toString().isEmpty())
        return Fail(error, picturePath, QStringLiteral("must not be empty"));
    // Stored just as the file spells it; the LoadProject overload that takes a folder turns it
    // into a usable path afterwards.
    layer.Picture = picture.toString();

    const QJsonValue looping = object.value(QLatin1String("KeepLooping"));
    // KeepLooping is optional, and the layer keeps its default when the file does not mention it.
    if (looping.isUndefined()) return true;
    if (!looping.isBool())
        return WrongType(error, Child(path, QStringLiteral("KeepLooping")), "a boolean", looping);
    layer.KeepLooping = looping.toBool();
    return true;
}

bool ReadOwnFields(const QJsonObject& object, const QString& path, ShapeLayerSpec& layer,
                   QString& error) {
    // Shape is read ahead of Points because the number of points allowed depends on it.
    const QJsonValue shape = object.value(QLatin1String("Shape"));
    if (shape.isUndefined()) return Fail(error, path, QStringLiteral("Shape is missing"));
    const QString shapePath = Child(path, QStringLiteral("Shape"));
    if (!shape.isString()) return WrongType(error, shapePath, "a string", shape);
    const std::optional<int32_t> kind = FindShape(shape.toString());
    if (!kind)
        return Fail(error, shapePath,
                    QStringLiteral("%1 is not one of %2")
                        .arg(Quoted(shape.toString()), NameList(ShapeNames())));
    layer.Shape = *kind;

    if (!object.contains(QLatin1String("Points")))
        return Fail(error, path, QStringLiteral("Points is missing"));
    const QString pointsPath = Child(path, QStringLiteral("Points"));
    // Goes directly into the settings, before the other record fields, so that the key limit and
    // each key's copy later find the points in place.
    if (!ReadPoints(object.value(QLatin1String("Points")), pointsPath, layer.Settings.Points,
                    error))
        return false;
    // An ellipse with three points, for example, is well-formed as an array but fails here.
    const QString problem = ShapePointsProblem(layer.Shape, layer.Settings.Points.size());
    if (!problem.isEmpty()) return Fail(error, pointsPath, problem);
    return true;
}

// The argument serves only to pick the overload; its contents are not read.
std::span<const char* const> OwnNames(const TextLayerSpec&) {
    return kTextOwn;
}
std::span<const char* const> OwnNames(const ImageLayerSpec&) {
    return kImageOwn;
}
std::span<const char* const> OwnNames(const ShapeLayerSpec&) {
    return kShapeOwn;
}

// Text and image keys have nothing beyond their record fields. These empty versions let
// ReadLayerOf make the same call for every kind.
bool ReadKeyExtras(const QJsonObject&, const QString&, const TextLayerSpec&, TMyTEXT_LAYER&,
                   QString&) {
    return true;
}
bool ReadKeyExtras(const QJsonObject&, const QString&, const ImageLayerSpec&, TMyImage_LAYER&,
                   QString&) {
    return true;
}

// A key's own points replace the layer's, one for one.
bool ReadKeyExtras(const QJsonObject& object, const QString& path, const ShapeLayerSpec& layer,
                   TMySign_LAYER& key, QString& error) {
    // Without points of its own the key keeps those it copied from the layer.
    if (!object.contains(QLatin1String("Points"))) return true;
    const QString pointsPath = Child(path, QStringLiteral("Points"));
    if (!ReadPoints(object.value(QLatin1String("Points")), pointsPath, key.Points, error))
        return false;
    // Equal counts also mean that the key meets the rule of ShapePointsProblem, which the layer's
    // count has already passed.
    if (key.Points.size() != layer.Settings.Points.size())
        return Fail(error, pointsPath,
                    QStringLiteral("expected %1 points as the layer has, got %2")
                        .arg(layer.Settings.Points.size())
                        .arg(key.Points.size()));
    return true;
}

// Text and image keys carry no points, so kMostKeys is the sole limit on their number.
bool CheckKeyCount(const TextLayerSpec&, qsizetype, const QString&, QString&) {
    return true;
}
bool CheckKeyCount(const ImageLayerSpec&, qsizetype, const QString&, QString&) {
    return true;
}

// Each key of a shape carries as many points as the layer.
bool CheckKeyCount(const ShapeLayerSpec& layer, qsizetype keys, const QString& path,
                   QString& error) {
    const qsizetype points = static_cast<qsizetype>(layer.Settings.Points.size());
    // The one added is the layer itself. With 1000 points, 999 keys make exactly 1000000 and pass,
    // while 1000 keys make 1001000 and are refused.
    const qsizetype all = (keys + 1) * points;
    if (all <= kMostKeyedPoints) return true;
    return Fail(error, path,
                QStringLiteral("%1 keys of %2 points hold %3 points with the layer's, above the "
                               "limit of %4")
                    .arg(keys)
                    .arg(points)
                    .arg(all)
                    .arg(kMostKeyedPoints));
}

// Names a key reads apart from its record fields, picked by the kind of layer it belongs to.
std::span<const char* const> KeyOwnNames(const TextLayerSpec&) {
    return kKeyOwn;
}
std::span<const char* const> KeyOwnNames(const ImageLayerSpec&) {
    return kKeyOwn;
}
std::span<const char* const> KeyOwnNames(const ShapeLayerSpec&) {
    return kShapeKeyOwn;
}

template <typename Spec>
bool ReadLayerOf(const QJsonObject& object, const QString& path, int version, Spec& layer,
                 QString& error) {
    // Enabled is common to all kinds, so it is read here and listed among each kind's own names to
    // keep ReadFields from refusing it.
    const QJsonValue enabled = object.value(QLatin1String("Enabled"));
    if (!enabled.isUndefined()) {
        if (!enabled.isBool())
            return WrongType(error, Child(path, QStringLiteral("Enabled")), "a boolean", enabled);
        layer.Enabled = enabled.toBool();
    }
    if (!ReadOwnFields(object, path, layer, error)) return false;
    // The settings must be complete before the keys are read, as every key below begins as a copy
    // of them.
    if (!ReadRecordFields(object, path, OwnNames(layer), version, layer.Settings, error))
        return false;

    const QJsonValue keys = object.value(QLatin1String("Keys"));
    if (keys.isUndefined()) return true;
    const QString keysPath = Child(path, QStringLiteral("Keys"));
    if (!keys.isArray()) return WrongType(error, keysPath, "an array", keys);
    const QJsonArray array = keys.toArray();
    if (array.size() > kMostKeys) return TooMany(error, keysPath, array.size(), "keys", kMostKeys);
    // Uses the number of points read above, and comes before the loop so that no copies are made
    // for a shape that exceeds the limit.
    if (!CheckKeyCount(layer, array.size(), keysPath, error)) return false;
    using Record = decltype(layer.Settings);
    for (qsizetype i = 0; i < array.size(); ++i) {
        Record key;
        const QString keyPath = Item(keysPath, i);
        // The order counts: ReadKey establishes that the entry is an object and fills the key from
        // the layer, and ReadKeyExtras then replaces the copied points. The other way round, the
        // copy would overwrite the key's own points.
        if (!ReadKey(array[i], keyPath, layer.Settings, KeyOwnNames(layer), version, key, error) ||
            !ReadKeyExtras(array[i].toObject(), keyPath, layer, key, error))
            return false;
        layer.Keys.push_back(std::move(key));
    }
    // Drawing relies on ascending key times; keys of equal time keep the file's order.
    std::stable_sort(layer.Keys.begin(), layer.Keys.end(),
                     [](const Record& a, const Record& b) { return a.KeyTime < b.KeyTime; });
    return true;
}

bool ReadLayer(const QJsonValue& value, const QString& path, int version, LayerSpec& layer,
               QString& error) {
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();

    // The kind decides which names are valid, so it is checked before anything else.
    const QJsonValue kind = object.value(QLatin1String("kind"));
    if (kind.isUndefined()) return Fail(error, path, QStringLiteral("kind is missing"));
    if (!kind.isString())
        return WrongType(error, Child(path, QStringLiteral("kind")), "a string", kind);
    const QString kindName = kind.toString();
    // Assigning a new specification resets the layer to that kind's defaults and fixes the type
    // the visit below works on. The words are case-sensitive, so "Text" is an unknown kind.
    if (kindName == QLatin1String("text"))
        layer = TextLayerSpec{};
    else if (kindName == QLatin1String("image"))
        layer = ImageLayerSpec{};
    else if (kindName == QLatin1String("shape"))
        layer = ShapeLayerSpec{};
    else
        return Fail(error, Child(path, QStringLiteral("kind")),
                    QStringLiteral("unknown layer kind %1").arg(Quoted(kindName)));
    return std::visit([&](auto& spec) { return ReadLayerOf(object, path, version, spec, error); },
                      layer);
}

// Lays the named effects over `settings`; an effect the file leaves out keeps its present value.
bool ReadEffects(const QJsonValue& value, effects::TEffectSettings& settings, QString& error) {
    const QString path = QStringLiteral("effects");
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Each call returns a span over the same static table, so iterators taken from separate
        // calls can be compared.
        const auto field = std::find_if(EffectFields().begin(), EffectFields().end(),
                                        [&](const EffectField& candidate) {
                                            return it.key() == QLatin1String(candidate.Name);
                                        });
        if (field == EffectFields().end()) return Unknown(error, it.key(), path);
        double number = 0;
        if (!ReadNumber(it.value(), true, field->Limits, Child(path, it.key()), number, error))
            return false;
        // Every effect's limits lie well inside int32_t, so the cast loses nothing.
        settings.*(field->Member) = static_cast<int32_t>(number);
    }
    return true;
}

// A file of a version after this program's is refused by that alone: whatever else it holds
// may mean something this program does not know.
bool IsNewer(const QJsonObject& root, QString& error) {
    const QJsonValue value = root.value(QLatin1String(kVersionKey));
    // A version that is not a number is left for ReadVersion to refuse. The comparison is made on
    // doubles, so a fraction above kProjectVersion counts as newer too.
    if (!value.isDouble() || !(value.toDouble() > kProjectVersion)) return false;
    Fail(error, QLatin1String(kVersionKey),
         QStringLiteral("%1 is newer than this program reads (up to %2); open the file with a "
                        "newer version of the program")
             .arg(NumberText(value.toDouble()))
             .arg(kProjectVersion));
    // Here true means that the file is refused and `error` is set, the reverse of the readers
    // around it.
    return true;
}

// The file's version: 1 when it names none, as files were before versions.
bool ReadVersion(const QJsonObject& root, int& version, QString& error) {
    const QJsonValue value = root.value(QLatin1String(kVersionKey));
    version = kFirstVersion;
    // An absent version is accepted, but a null one is a value and fails in ReadNumber.
    if (value.isUndefined()) return true;
    double number = 0;
    // Refuses 0, negative numbers and fractions. Versions that are too high do not get this far
    // from LoadProject, because IsNewer has already turned them away with advice.
    if (!ReadNumber(value, true, Range{kFirstVersion, kProjectVersion}, QLatin1String(kVersionKey),
                    number, error))
        return false;
    version = static_cast<int>(number);
    return true;
}

}  // namespace

bool LoadProject(const QByteArray& json, Project& out, QString& error) {
    // Comes before parsing, which would build the whole document in memory. ReadProjectFile reads
    // one byte beyond the limit, so an oversized file is caught by this same test at 16777217
    // bytes.
    if (json.size() > kLargestProjectBytes) {
        error = QStringLiteral("the project is %1 bytes, above the limit of %2")
                    .arg(json.size())
                    .arg(kLargestProjectBytes);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("not a JSON document: %1 at offset %2")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    // An array at the top is valid JSON as well, but holds no named sections.
    if (!document.isObject()) {
        error = QStringLiteral("a project must be a JSON object");
        return false;
    }
    const QJsonObject root = document.object();
    // Must precede the check of the top-level names: a newer file may hold a section unknown here,
    // and the user should hear about the version instead of that name.
    if (IsNewer(root, error)) return false;
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != QLatin1String(kVersionKey) && it.key() != QLatin1String("layers") &&
            it.key() != QLatin1String("effects") && it.key() != QLatin1String("output"))
            return Unknown(error, it.key(), QStringLiteral("the project"));
    int version = kFirstVersion;
    // Settled before any section is read, as the version selects the blend mode names and the
    // reader for the output section.
    if (!ReadVersion(root, version, error)) return false;

    Project project;
    // Each section is optional, so an empty object loads as a default project.
    if (root.contains(QLatin1String("layers"))) {
        const QString path = QStringLiteral("layers");
        const QJsonValue layers = root.value(path);
        if (!layers.isArray()) return WrongType(error, path, "an array", layers);
        const QJsonArray array = layers.toArray();
        if (array.size() > kMostLayers)
            return TooMany(error, path, array.size(), "layers", kMostLayers);
        // Sums the text lines over all layers: each layer may stay within its own limit of 100 and
        // 21 full ones still exceed the 2000 allowed in all.
        qsizetype lines = 0;
        for (qsizetype i = 0; i < array.size(); ++i) {
            LayerSpec layer;
            if (!ReadLayer(array[i], Item(path, i), version, layer, error)) return false;
            // Must stay ahead of the move on the next line, which takes the lines out of `layer`.
            // get_if gives null for images and shapes, so they add nothing.
            if (const auto* text = std::get_if<TextLayerSpec>(&layer)) lines += text->Lines.size();
            project.Layers.push_back(std::move(layer));
        }
        if (lines > kMostTextLinesInAll)
            return TooMany(error, path, lines, "lines of text in all", kMostTextLinesInAll);
    }
    if (root.contains(QLatin1String("effects")) &&
        !ReadEffects(root.value(QLatin1String("effects")), project.Effects, error))
        return false;
    if (root.contains(QLatin1String("output"))) {
        const QJsonValue output = root.value(QLatin1String("output"));
        // The first version lays out its output section differently enough to have a reader of its
        // own; both fill the same member.
        if (!(version == kFirstVersion ? ReadFirstVersionOutput(output, project.Output, error)
                                       : ReadOutput(output, project.Output, error)))
            return false;
    }
    // The single place where the caller's project changes, so after any failure above it still
    // holds what it held before.
    out = std::move(project);
    return true;
}

bool LoadProject(const QByteArray& json, const QString& projectFolder, Project& out,
                 QString& error) {
    Project project;
    // Loads into a local project, so `out` is first touched once the picture paths are settled as
    // well.
    if (!LoadProject(json, project, error)) return false;
    // Pictures are resolved in a second pass because the reading above knows nothing of folders.
    // Image layers are the one kind that names a file.
    for (LayerSpec& layer : project.Layers)
        if (auto* image = std::get_if<ImageLayerSpec>(&layer))
            image->Picture = PictureFromFile(image->Picture, projectFolder);
    out = std::move(project);
    return true;
}

}  // namespace project
