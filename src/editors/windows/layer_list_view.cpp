/*
 * Draws the layer list of an editor as a column of cards, one for each layer, topmost row first.
 * The list items are empty: the delegate takes the row number from Qt, looks up the layer at that
 * index and paints from its current state. So whoever changes the number of layers calls
 * SetRowCount, and a repaint alone is enough when a layer merely changes. The view also reports
 * presses and its scroll position, from which a caller works out which row and which part of a
 * card was hit.
 */
#include "editors/windows/layer_list_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "dialogs/artwork_theme.h"
#include "editors/model/layer_rows.h"
#include "editors/windows/layer_list_artwork.h"
#include "layers/image_layer.h"

namespace editors {
namespace {

// The list sits darker than its rows; the chosen row wears the accent round its card.
const QColor kListBack(dialogs::theme::kPlateBottom);
const QColor kChosenFrame(dialogs::theme::kAccent);

// Kinds other than text and image fall through to the shape icon, so a new kind needs a case here
// to get its own.
LayerIcon KindIcon(int32_t kind) {
    switch (kind) {
        case layers::TLayer::kText:
            return LayerIcon::Text;
        case layers::TLayer::kImage:
            return LayerIcon::Image;
    }
    return LayerIcon::Shape;
}

// The row cards. Painting only draws; which layer is selected follows the list through the
// panel, since Qt paints whenever it likes.
class LayerRowDelegate : public QStyledItemDelegate {
public:
    // The layers are held by reference and read at each paint, so the list must outlive the view
    // that owns this delegate.
    LayerRowDelegate(const layers::LayerList& layers, int32_t editorKind, QObject* parent)
        : QStyledItemDelegate(parent), m_layers(layers), m_kind(editorKind) {
        // The icons are made once here, because paint runs often. Each sits at its enum value, so
        // the values must stay within 0 to 4 to fit m_icons.
        for (LayerIcon icon : {LayerIcon::Text, LayerIcon::Image, LayerIcon::Shape,
                               LayerIcon::Shown, LayerIcon::Hidden})
            m_icons[static_cast<int>(icon)] = LayerListIcon(icon);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kLayerRowHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        // Qt may paint while rows and layers are out of step, so a row without a layer draws
        // nothing.
        if (row < 0 || row >= m_layers.Count()) return;
        const layers::TLayer& layer = m_layers.At(row);
        const QRect r = option.rect;
        const int l = r.left();
        const int t = r.top();
        // One past the last pixel, unlike QRect::right(), which gives left + width - 1.
        const int right = r.left() + r.width();
        const int bottom = r.top() + r.height();
        const bool selected =
            ShowsSelected(m_layers, m_kind, row, option.state & QStyle::State_Selected);

        p->save();
        // Fills the whole row first; the card drawn over it leaves a border of 5 pixels, which is
        // what shows as the selection frame.
        p->fillRect(r, selected ? kChosenFrame : kListBack);
        p->setBrush(QColor(dialogs::theme::kPlateTop));
        p->setPen(QColor(dialogs::theme::kControlEdge));
        // A one-pixel outline reaches one pixel beyond the given width, hence the -1. In a row 200
        // wide starting at 0, the width is 189 and the card covers 5 to 194, leaving 5 pixels on
        // both sides.
        p->drawRect(l + 5, t + 5, right - 5 - (l + 5) - 1, bottom - 5 - (t + 5) - 1);
        p->setPen(QColor(dialogs::theme::kPlateEdge));
        p->drawLine(l + 61, t + 7, l + 61, t + 39);

        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(l + 9, t + 10, Icon(layer.Enabled ? LayerIcon::Shown : LayerIcon::Hidden));
        p->drawImage(l + 35, t + 10, Icon(KindIcon(layer.Kind)));

        p->setPen(QColor(dialogs::theme::kInk));
        p->setFont(option.font);
        // A picture layer shows a thumbnail in place of a label, and just the bare card while its
        // picture is empty.
        if (const auto* image = dynamic_cast<const layers::TImageLayer*>(&layer)) {
            if (!image->ColourPicture.IsEmpty())
                p->drawImage(QRect(l + 96, t + 9, 28, bottom - 9 - (t + 9)),
                             image->ColourPicture.ToImage());
        } else {
            const bool text = layer.Kind == layers::TLayer::kText;
            // A QRect made from two points includes both corners: a row 200 wide gives a box from
            // 64 to 188, which is 125 pixels for the elided label.
            const QRect box = text ? QRect(QPoint(l + 64, t + 15), QPoint(right - 12, bottom - 17))
                                   : QRect(QPoint(l + 64, t + 14), QPoint(right - 12, bottom - 15));
            const QString label =
                option.fontMetrics.elidedText(RowLabel(layer), Qt::ElideRight, box.width());
            p->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label);
        }
        p->restore();
    }

private:
    const QImage& Icon(LayerIcon icon) const { return m_icons[static_cast<int>(icon)]; }

    const layers::LayerList& m_layers;
    const int32_t m_kind;
    QImage m_icons[5];
};

}  // namespace

LayerListView::LayerListView(const layers::LayerList& layers, int32_t editorKind, QWidget* parent)
    : QListWidget(parent) {
    setObjectName(QStringLiteral("layer_list"));
    setItemDelegate(new LayerRowDelegate(layers, editorKind, this));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    // Whole rows per scroll step, so the scroll position counts rows as the hit test needs.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Base, kListBack);
    grey.setColor(QPalette::Window, kListBack);
    setPalette(grey);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    setFont(arial);
}

void LayerListView::SetRowCount(int count) {
    // Clearing and refilling would otherwise report changes of the current row, and listeners
    // would take them for the user's choice.
    const QSignalBlocker quiet(this);
    clear();
    for (int i = 0; i < count; ++i) addItem(new QListWidgetItem());
    viewport()->update();
}

int LayerListView::TopRow() const {
    return verticalScrollBar()->value();
}

void LayerListView::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the selection is already up to date when `pressed` is heard.
    QListWidget::mousePressEvent(event);
    emit pressed(event->button(), event->position().toPoint());
}

}  // namespace editors
