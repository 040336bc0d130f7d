#pragma once

#include <QWidget>

class QSvgRenderer;
class QTimer;

namespace kit {

inline constexpr const char* kQuarnLogoResource = ":/assets/branding/zelmor_quarn_logo.svg";
inline constexpr qreal kQuarnLogoMaxWidth = 360;

// The brand logo, fitted inside its box and centred, never wider than 360.
class QuarnLogo : public QWidget {
    Q_OBJECT
public:
    explicit QuarnLogo(QWidget* parent = nullptr);
    ~QuarnLogo() override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // Where the drawing lands inside the widget.
    QRectF drawingRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* m_renderer;
};

// A turning accent arc, 28 × 28 unless told otherwise; it turns only while shown.
class QuarnSpinner : public QWidget {
    Q_OBJECT
public:
    explicit QuarnSpinner(QWidget* parent = nullptr, int size = 28, qreal stroke = 4);
    QSize sizeHint() const override { return { m_size, m_size }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_size;
    qreal m_stroke;
    int m_step = 0;
};

QWidget* buildQuarnLogo();
// The spinner centred in whatever space it is given.
QWidget* buildQuarnSpinner();

} // namespace kit
