#pragma once

#include <QWidget>

class QLabel;

namespace setup {

// The tall picture on the left of the welcome and finish pages: the emblem and the product's
// name on a warm band with film perforations.
class WizardBanner : public QWidget {
public:
    explicit WizardBanner(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The band across the top of the inner pages: the page's heading and what it is about, with
// the emblem on the right and an accent line below.
class HeadingBand : public QWidget {
public:
    HeadingBand(const QString& heading, const QString& subheading, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace setup
