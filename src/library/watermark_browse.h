#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <array>

#include "library/library_categories.h"
#include "library/library_model.h"

class QLabel;

namespace dialogs {
class ImageButton;
}
namespace platform {
class Dialogs;
}

namespace library {

class StripBox;

// "Browse": the example picture library. The image editor shows it modally; a picture
// confirmed here (OK or a double click) is written into the editor's `WatermarkImagePath`,
// which Cancel and closing leave as it was. Every showing starts in the Protection category
// with its first picture selected.
class Twatermark_browse : public QDialog {
    Q_OBJECT
public:
    static constexpr int kThumbnailDelayMs = 30;

    // `watermarkImagePath` belongs to the image editor and outlives this window; categories
    // are looked up below `programFolder`.
    Twatermark_browse(QString& watermarkImagePath, const QString& programFolder,
                      platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~Twatermark_browse() override;

    const LibraryModel& Model() const { return m_model; }
    StripBox* Box() const { return m_box; }
    dialogs::ImageButton* CategoryButton(int category) const { return m_categories.at(category); }
    bool ThumbnailsPending() const;
    bool Animating() const { return m_animationTimer.isActive(); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LoadCategory(int category);
    void ThumbnailTick();
    void AnimationTick();
    void SetUpAnimation();
    void RepaintStrip();
    void StopTimers();

    void StripPressed(int stripX);
    void StripDoubleClicked();
    void OkClicked();
    void BrowseClicked();
    void DeleteClicked();

    QString& m_watermarkImagePath;
    platform::Dialogs& m_dialogs;
    LibraryModel m_model;

    std::array<dialogs::ImageButton*, kCategoryCount> m_categories{};
    StripBox* m_box = nullptr;
    QLabel* m_hint = nullptr;
    // The thumbnail pass waits briefly after a load, then makes one thumbnail per turn of
    // the event loop so the window keeps answering.
    QTimer m_thumbnailDelay;
    QTimer m_thumbnailTimer;
    QTimer m_animationTimer;
};

}  // namespace library
