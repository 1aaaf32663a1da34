/*
 * Keeps the file list, the selection and the thumbnail strip in step, with a file's index in the
 * list also being its cell in the strip. LoadCategory resets all three, and repeated
 * MakeNextThumbnail calls then fill the cells from left to right or drop files. AnimationStep
 * draws over the selected cell, while PaintedStrip adds the selection mark to a copy, so the
 * stored strip stays unmarked.
 */
#include "library/library_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "library/library_categories.h"
#include "library/picture_types.h"
#include "library/selection_blend.h"
#include "library/strip_geometry.h"
#include "library/thumbnail_fit.h"
#include "library/user_file_name.h"

namespace library {
namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);

// Copies `source` into `target` with its corner at `at`, clipped to the target.
void CopyInto(const imaging::Image24& source, imaging::Image24& target, QPoint at) {
    const QRect area = QRect(at, QSize(source.Width(), source.Height()))
                           .intersected(QRect(0, 0, target.Width(), target.Height()));
    if (area.isEmpty()) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Subtracting `at` finds the matching source pixel after clipping: with at.x() = -5,
        // target column 0 takes source column 5. Pixels are three bytes each.
        std::memcpy(target.Pixel(area.left(), y), source.Pixel(area.left() - at.x(), y - at.y()),
                    static_cast<std::size_t>(area.width()) * 3);
    }
}

// A copy of the first `width` columns, or the whole of it widened with white.
imaging::Image24 Resized(const imaging::Image24& strip, int width) {
    imaging::Image24 out(width, kStripHeight, kWhite);
    CopyInto(strip, out, QPoint(0, 0));
    return out;
}

}  // namespace

LibraryModel::LibraryModel(QString programFolder)
    : m_programFolder(std::move(programFolder)), m_art(MakeSelectionArt()) {}

void LibraryModel::LoadCategory(int category) {
    // An out-of-range number becomes the nearest category, so the folder name below is never
    // empty.
    m_category = std::clamp(category, 0, kCategoryCount - 1);
    m_folder = CategoryFolder(m_programFolder, m_category);
    if (m_category == kUserCategory) QDir().mkpath(m_folder);
    m_files = ListFolderFiles(m_folder);
    m_nextThumbnail = 0;
    m_selection = m_files.isEmpty() ? -1 : 0;
    m_strip.Create(
        m_files.isEmpty() ? kBoxWidth : library::StripWidth(static_cast<int>(m_files.size())),
        kStripHeight, kWhite);
}

bool LibraryModel::HasSelectedPicture() const {
    return m_selection >= 0 && m_selection < m_files.size();
}

QString LibraryModel::SelectedPath() const {
    return HasSelectedPicture() ? m_files.at(m_selection) : QString();
}

bool LibraryModel::SelectAt(int stripX) {
    const int index = IndexAt(stripX);
    if (stripX < 0 || index >= m_files.size()) return false;
    m_selection = index;
    return true;
}

bool LibraryModel::MakeNextThumbnail() {
    if (ThumbnailsDone()) return false;
    const int index = m_nextThumbnail;
    const QString path = m_files.at(index);
    // A file of another type and an unreadable one both give a null image, and the empty fit then
    // drops them.
    const QImage picture = IsPictureFile(path) ? LoadOverWhite(path) : QImage();
    const QRect place = FitThumbnail(picture.width(), picture.height());
    if (place.isEmpty()) {
        // m_nextThumbnail stays as it is, because the following file moves into this index:
        // dropping B from A, B, C leaves C at 1.
        RemoveFile(index);
        return true;
    }
    imaging::Image24 thumbnail;
    thumbnail.ResizeFrom(imaging::Image24::FromImage(picture), place.width(), place.height());
    CopyInto(thumbnail, m_strip, CellRect(index).topLeft() + place.topLeft());
    ++m_nextThumbnail;
    return true;
}

void LibraryModel::RemoveFile(int index) {
    m_files.removeAt(index);
    // Cutting one cell off the right end is enough, because no thumbnail has yet been made for
    // this cell or those after it. The selection is not adjusted, so it may now name another file
    // or none.
    m_strip = Resized(m_strip, std::max(0, m_strip.Width() - kCellPitch));
}

QImage LibraryModel::LoadOverWhite(const QString& path) {
    layers::TPictureFrame frame;
    if (!m_reader.Read(path, 0, frame) || frame.Image.isNull()) return {};
    QImage picture(frame.Image.size(), QImage::Format_RGB32);
    picture.fill(kWhite);
    QPainter painter(&picture);
    painter.drawImage(0, 0, frame.Image);
    return picture;
}

bool LibraryModel::SetUpAnimation() {
    // Cleared before any check, so a failure leaves no path for AnimationStep to match and it
    // draws nothing.
    m_animation.Clear();
    m_animatedPath.clear();
    if (!HasSelectedPicture() || !IsPictureFile(SelectedPath())) return false;
    if (!m_animation.Load(SelectedPath()) || m_animation.FrameCount() < 2) {
        m_animation.Clear();
        return false;
    }
    m_animatedPath = SelectedPath();
    return true;
}

bool LibraryModel::AnimationStep() {
    // The selection may have moved on, or files dropped by the thumbnail pass may have put
    // another picture in its cell, since the animation was set up.
    if (!HasSelectedPicture() || SelectedPath() != m_animatedPath) return false;
    if (!m_animation.Step()) return false;
    imaging::Image24 cell;
    cell.ResizeFrom(m_animation.FramePicture(), kCellSize, kCellSize);
    // The frame replaces the thumbnail in the stored strip, so the last one drawn remains when the
    // animation stops.
    CopyInto(cell, m_strip, CellRect(m_selection).topLeft());
    return true;
}

QImage LibraryModel::PaintedStrip() const {
    imaging::Image24 shown = Resized(m_strip, std::max(m_strip.Width(), kBoxWidth));
    if (HasSelectedPicture()) {
        // The mark stays inside the strip, never on the white beyond it.
        imaging::Image24 strip = m_strip;
        BlendSelection(strip, m_selection, m_art.Mask, m_art.Picture);
        CopyInto(strip, shown, QPoint(0, 0));
    }
    return shown.ToImage();
}

bool LibraryModel::AddUserPicture(const QString& pickedPath) {
    // Loaded first because the name and the target path below use this folder and its files; the
    // user category is therefore shown even when nothing is copied.
    LoadCategory(kUserCategory);
    QStringList taken;
    for (const QString& file : m_files) taken.append(QFileInfo(file).fileName());
    const QString name = NextUserFileName(taken, static_cast<int>(m_files.size()), pickedPath);
    // Only a regular file is copied: reading a FIFO or a device could wait for ever.
    if (!layers::IsRegularFile(pickedPath)) return false;
    // Only a trial read, whose image is discarded. Files of other types are copied untested, and
    // the thumbnail pass later drops them from the list.
    if (IsPictureFile(pickedPath)) {
        layers::TPictureFrame frame;
        if (!m_reader.Read(pickedPath, 0, frame)) return false;
    }
    // QFile::copy does not overwrite: it fails if the name already exists.
    const bool copied = QFile::copy(pickedPath, m_folder + name);
    LoadCategory(kUserCategory);
    return copied;
}

bool LibraryModel::DeleteSelected() {
    if (!HasSelectedPicture()) return false;
    QFile::remove(SelectedPath());
    // The folder is listed afresh, so a file that could not be removed appears again, and the
    // selection returns to the first entry.
    LoadCategory(m_category);
    return true;
}

}  // namespace library
