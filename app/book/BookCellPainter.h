#pragma once

#include "kit/venue/LodanDataTable.h"

#include <QFont>
#include <QPointer>

class VenueLocalizations;

// The cell controls of the visit book's table, drawn in place: the name with its section pill, the
// basis over its detail, the instructor and tag chips, the bill with what is due, and the payment's
// lines. Colours and fonts follow `styleSource`, the view that shows them.
class BookCellPainter : public kit::LodanCellPainter {
public:
    BookCellPainter(const VenueLocalizations& texts, QWidget* styleSource);

    bool paints(int column) const override;
    void paint(QPainter& p, const QRectF& content, const QModelIndex& index) const override;
    qreal contentWidth(const QModelIndex& index) const override;

    // The widest the basis cell grows.
    static constexpr qreal kBasisMaxWidth = 240;

    struct Fonts {
        QFont body;
        QFont strong;
        QFont small;
        qreal bodyLine = 0;
        qreal smallLine = 0;
    };

private:
    // Made once per theme and font of the view: a screen of rows asks for them hundreds of times.
    const Fonts& fonts() const;

    const VenueLocalizations& m_texts;
    QPointer<QWidget> m_style;
    mutable Fonts m_fonts;
    mutable const void* m_fontsTheme = nullptr;
    mutable QFont m_fontsBase;
};
