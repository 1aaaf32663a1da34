/*
 * Reads the section in its first form in two passes: one checks each name and type and stores the
 * two flags, the other collects the list entries in enum order. Whether the choices go together is
 * left to MakeOutputChoices, which gets a newly opened window.
 */
#include <QJsonObject>

#include "project/output_choices.h"
#include "project/project_fields.h"
#include "project/project_output.h"
#include "project/read_messages.h"

namespace project {

bool ReadFirstVersionOutput(const QJsonValue& value, OutputChoices& choices, QString& error) {
    const QString path = QStringLiteral("output");
    if (!value.isObject()) return WrongType(error, path, "an object", value);
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = it.key();
        const QString namePath = Child(path, name);
        // These two names hold booleans and are stored at once; the `continue` keeps them from the
        // list tests below.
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
    // Counts from 0 to include the format, which has its own field. The first pass has made sure
    // the entries are strings, so toString loses nothing.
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

}  // namespace project
