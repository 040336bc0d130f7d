#pragma once

#include "kit/picker/PickerItems.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace kit {

class ZelmorButton;

// The content of the kiosk picker sheet: a drag handle, the title, a search field for lists of
// more than eight items, and the rows; the current value's row carries a check mark. A tapped
// row reports its value through chosen().
class ZelmorPickerSheet : public QWidget {
    Q_OBJECT
public:
    ZelmorPickerSheet(QString title, QList<PickerItem> items, std::optional<QString> currentValue,
        QString searchHint, QWidget* parent = nullptr);

    // Null for short lists.
    QLineEdit* searchField() const { return m_search; }
    // The rows, one per item in the items' order; rows that do not match the search are hidden.
    QList<ZelmorButton*> rows() const { return m_rows; }
    QList<ZelmorButton*> shownRows() const;

Q_SIGNALS:
    void chosen(const QString& value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refilter();
    void applyColours();

    QList<PickerItem> m_items;
    QLabel* m_title = nullptr;
    QLineEdit* m_search = nullptr;
    QList<ZelmorButton*> m_rows;
};

} // namespace kit
