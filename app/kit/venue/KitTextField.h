#pragma once

#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace kit {

enum class KitKeyboardKind { text, number, signedNumber, decimalNumber, phone, dateTime, email };
enum class KitTextCapitalization { none, words, sentences, characters };

// Applied on every edit: (old text, new text) -> the text to keep.
using KitInputFormatter = std::function<QString(const QString& oldText, const QString& newText)>;

// The last-name fields: letters are upper-cased as they are typed, character by character, so the
// text keeps its length and the caret stays where it was.
KitInputFormatter lastNameInputFormatter();

struct KitTextFieldOptions {
    QString key;
    KitKeyboardKind keyboard = KitKeyboardKind::text;
    KitTextCapitalization capitalization = KitTextCapitalization::none;
    QList<KitInputFormatter> inputFormatters;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    std::optional<QString> hintText;
    // The decoration's second text: an error under the field, which also turns its border red.
    std::optional<QString> errorText;
    bool readOnly = false;
    bool autofocus = false;
    bool obscure = false;
};

// The shared single-line field of the venue forms: a label above the text, the hint inside, an
// error below; at most maxLength characters and no counter. The field holds the form's text.
class KitTextField : public QWidget {
    Q_OBJECT
public:
    KitTextField(QString label, int maxLength, KitTextFieldOptions options, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    void setText(const QString& text);
    void setErrorText(const std::optional<QString>& error);
    QLabel* labelWidget() const { return m_label; }
    QLabel* errorLabel() const { return m_error; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void edited(const QString& text);
    void applyTheme();

    KitTextFieldOptions m_options;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    QLabel* m_error = nullptr;
    QString m_last;
    bool m_focusedOnce = false;
};

KitTextField* buildKitTextField(
    QString label, int maxLength, KitTextFieldOptions options = {}, QWidget* parent = nullptr);

} // namespace kit
