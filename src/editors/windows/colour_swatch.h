#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

namespace editors {

// Opens a colour dialog on `current` (a Windows colour value); the chosen colour, or nothing
// when the dialog is cancelled.
using ColourChooser = std::function<std::optional<uint32_t>(QWidget* parent, uint32_t current)>;

// The system colour dialog.
std::optional<uint32_t> ChooseColourWithDialog(QWidget* parent, uint32_t current);

// A framed patch of one colour, clicked to choose another. The colour is kept as a Windows
// colour value, the way layers store it.
class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    uint32_t Colour() const { return m_colour; }
    void SetColour(uint32_t colour);

signals:
    // The mouse button was released over the swatch.
    void released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    uint32_t m_colour = 0;
};

}  // namespace editors
