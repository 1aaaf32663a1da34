#pragma once

#include <QList>
#include <QStringList>

// The split of a run's inputs into disjoint parts, one for each worker of a cluster. Every
// worker makes the same split of the same inputs: it depends only on the inputs' bare names
// and sizes, never on the order they were named in nor on the folder they are reached through.
// Inputs whose outputs would share a name (one bare name) stay in one part, where the batch
// tells their names apart, so parts never write over each other. Parts are balanced by the
// total size of their inputs; an input that can not be read counts as empty.

// Which part (0 to count - 1) each input is in, in the inputs' order.
QList<int> PartsOf(const QStringList& files, int count);

// The inputs of part `index` of `count`, in the order they were named.
QStringList PartOf(const QStringList& files, int index, int count);
