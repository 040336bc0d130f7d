#pragma once

#include <QList>
#include <QWidget>

#include <functional>

// Cards in columns of equal width, 12 px apart both ways, wrapping in list order; each card as tall
// as its content, each row as its tallest card.
class VenueReportCardGrid : public QWidget {
    Q_OBJECT
public:
    // `columnsFor` gives the number of columns for a width.
    VenueReportCardGrid(
        const QList<QWidget*>& cards, std::function<int(int width)> columnsFor, QWidget* parent);
    // The report cards' columns: one per 332 px (a 320 px card and its gap), one to three.
    VenueReportCardGrid(const QList<QWidget*>& cards, QWidget* parent);
};

// The whole part of (width + 12) / 332, at least 1 and at most 3.
int reportCardColumns(int width);
// Two cards side by side from 720 px of width, else one above the other.
int labelsCardColumns(int width);
