/*
 * Converts the "output" section between JSON ids and OutputChoices, which keeps each list choice
 * as the entry text shown. Reading checks the names and types of the whole object first, then
 * makes the choices one after another in a fresh OutputProfileModel, so each is judged by what its
 * list offers after the earlier ones. Writing needs no model and only turns texts back into ids. A
 * failed read fills `error` and leaves the caller's choices as they were.
 */
#include "project/project_output.h"

#include <QStringList>

#include "project/output_keys.h"
#include "project/read_messages.h"

namespace project {

namespace {

using output::OutputList;

// Entries with no id are left out, so the message lists only values the file can hold.
QString Offered(const output::ChoiceList& list, OutputList which) {
    QStringList ids;
    for (const QString& entry : list.entries) {
        const QJsonValue id = IdOfEntry(which, entry);
        if (!id.isUndefined()) ids.append(ShownId(id));
    }
    return ids.join(QStringLiteral(", "));
}

// Why the list is locked in `model`, as the file would have to change to unlock it.
QString LockedReason(const output::OutputProfileModel& model, OutputList list) {
    // VBR is tested first and explains only the video bit rate; a lock on another list is put down
    // to the chosen format.
    if (list == OutputList::VideoBitrate && model.VBR_CHECK())
        return QStringLiteral("can not be set while %1 is true").arg(QLatin1String(kVbrKey));
    const QJsonValue format =
        IdOfEntry(OutputList::ComboBox_format, model.List(OutputList::ComboBox_format).Text());
    return QStringLiteral("can not be set for format %1, which sets it itself")
        .arg(ShownId(format));
}

// Chooses the entry `id` stands for in `list` as a user would in the window `model` shows.
bool Choose(OutputList list, const QJsonValue& id, bool formatChosen,
            output::OutputProfileModel& model, QString& error) {
    const QString path = Child(QStringLiteral("output"), OutputKey(list));
    const output::ChoiceList& shown = model.List(list);
    // The lock is tested before the id, so even a known id is refused here, with the reason for
    // the lock instead of a list of values.
    if (!shown.enabled) return Fail(error, path, LockedReason(model, list));
    const std::optional<QString> entry = EntryOfId(list, id);
    const QString expected = QStringLiteral("; expected one of ") + Offered(shown, list);
    if (!entry)
        return Fail(error, path,
                    QStringLiteral("unknown %1 %2").arg(OutputNoun(list), ShownId(id)) + expected);
    // EntryOfId knows the id, but the list as it stands now may lack its entry; indexOf then gives
    // -1. That is why "unknown" and "is not offered" are separate messages.
    const int index = static_cast<int>(shown.entries.indexOf(*entry));
    if (index < 0) {
        const QString where =
            formatChosen
                ? QStringLiteral("for format %1")
                      .arg(ShownId(IdOfEntry(OutputList::ComboBox_format,
                                             model.List(OutputList::ComboBox_format).Text())))
                : QStringLiteral("without a format");
        return Fail(error, path,
                    QStringLiteral("%1 is not offered %2").arg(ShownId(id), where) + expected);
    }
    model.Select(list, index);
    return true;
}

bool CheckType(const QString& key, const QJsonValue& value, QString& error) {
    const QString path = Child(QStringLiteral("output"), key);
    if (key == QLatin1String(kVbrKey) || key == QLatin1String(kSubtitlesKey))
        return value.isBool() || WrongType(error, path, "a boolean", value);
    const std::optional<OutputList> list = FindOutputKey(key);
    if (!list) return Unknown(error, key, QStringLiteral("output"));
    // A string passes for a list with number ids too, since "keep" is one of its values. Other
    // strings are left for Choose to refuse as unknown.
    if (value.isString()) return true;
    if (!HasNumberIds(*list)) return WrongType(error, path, "a string", value);
    return value.isDouble() || WrongType(error, path, "a number or \"keep\"", value);
}

}  // namespace

bool ReadOutput(const QJsonValue& value, OutputChoices& choices, QString& error) {
    const QString path = QStringLiteral("output");
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();
    // Must run before the replay: toBool below turns a value of another type into false without an
    // error.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!CheckType(it.key(), it.value(), error)) return false;

    // Replayed in a newly opened window in the order a user chooses: the format refills the
    // codec and size lists, VBR locks the video bit rate.
    output::OutputProfileModel window;
    // Filled apart from `choices` and moved there at the end, so an error halfway changes nothing
    // for the caller.
    OutputChoices read;
    const QJsonValue format = object.value(OutputKey(OutputList::ComboBox_format));
    if (!format.isUndefined()) {
        if (!Choose(OutputList::ComboBox_format, format, false, window, error)) return false;
        read.Format = window.List(OutputList::ComboBox_format).Text();
    }
    const QJsonValue vbr = object.value(QLatin1String(kVbrKey));
    if (!vbr.isUndefined()) {
        // Set only when the key is present, so a written false stays distinct from no choice at
        // all.
        read.Vbr = vbr.toBool();
        window.SetVbr(*read.Vbr);
    }
    // Starts at 1 because the format, value 0, was chosen above. The lists are taken in enum
    // order, whatever order the file has.
    for (int i = 1; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<OutputList>(i);
        const QJsonValue id = object.value(OutputKey(list));
        if (id.isUndefined()) continue;
        if (!Choose(list, id, read.Format.has_value(), window, error)) return false;
        read.Lists.push_back({list, window.List(list).Text()});
    }
    const QJsonValue subtitles = object.value(QLatin1String(kSubtitlesKey));
    if (!subtitles.isUndefined()) read.TextCheck = subtitles.toBool();
    choices = std::move(read);
    return true;
}

// Choices that are not set give no key, and neither does an entry without an id, so reading the
// object back leaves them unset.
QJsonObject OutputObject(const OutputChoices& choices) {
    QJsonObject object;
    const auto put = [&](OutputList list, const QString& entry) {
        const QJsonValue id = IdOfEntry(list, entry);
        if (!id.isUndefined()) object.insert(OutputKey(list), id);
    };
    if (choices.Format) put(OutputList::ComboBox_format, *choices.Format);
    if (choices.Vbr) object.insert(QLatin1String(kVbrKey), *choices.Vbr);
    for (const ListChoice& choice : choices.Lists) put(choice.List, choice.Entry);
    if (choices.TextCheck) object.insert(QLatin1String(kSubtitlesKey), *choices.TextCheck);
    return object;
}

}  // namespace project
