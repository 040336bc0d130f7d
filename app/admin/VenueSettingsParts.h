#pragma once

#include <QList>
#include <QWidget>

#include <utility>

class QLabel;

// Fields of the settings form, each with its hint below, in blocks at most 300 wide that wrap into
// further lines when the width runs out (16 between blocks, 12 between lines).
class VenueSettingsFieldGrid : public QWidget {
public:
    explicit VenueSettingsFieldGrid(QList<std::pair<QWidget*, QWidget*>> fields, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrange(int width, bool apply) const;

    QList<QWidget*> m_blocks;
};
