#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace kit {

struct KitTextAreaOptions {
    QString key;
    std::optional<QString> hintText;
    // How many characters it holds, under the field.
    bool counter = false;
    // Return submits (the text wraps but holds no line breaks); otherwise it starts a new line.
    std::function<void(const QString&)> onSubmitted;
    bool autofocus = false;
};

// A labelled multi-line field in the look of the single-line ones: it grows with its text between a
// fewest and a most lines (then scrolls), refuses input beyond its longest length and shows an error
// under it.
class KitTextArea : public QWidget {
    Q_OBJECT
public:
    KitTextArea(const QString& label, int maxLength, int fewestLines, int mostLines,
        KitTextAreaOptions options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setErrorText(const std::optional<QString>& error);
    QPlainTextEdit* editor() const { return m_edit; }
    QLabel* counter() const { return m_counter; }
    QLabel* errorLabel() const { return m_error; }
    // The lines the field shows now without scrolling.
    int visibleLines() const { return m_lines; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void edited();
    void fitHeight();
    void applyTheme();

    KitTextAreaOptions m_options;
    int m_maxLength;
    int m_fewestLines;
    int m_mostLines;
    int m_lines = 0;
    bool m_focusedOnce = false;
    QLabel* m_label;
    QPlainTextEdit* m_edit;
    QLabel* m_counter;
    QLabel* m_error;
};

} // namespace kit
