#pragma once

#include "kit/kiosk/KioskTapWidget.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <functional>
#include <optional>

namespace kit {

// Bounds of the venue date picker: the field's own, else 1 January 1900 and now plus 366 days;
// the picker opens on the value, else now.
struct DateFieldBounds {
    QDateTime first, initial, last;
};
DateFieldBounds dateFieldBounds(const std::optional<QDateTime>& value, const std::optional<QDateTime>& first,
    const std::optional<QDateTime>& last, const QDateTime& now);

// A read-only date value that opens the date picker when tapped. Without on-changed it is disabled.
class LodanDateField : public KioskTapWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        std::optional<QDateTime> value;
        std::function<void(const QDateTime&)> onChanged;
        std::optional<QDateTime> firstDate;
        std::optional<QDateTime> lastDate;
        std::optional<QString> accessibleLabel;
        bool compact = false;
        std::optional<qreal> height;
    };

    explicit LodanDateField(Params params, QWidget* parent = nullptr);

    void setValue(const std::optional<QDateTime>& value);
    // The first and last selectable days, for a field whose bounds follow another field.
    void setBounds(const std::optional<QDateTime>& first, const std::optional<QDateTime>& last);
    const std::optional<QDateTime>& value() const { return m_params.value; }
    const Params& params() const { return m_params; }
    QString dateText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What a tap runs: the picker over the field's bounds, then on-changed with a picked day.
    friend QCoro::Task<> openDateFieldPicker(LodanDateField* field, QWidget* context);

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintStandard(QPainter& painter);
    void paintCompact(QPainter& painter);
    void updateAccessibility();

    Params m_params;
};

QCoro::Task<> openDateFieldPicker(LodanDateField* field, QWidget* context);

} // namespace kit
