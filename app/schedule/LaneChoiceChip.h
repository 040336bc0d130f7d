#pragma once

#include <QAbstractButton>

#include <functional>

// One lane of the booking form: its name, whether it is chosen and what the last suggestion said of
// it ("free", "taken" or "blocked"). A taken or blocked lane is drawn in the danger colours with its
// state named; a tap always reaches the form, which decides what it means.
class LaneChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    LaneChoiceChip(QString name, bool selected, QString state, std::function<void()> onTap, QString key,
        QWidget* parent = nullptr);

    bool isUnavailable() const { return m_state == u"taken" || m_state == u"blocked"; }
    QString stateLabel() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont nameFont() const;
    QFont labelFont() const;

    QString m_name;
    QString m_state;
};
