#include "dialogs/info_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"

namespace dialogs {

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 440;
// Captions and edits both take their rows from these two values. Row i starts at 22 + 30 * i, so
// the last one spans 352 to 374, just above the dividing line at 378.
constexpr int kFirstRow = 22;
constexpr int kRowStep = 30;

struct FieldPlace {
    const char* objectName;
    const char* caption;
};

// Caption, edit and value share one index, so this order must match the values array in Fill, and
// the loops count on twelve entries. Field looks the object names up with their exact case.
constexpr FieldPlace kFields[] = {
    {"Edit1", "File Name:"},      {"Edit2", "Duration:"},     {"Edit3", "Bit Rate:"},
    {"edit5", "File Size:"},      {"edit6", "File Date:"},    {"edit7", "Video Codec:"},
    {"edit8", "Frame Size:"},     {"edit9", "Frame Rate:"},   {"edit10", "Audio Codec:"},
    {"edit11", "Audio Bitrate:"}, {"edit12", "Sample Rate:"}, {"edit13", "Channels:"},
};

// The window's background with the field captions painted on it.
QImage Background() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(font);
    p.setPen(QColor(theme::kInkDim));
    for (int i = 0; i < 12; ++i)
        p.drawText(QRect(16, kFirstRow + i * kRowStep, 110, 22), Qt::AlignRight | Qt::AlignVCenter,
                   QLatin1String(kFields[i].caption));
    p.setPen(QColor(theme::kPlateEdge));
    p.drawLine(16, kHeight - 62, kWidth - 16, kHeight - 62);
    return image;
}

QImage OkButtonStrip() {
    return MakeFourStateStrip(QSize(80, 26), [](QPainter& p, const QRectF& box) {
        QFont font(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
        p.setFont(font);
        p.setPen(QColor(theme::kInk));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("OK"));
    });
}

}  // namespace

TINFO_form::TINFO_form(InfoSource& source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_source(source) {
    setObjectName(QStringLiteral("TINFO_form"));
    setWindowTitle(QStringLiteral("Video Info"));
    setFixedSize(kWidth, kHeight);
    auto* back = new QLabel(this);
    back->setPixmap(QPixmap::fromImage(Background()));
    back->setGeometry(rect());
    for (int i = 0; i < 12; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(kFields[i].objectName));
        field->setReadOnly(true);
        field->setGeometry(134, kFirstRow + i * kRowStep, kWidth - 134 - 16, 22);
        m_fields[i] = field;
    }
    auto* ok = new ImageButton(this);
    ok->setObjectName(QStringLiteral("ok_BUTTON"));
    ok->SetPicture(OkButtonStrip());
    ok->move(kWidth - 16 - ok->width(), kHeight - 46);
    connect(ok, &ImageButton::clicked, this, &QDialog::accept);
}

QLineEdit* TINFO_form::Field(const QString& objectName) const {
    return findChild<QLineEdit*>(objectName);
}

bool TINFO_form::Fill() {
    const std::optional<InfoFields> read = m_source.Open();
    if (!read) {
        m_source.Close();
        return false;
    }
    const InfoFields& f = *read;
    const QString values[] = {f.fileName,   f.duration,     f.bitrate,    f.fileSize,
                              f.fileDate,   f.videoCodec,   f.frameSize,  f.frameRate,
                              f.audioCodec, f.audioBitrate, f.sampleRate, f.channels};
    for (int i = 0; i < 12; ++i) {
        m_fields[i]->setText(values[i]);
        m_fields[i]->setCursorPosition(0);
    }
    return true;
}

// The reject goes through a zero timer because the dialog is still inside its own show event.
// Pending events, paints among them, run before the file is opened.
void TINFO_form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QApplication::processEvents();
    // A file that can not be opened closes the window again without a word.
    if (!Fill()) QTimer::singleShot(0, this, &QDialog::reject);
}

void TINFO_form::done(int result) {
    m_source.Close();
    QDialog::done(result);
}

}  // namespace dialogs
