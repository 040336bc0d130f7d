/*
 * Assembles the frames of the catalogue lists from widgets the caller has already built. The
 * layouts take those widgets over, and rows and cards come back without a parent of their own, for
 * the caller to place.
 */
#include "admin/CatalogListParts.h"

#include "kit/venue/BillViewParts.h"
#include "kit/venue/LodanCards.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace cataloglist {

ScrollingColumn scrollingColumn(QWidget* parent, const QString& key, int spacing)
{
    QScrollArea* scroll = billview::scrollArea(parent);
    scroll->setObjectName(key);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(spacing);
    // The content gets its layout before this call, because QScrollArea may not show a widget
    // whose layout is added afterwards. From here on the scroll area owns the content and, through
    // it, the returned column.
    scroll->setWidget(content);
    // setWidget turns on the content's own fill; the tab's background shows through instead.
    content->setAutoFillBackground(false);
    return { scroll, column };
}

QWidget* headerRow(QWidget* header, QWidget* action)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(header, 1);
    layout->addWidget(action, 0, Qt::AlignVCenter);
    return row;
}

QWidget* card(const QString& key, QWidget* main, const QList<QWidget*>& trailing)
{
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(main, 1, Qt::AlignVCenter);
    for (QWidget* part : trailing)
        row->addWidget(part, 0, Qt::AlignVCenter);
    QWidget* box = kit::buildLodanCard(inner, 0);
    // The key goes on the finished card, so a lookup by name finds the whole box and not its inner
    // row.
    box->setObjectName(key);
    return box;
}

} // namespace cataloglist
