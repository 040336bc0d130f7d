#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

// The frame of the schedule's side panels: an optional colour marker, the title, the close button
// "sch-panel-close", a divider, and the body in a scrolling column.
class ScheduleSidePanelFrame : public QWidget {
    Q_OBJECT
public:
    ScheduleSidePanelFrame(QString title, std::optional<QColor> marker, std::function<void()> onClose,
        QWidget* parent = nullptr);

    void setTitle(const QString& title, std::optional<QColor> marker = std::nullopt);
    QVBoxLayout* body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QWidget* m_marker;
    QVBoxLayout* m_body;
};
