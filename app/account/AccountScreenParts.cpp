/*
 * Builds the shared pieces of the account screens: the scrolling frame, buttons, labels, the code
 * field and the error note. A screen calls buildAccountColumn first and adds the other pieces to
 * the layout it returns. Errors take two steps: accountErrorHolder makes an empty, hidden holder
 * once, and showAccountError then fills or empties it whenever the screen's error changes. The
 * pieces get their object names from the caller, and showAccountError relies on that name to find
 * its note again.
 */
#include "account/AccountScreenParts.h"

#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "kit/venue/KitTextField.h"
#include "kit/widgets/DiscardWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QVBoxLayout* buildAccountColumn(QWidget* screen, qreal scale)
{
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(screen);
    scroll->setObjectName(u"account_screen_scroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* page = new QWidget(scroll);
    page->setObjectName(u"account_screen_page"_s);
    auto* rows = new QVBoxLayout(page);
    const int margin = qRound(24 * scale);
    rows->setContentsMargins(margin, margin, margin, margin);
    rows->addStretch(1);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    auto* column = new QWidget(page);
    column->setObjectName(u"account_screen_column"_s);
    column->setMaximumWidth(420);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The weight of 100 against 1 on each side gives the column nearly the whole row until it
    // reaches its maximum. At scale 1, a page 800 wide leaves 752 between the margins: the column
    // takes 420 and the two stretches share the other 332.
    centre->addWidget(column, 100);
    centre->addStretch(1);
    rows->addLayout(centre);
    rows->addStretch(1);
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(12 * scale));
    QWidget* logo = kit::buildQuarnLogo();
    logo->setParent(column);
    logo->setObjectName(u"account_logo"_s);
    layout->addWidget(logo);
    layout->addSpacing(qRound(12 * scale));
    // The layout already holds the logo and a gap, so callers only append below them. Its
    // parentWidget() is the column, the right parent for the rows.
    return layout;
}

QPushButton* accountButton(
    const QString& text, const QString& kind, int height, const QString& key, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(key);
    button->setProperty(kit::kKindProperty, kind);
    button->setMinimumHeight(height);
    // Inside a QDialog, a push button is auto-default unless told otherwise, and Enter in a text
    // field could then click it.
    button->setAutoDefault(false);
    return button;
}

QLabel* accountMutedLabel(const QString& text, QWidget* parent, const QString& key)
{
    auto* label = new QLabel(parent);
    label->setObjectName(key);
    // Set before the text, so that Qt does not take a text with angle brackets for markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    const QColor muted = kit::zelmorColorsOf(parent).textSecondary;
    for (auto group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::WindowText, muted);
    label->setPalette(palette);
    return label;
}

QWidget* accountErrorHolder(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    // showAccountError adds its note through this layout, so a holder without one would not do.
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    holder->hide();
    return holder;
}

namespace {

// Keeps a notice as tall as its text needs at the width it is given: a scrolling column does not
// hand the height for the width down by itself.
class NoticeHeight : public QObject {
public:
    // Owned by the notice, so it goes when the notice is deleted, and Qt then drops the event
    // filter with it. The first fit is done here because a holder that already has its width may
    // send no further resize event.
    NoticeHeight(kit::ZelmorNotice* notice, QWidget* holder)
        : QObject(notice)
        , m_notice(notice)
    {
        holder->installEventFilter(this);
        fit(holder->width());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit(static_cast<QWidget*>(watched)->width());
        // The event is only observed; returning true would keep the resize from the holder itself.
        return false;
    }

private:
    void fit(int width)
    {
        // A width of zero means the holder has no size yet; a later resize event brings the real
        // one.
        if (width > 0)
            m_notice->setMinimumHeight(m_notice->heightForWidth(width));
    }
    kit::ZelmorNotice* m_notice;
};

} // namespace

void styleAccountField(kit::KitTextField* field, QWidget* context)
{
    const kit::ZelmorColors colors = kit::zelmorColorsOf(context);
    field->lineEdit()->setStyleSheet(u"QLineEdit { color: %1; } QLineEdit:disabled { color: %2; }"_s.arg(
        colors.text.name(), colors.textSecondary.name()));
}

void showAccountError(QWidget* holder, const std::optional<QString>& error, const QString& key)
{
    auto* current = holder->findChild<kit::ZelmorNotice*>(key, Qt::FindDirectChildrenOnly);
    // Screens call this on every refresh, so a note that already shows the same text is left in
    // place instead of being rebuilt.
    if (current && error && current->texts().value(0) == *error)
        return;
    // Only direct children are discarded; the widgets inside a note belong to it and go with it.
    for (QWidget* old : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        discardWidget(old);
    holder->setVisible(error.has_value());
    if (!error)
        return;
    auto* notice = new kit::ZelmorNotice(kit::LodanBannerStyle::warning, *error, {}, holder);
    notice->setObjectName(key);
    notice->setAccessibleName(*error);
    holder->layout()->addWidget(notice);
    new NoticeHeight(notice, holder);
    notice->show();
}

kit::KitTextField* accountCodeField(const QString& label, const QString& key, QWidget* parent)
{
    kit::KitTextFieldOptions options;
    options.key = key;
    options.keyboard = kit::KitKeyboardKind::number;
    // Filters the whole text, so pasted codes with blanks work too: "12a3 4567" is first reduced
    // to 1234567 and then cut to 123456. Cutting first would lose digits to the other characters.
    options.inputFormatters.append([](const QString&, const QString& typed) {
        QString digits;
        for (const QChar c : typed)
            if (c.isDigit())
                digits.append(c);
        return digits.left(6);
    });
    auto* field = kit::buildKitTextField(label, 6, options, parent);
    field->lineEdit()->setAccessibleName(label);
    styleAccountField(field, parent);
    return field;
}

void wipeAccountField(kit::KitTextField* field)
{
    QString text = field->text();
    field->lineEdit()->clear();
    text.fill(u'\0');
}
