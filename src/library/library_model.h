#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "imaging/image24.h"
#include "layers/picture_reader.h"
#include "library/gif_animation.h"
#include "library/selection_art.h"

namespace library {

// What the picture library shows, without the window: the current category and its files,
// the selection, the thumbnail strip with the pass that fills it, the selected GIF's
// animation, and adding and deleting the user's pictures. The window runs the timers and
// paints what this hands out.
class LibraryModel {
public:
    explicit LibraryModel(QString programFolder);

    // Lists the category's folder (creating the user folder when missing) and starts a blank
    // strip: one white cell per entry, or the width of the box when there is none. The first
    // entry is selected, -1 when there is none. The thumbnails are made afterwards, one
    // MakeNextThumbnail at a time.
    void LoadCategory(int category);

    int Category() const { return m_category; }
    const QString& Folder() const { return m_folder; }
    const QStringList& Files() const { return m_files; }
    int Selection() const { return m_selection; }
    // Whether the selection names a file of the list; it may not after removals.
    bool HasSelectedPicture() const;
    QString SelectedPath() const;

    // Selects the cell under strip position x when it holds a file; false when it holds none
    // and the selection stays.
    bool SelectAt(int stripX);

    // One step of the thumbnail pass: the next file is either drawn into its cell or, when it
    // is not a picture by its extension or cannot be read, dropped from the list with its
    // cell. False when the pass had nothing left to do.
    bool MakeNextThumbnail();
    bool ThumbnailsDone() const { return m_nextThumbnail >= m_files.size(); }

    // Loads the selected picture's frames when it is a GIF of two frames or more; true when
    // it animates. Anything else stops the animation.
    bool SetUpAnimation();
    const QString& AnimatedPath() const { return m_animatedPath; }
    const GifAnimation& Animation() const { return m_animation; }
    // One animation tick: the next frame, stretched to the whole cell, goes into the selected
    // cell. True when something was drawn.
    bool AnimationStep();

    int StripWidth() const { return m_strip.Width(); }
    const imaging::Image24& Strip() const { return m_strip; }
    // The strip as the box shows it: the selected cell marked, white up to the box's width.
    QImage PaintedStrip() const;

    // Copies a picked file into the user folder under the next free number and shows the user
    // category. Neither a file of a picture type that cannot be read nor anything but a
    // regular file is copied; false then, or when the copy fails.
    bool AddUserPicture(const QString& pickedPath);
    // Deletes the selected file from the disk and reloads the category; false when nothing is
    // selected.
    bool DeleteSelected();

private:
    void RemoveFile(int index);
    QImage LoadOverWhite(const QString& path);

    QString m_programFolder;
    int m_category = -1;
    QString m_folder;
    QStringList m_files;
    int m_selection = -1;
    int m_nextThumbnail = 0;
    imaging::Image24 m_strip;
    SelectionArt m_art;
    layers::PictureReader m_reader;
    GifAnimation m_animation;
    QString m_animatedPath;
};

}  // namespace library
