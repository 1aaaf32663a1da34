#include "cli/shard_split.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <queue>
#include <utility>
#include <vector>

#include "output/output_name.h"

namespace {

// Inputs that would get one output name. Case is folded too: a shared folder may not tell
// "Clip" from "clip".
QString GroupKey(const QString& file) {
    return output::BareName(file).toCaseFolded();
}

struct Group {
    QString key;
    qint64 size = 0;
};

}  // namespace

QList<int> PartsOf(const QStringList& files, int count) {
    QList<int> parts(files.size(), 0);
    if (count <= 1) return parts;
    QHash<QString, qint64> sizes;
    QSet<QString> counted;  // a file named twice is one job of one size
    QStringList keys;
    keys.reserve(files.size());
    for (const QString& file : files) {
        const QString key = GroupKey(file);
        keys << key;
        const QFileInfo info(file);
        const QString place = info.isFile() ? info.canonicalFilePath() : info.absoluteFilePath();
        const qint64 size = info.isFile() && !counted.contains(place) ? info.size() : 0;
        counted.insert(place);
        sizes[key] += size;
    }
    std::vector<Group> groups;
    groups.reserve(sizes.size());
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) groups.push_back({it.key(), *it});
    // Largest first, each to the part with the least so far: a whole order, so every worker
    // comes to the same parts.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.size != b.size ? a.size > b.size : a.key < b.key;
    });
    using Load = std::pair<qint64, int>;  // size so far, part
    std::priority_queue<Load, std::vector<Load>, std::greater<>> lightest;
    for (int part = 0; part < count; ++part) lightest.push({0, part});
    QHash<QString, int> partOfKey;
    for (const Group& group : groups) {
        const auto [load, part] = lightest.top();
        lightest.pop();
        partOfKey.insert(group.key, part);
        // The count of groups goes in too, so empty inputs still spread over the parts.
        lightest.push({load + group.size + 1, part});
    }
    for (qsizetype i = 0; i < files.size(); ++i) parts[i] = partOfKey.value(keys[i]);
    return parts;
}

QStringList PartOf(const QStringList& files, int index, int count) {
    const QList<int> parts = PartsOf(files, count);
    QStringList part;
    for (qsizetype i = 0; i < files.size(); ++i)
        if (parts[i] == index) part << files[i];
    return part;
}
