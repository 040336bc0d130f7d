#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace kit {

// The search box of the venue lists: a search icon, the text and, while there is text, a clear
// button. Every edit calls on-changed; the clear button calls on-clear.
class LodanSearchField : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString hintText;
        QString clearTooltip;
        std::function<void()> onChanged;
        std::function<void()> onClear;
        int maxLength = 100;
        qreal height = 40;
    };

    explicit LodanSearchField(Params params, QWidget* parent = nullptr);

    // The field's text; the screens read and reset it here.
    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);
    QToolButton* clearButton() const { return m_clear; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    Params m_params;
    QLineEdit* m_edit;
    QToolButton* m_clear;
};

} // namespace kit
