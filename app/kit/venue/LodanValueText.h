#pragma once

#include <QWidget>

namespace kit {

class LodanText;

// One line of a summary: a label and its value (a total, a tax line, a stay).
class LodanValueText : public QWidget {
    Q_OBJECT
public:
    LodanValueText(QString label, QString value, bool emphasised = false, bool longValue = false,
        QWidget* parent = nullptr);

    LodanText* labelText() const { return m_label; }
    LodanText* valueText() const { return m_value; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void place();

    LodanText* m_label;
    LodanText* m_value;
    bool m_emphasised;
    bool m_long;
};

} // namespace kit
