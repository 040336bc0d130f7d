#pragma once

#include <QList>
#include <QWidget>

#include <utility>

class QLabel;
class QPlainTextEdit;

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

// The long text of the settings: a labelled multi-line field in the look of the single-line ones
// that grows with its text between a fewest and a most lines, refuses input beyond its longest
// length and shows how many characters it holds.
class VenueSettingsTextArea : public QWidget {
public:
    VenueSettingsTextArea(
        const QString& label, int maxLength, int fewestLines, int mostLines, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit* editor() const { return m_edit; }
    QLabel* counter() const { return m_counter; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edited();
    void fitHeight();
    void applyTheme();

    int m_maxLength;
    int m_fewestLines;
    int m_mostLines;
    QLabel* m_label;
    QPlainTextEdit* m_edit;
    QLabel* m_counter;
};
