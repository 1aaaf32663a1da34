#include "dialogs/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"
#include "dialogs/splash_artwork.h"
#include "dialogs/third_party_notices.h"
#include "platform/shell.h"

namespace dialogs {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 312;
constexpr int kCaptionLeft = 40;
constexpr int kValueLeft = 140;
// Row n starts at kFirstRow + n * kRowStep: 176, 202 and 228. The last row is 20 high and ends at
// 248, above the separator at 260.
constexpr int kFirstRow = 176;
constexpr int kRowStep = 26;

// The window's background: the program's picture on top, the captions of the three rows.
QImage Background() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Drawn before the captions and the separator, which would otherwise be covered where they
    // overlap it.
    p.drawImage(0, 0, SplashPicture(QString()));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    p.setPen(QColor(theme::kInkDim));
    const char* const captions[] = {"Version: ", "Support:", "HomePage:"};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(kCaptionLeft, kFirstRow + i * kRowStep, 96, 20),
                   Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(captions[i]));
    p.setPen(QColor(theme::kPlateEdge));
    p.drawLine(16, kHeight - 52, kWidth - 16, kHeight - 52);
    return image;
}

QLabel* MakeValue(QWidget* parent, const char* name, const QString& text, int row) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Leaves 256 pixels for the text: 420 less the left edge at 140 and a right margin of 24.
    label->setGeometry(kValueLeft, kFirstRow + row * kRowStep, kWidth - kValueLeft - 24, 20);
    label->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(theme::kInk).name()));
    return label;
}

// A clickable address: a hand over underlined green text.
QLabel* MakeLink(QWidget* parent, const char* name, const QString& text, int row) {
    QLabel* label = MakeValue(parent, name, text, row);
    label->setCursor(Qt::PointingHandCursor);
    // Replaces the sheet MakeValue set, so the colour has to be given again along with the
    // underline.
    label->setStyleSheet(QStringLiteral("color: #5cc46a; text-decoration: underline;"));
    return label;
}

// Calls `clicked` when the label is clicked with the left button.
class ClickFilter : public QObject {
public:
    // `parent` owns the filter. Here it is the watched label itself, so the two go away together.
    ClickFilter(QObject* parent, std::function<void()> clicked)
        : QObject(parent), m_clicked(std::move(clicked)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) m_clicked();
        }
        // The click is passed on, not swallowed, so the label still gets it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_clicked;
};

}  // namespace

TABOUT_Form::TABOUT_Form(platform::Shell& shell, AboutFacts facts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_shell(shell) {
    setObjectName(QStringLiteral("TABOUT_Form"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kWidth, kHeight);
    auto* back = new QLabel(this);
    back->setPixmap(QPixmap::fromImage(Background()));
    back->setGeometry(rect());

    m_version = MakeValue(this, "ver", facts.Version, 0);
    m_support = MakeLink(this, "Label5", facts.SupportAddress, 1);
    m_homePage = MakeLink(this, "Label4", facts.HomePage, 2);
    m_support->installEventFilter(new ClickFilter(m_support, [this] {
        m_shell.OpenUrl(QUrl(QStringLiteral("mailto:") + m_support->text()));
    }));
    m_homePage->installEventFilter(
        new ClickFilter(m_homePage, [this] { m_shell.OpenUrl(QUrl(m_homePage->text())); }));

    auto* ok = MakeImageButton(this, "ok_BUTTON", CaptionButtonStrip(QSize(80, 26), "OK", 9),
                               QPoint(kWidth - 16 - 80, kHeight - 40));
    connect(ok, &ImageButton::clicked, this, &QDialog::accept);
    auto* licences = MakeImageButton(this, "licences_BUTTON",
                                     CaptionButtonStrip(QSize(120, 26), "Licences...", 9),
                                     QPoint(16, kHeight - 40));
    licences->setToolTip(QStringLiteral("The libraries Tessalon is built on and their licences"));
    connect(licences, &ImageButton::clicked, this, &TABOUT_Form::ShowLicences);
}

void TABOUT_Form::ShowLicences() {
    if (!m_licences) {
        m_licences = new QDialog(this);
        m_licences->setObjectName(QStringLiteral("Licences"));
        m_licences->setWindowTitle(QStringLiteral("Third-Party Licences"));
        m_licences->resize(520, 420);
        auto* layout = new QVBoxLayout(m_licences);
        auto* text = new QPlainTextEdit(ThirdPartyNoticesText(), m_licences);
        text->setObjectName(QStringLiteral("LicenceText"));
        text->setReadOnly(true);
        layout->addWidget(text);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_licences);
        connect(buttons, &QDialogButtonBox::rejected, m_licences, &QDialog::reject);
        layout->addWidget(buttons);
    }
    m_licences->show();
    m_licences->raise();
}

}  // namespace dialogs
