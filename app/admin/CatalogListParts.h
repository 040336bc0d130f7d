#pragma once

#include <QList>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The lists of the catalogue and price list tabs.
namespace cataloglist {

struct ScrollingColumn {
    QScrollArea* scroll;
    QVBoxLayout* column;
};
// A column inside a vertical scroll area, with the page's margins.
ScrollingColumn scrollingColumn(QWidget* parent, const QString& key, int spacing);
// A section header taking the free width with its actions beside it.
QWidget* headerRow(QWidget* header, QWidget* action);
// A card keyed `key`: the main part taking the free width, then the trailing parts 12 apart, all
// centred vertically.
QWidget* card(const QString& key, QWidget* main, const QList<QWidget*>& trailing);

} // namespace cataloglist
