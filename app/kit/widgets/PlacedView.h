#pragma once

#include <QWidget>

#include <functional>

// Holds a view that can only be built once it sits in the window (it reads texts, theme and scope
// from its place): the builder runs when the holder first gets a parent.
class PlacedView : public QWidget {
    Q_OBJECT

public:
    using Build = std::function<QWidget*(QWidget* parent)>;
    explicit PlacedView(Build build, const QString& key = {}, QWidget* parent = nullptr);

    QWidget* view() const { return m_view; }

protected:
    bool event(QEvent* event) override;

private:
    void buildNow();

    Build m_build;
    QWidget* m_view = nullptr;
};
