/*
 * Draws the wizard's two decorative widgets with QPainter, using the shared theme colours and the
 * program icon. The banner paints everything itself, text included, at fixed offsets within a
 * fixed width. The heading band paints only its background, accent line and emblem, and leaves the
 * text to child labels in a layout. Its layout margins and its painting share the same emblem
 * size, so the two must change together.
 */
#include "setup/wizard/wizard_artwork.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "dialogs/artwork_theme.h"
#include "dialogs/splash_artwork.h"

namespace setup {

namespace theme = dialogs::theme;

namespace {

constexpr int kBannerWidth = 168;
constexpr int kEmblemSide = 44;

// The transparent background lets the band's gradient show behind the text. The colour goes into
// the style sheet as #rrggbb, so any alpha in `colour` is dropped.
QLabel* BandLabel(const QString& text, QRgb colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(QColor(colour).name()));
    return label;
}

}  // namespace

WizardBanner::WizardBanner(QWidget* parent) : QWidget(parent) {
    setFixedWidth(kBannerWidth);
}

// Only the height is a mere preference here; the constructor has already fixed the width.
QSize WizardBanner::sizeHint() const {
    return QSize(kBannerWidth, 300);
}

void WizardBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = rect();
    QLinearGradient back(area.topLeft(), area.bottomRight());
    back.setColorAt(0, QColor(theme::kAccent));
    back.setColorAt(0.45, QColor(theme::kAccentDeep));
    back.setColorAt(1, QColor(theme::kWindow));
    p.fillRect(area, back);

    // Perforations of a film strip down the right edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // QRectF's right() is the true edge, 168 here, so the strip covers x 146 to 168. The holes are
    // 10 wide with 6 left on either side, and start every 18 pixels, leaving gaps of 10.
    p.drawRect(QRectF(area.right() - 22, 0, 22, area.height()));
    p.setBrush(QColor(255, 255, 255, 46));
    for (double y = 8; y < area.height(); y += 18)
        p.drawRoundedRect(QRectF(area.right() - 16, y, 10, 8), 2, 2);

    // The emblem and both texts are centred in what the strip leaves: (168 - 22) / 2 = 73, so the
    // emblem spans x 29 to 117.
    const double centre = (area.width() - 22) / 2.0;
    const int emblem = 88;
    const QPixmap picture = dialogs::ProgramIcon().pixmap(emblem, emblem);
    // Drawing the whole pixmap into a fixed rectangle keeps the emblem's size when the icon yields
    // more or fewer pixels than asked for.
    p.drawPixmap(QRectF(centre - emblem / 2.0, 44, emblem, emblem), picture,
                 QRectF(picture.rect()));

    QFont name = font();
    name.setPixelSize(22);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(theme::kInk));
    p.drawText(QRectF(0, 146, area.width() - 22, 30), Qt::AlignCenter, QStringLiteral("Tessalon"));
    QFont line = font();
    line.setPixelSize(12);
    p.setFont(line);
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QRectF(0, 176, area.width() - 22, 20), Qt::AlignCenter, QStringLiteral("Setup"));
}

HeadingBand::HeadingBand(const QString& heading, const QString& subheading, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    // The right margin of 78 keeps the labels 12 pixels clear of the painted emblem, which starts
    // 66 from the edge.
    layout->setContentsMargins(22, 12, 22 + kEmblemSide + 12, 14);
    layout->setSpacing(4);
    QLabel* title = BandLabel(heading, theme::kInk, this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    title->setFont(bold);
    layout->addWidget(title);
    QLabel* about = BandLabel(subheading, theme::kInkDim, this);
    about->setIndent(14);
    layout->addWidget(about);
}

void HeadingBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(theme::kPlateTop));
    back.setColorAt(1, QColor(theme::kPlateBottom));
    p.fillRect(rect(), back);
    p.fillRect(QRect(0, height() - 2, width(), 2), QColor(theme::kAccent));
    // The emblem is centred above the 2-pixel accent line: a band 64 high puts it at y = (64 - 2 -
    // 44) / 2 = 9.
    const QRectF emblem(width() - 22 - kEmblemSide, (height() - 2 - kEmblemSide) / 2.0, kEmblemSide,
                        kEmblemSide);
    const QPixmap picture = dialogs::ProgramIcon().pixmap(kEmblemSide, kEmblemSide);
    p.drawPixmap(emblem, picture, QRectF(picture.rect()));
}

}  // namespace setup
