#pragma once

#include "kit/picker/PickerItems.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListView;

namespace kit {

class PickerListModel;
class PickerListView;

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
    // The rows that match the search, in the items' order.
    PickerListView* list() const { return m_list; }
    PickerListModel* model() const { return m_model; }

Q_SIGNALS:
    void chosen(const QString& value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refilter();
    void applyColours();

    QLabel* m_title = nullptr;
    QLineEdit* m_search = nullptr;
    PickerListModel* m_model;
    PickerListView* m_list = nullptr;
};

} // namespace kit
