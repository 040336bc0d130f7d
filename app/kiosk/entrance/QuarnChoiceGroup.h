#pragma once

#include "kit/kiosk/KioskTapWidget.h"
#include "kit/paint/KitText.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

struct QuarnChoiceOption {
    QString key;
    QString label;
    bool selected = false;
    std::optional<QString> value;
};

// One big selectable tile of a choice group. Its label may come from the server: it shows at most a
// line's worth (outsideLine), the whole text in the tooltip and accessible name when cut.
class QuarnChoiceTile : public kit::KioskTapWidget {
    Q_OBJECT
public:
    QuarnChoiceTile(const QuarnChoiceOption& option, std::function<void()> onTap, QWidget* parent);

    bool isSelected() const { return m_selected; }
    QAccessible::Role accessibleRole() const override { return QAccessible::RadioButton; }
    std::optional<bool> accessibleChecked() const override { return m_selected; }
    // The text the tile shows.
    QString label() const { return m_label; }
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The label laid out in the tile's current text style; made again only when that changes.
    const kit::KitTextBlock& text() const;

    QString m_label;
    bool m_selected;
    std::function<void()> m_onTap;
    mutable std::optional<kit::KitTextBlock> m_text;
};

// A labelled group of big tiles, one of which may be selected: all in one row when they fit at
// 150 each, else rows of as many 200-wide tiles as fit, every tile as wide as the others.
class QuarnChoiceGroup : public QWidget {
    Q_OBJECT
public:
    QuarnChoiceGroup(QString label, QList<QuarnChoiceOption> options,
        std::function<void(const std::optional<QString>&)> onChange, QWidget* parent);

    QList<QuarnChoiceTile*> tiles() const { return m_tiles; }
    // Tiles a row holds at a width.
    int tilesPerRow(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;

    QLabel* m_label;
    QList<QuarnChoiceTile*> m_tiles;
};

// One line of error text under a control: 13, in the danger colour, indented 14.
class QLabel;
QLabel* buildFieldErrorText(const QString& text, QWidget* parent);
