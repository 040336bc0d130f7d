#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// One single choice of the payment dialog (the sales document, the method): a segmented row, or
// chips when the dialog is narrow. A pick changes the marks in place; the row's buttons stay, so
// the one that was clicked, the focus and the dialog's scroll position are kept.
class PaymentChoiceRow : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString value;
        QString label;
        QString key;
    };

    PaymentChoiceRow(const QString& key, const QString& accessibleName, QList<Option> options,
        std::function<void(QString)> pick);

    void setSelected(const QString& value);
    void setChoiceEnabled(bool enabled);
    // Chips for a narrow dialog; the buttons are made anew only when this changes.
    void setNarrow(bool narrow);

private:
    void rebuild();

    QList<Option> m_options;
    std::function<void(QString)> m_pick;
    QString m_selected;
    bool m_enabled = true;
    bool m_narrow = false;
    bool m_built = false;
};
