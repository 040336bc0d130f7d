#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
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
    QScrollArea* scrollArea() const { return m_scroll; }
    // Scrolls the body so that the part shows, once the body has laid out what was just added.
    void bringIntoView(QWidget* part);
    // Puts the body back at that scroll position once it has laid out its new content.
    void keepScrolledTo(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QWidget* m_marker;
    QVBoxLayout* m_body;
    QScrollArea* m_scroll;
};
