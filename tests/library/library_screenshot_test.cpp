#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "browse_window_fixture.h"
#include "dialogs/program_theme.h"

namespace {

// Logos of the kind the examples hold: marks and stamps on transparent ground.
QImage Logo(int kind) {
    QImage image(kind % 3 == 0 ? QSize(240, 120) : QSize(160, 160), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = image.rect().adjusted(8, 8, -8, -8);
    const QColor colours[] = {QColor(0xc0, 0x39, 0x2b), QColor(0x27, 0x60, 0xae),
                              QColor(0x1e, 0x84, 0x49), QColor(0x8e, 0x44, 0xad),
                              QColor(0xd3, 0x54, 0x00)};
    const QColor colour = colours[kind % 5];
    QFont font(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
    switch (kind % 5) {
        case 0:  // a stamp
            p.setPen(QPen(colour, 8));
            p.drawRoundedRect(box.adjusted(4, 4, -4, -4), 12, 12);
            font.setPixelSize(40);
            p.setFont(font);
            p.drawText(box, Qt::AlignCenter, kind < 5 ? "SAMPLE" : "DRAFT");
            break;
        case 1:  // a copyright seal
            p.setBrush(colour);
            p.setPen(Qt::NoPen);
            p.drawEllipse(box);
            font.setPixelSize(90);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, QString(QChar(0x00a9)));
            break;
        case 2: {  // a star badge
            QPainterPath star;
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 ? 30 : 72, a = -M_PI / 2 + i * M_PI / 5;
                const QPointF point(80 + r * std::cos(a), 84 + r * std::sin(a));
                i ? star.lineTo(point) : star.moveTo(point);
            }
            p.fillPath(star, colour);
            break;
        }
        case 3:  // a word mark
            font.setPixelSize(44);
            p.setFont(font);
            p.setPen(colour);
            p.drawText(box, Qt::AlignCenter, kind < 5 ? "TOP\nSECRET" : "COPY");
            break;
        default: {  // a shield
            QPainterPath shield;
            shield.moveTo(80, 10);
            shield.lineTo(146, 34);
            shield.cubicTo(146, 100, 120, 134, 80, 152);
            shield.cubicTo(40, 134, 14, 100, 14, 34);
            shield.closeSubpath();
            p.fillPath(shield, colour);
            p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({{50, 80}, {72, 104}, {114, 56}}));
            break;
        }
    }
    return image;
}

// The window on a category of ten logos, in the program's theme, the second one selected. Set
// TESSALON_SCREENSHOT to a file name to keep the picture.
TEST_F(BrowseWindowTest, ScreenshotWithLogos) {
    ApplyTheme(*qApp);
    for (int kind = 0; kind < 10; ++kind) {
        const QString name = QString("%1.png").arg(kind + 1, 2, 10, QChar('0'));
        ASSERT_TRUE(Logo(kind).save(Folder(library::kProtectionCategory) + name));
    }
    Show();
    PressStrip(73 + 30);
    QTest::mouseMove(Button("category_Love"));
    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(656, 188));
    // Ten cells scroll; the eighth is still in view and holds a picture over white.
    const QRect eighth = library::CellRect(7).translated(window->Box()->pos());
    EXPECT_EQ(shot.pixel(eighth.topLeft() + QPoint(1, 1)), qRgb(255, 255, 255));
    EXPECT_NE(shot.pixel(eighth.center()), qRgb(255, 255, 255));
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
