#pragma once

#include <QString>
#include <QStringList>

#include "editors/windows/text_style_host.h"
#include "layers/text_layer.h"

// Stands in for the text editor: a text box, a selected layer (or none) and counters of the
// render requests. Like the real text box, a change of its text outside `Updating` is copied
// into the selected layer.
class RecordingStyleHost final : public editors::TextStyleHost {
public:
    layers::TTextLayer* SelectedTextLayer() override { return layer; }
    bool Updating() const override { return updating; }
    void SetUpdating(bool on) override { updating = on; }
    QStringList MemoLines() const override { return memo; }
    void SetMemoLines(const QStringList& lines) override {
        memo = lines;
        MemoChanged();
    }
    void InsertAtMemoEnd(const QString& text) override {
        if (memo.isEmpty()) memo.append(QString());
        memo.last() += text;
        MemoChanged();
    }
    void RenderPreview() override { ++renders; }
    void RefreshAutoSize() override { ++sizeRefreshes; }

    void ResetCounts() { renders = sizeRefreshes = 0; }

    layers::TTextLayer* layer = nullptr;
    bool updating = false;
    QStringList memo;
    int renders = 0;
    int sizeRefreshes = 0;

private:
    void MemoChanged() {
        if (!updating && layer && !memo.isEmpty()) layer->Lines = memo;
    }
};
