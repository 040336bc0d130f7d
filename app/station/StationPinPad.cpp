/*
 * Draws the PIN pad and passes its input to a StationPinEntry, which holds the digits and runs the
 * check. On-screen keys and keyboard call the same methods of the entry, so its limits hold for
 * both. Each change the entry signals leads to rebuild(), which reads the entry again and sets the
 * dots, the status line and the actions of the keys; a passed check is handed on through onDone.
 */
#include "station/StationPinPad.h"

#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/QuarnPinPadKey.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr qreal kDot = 14;
constexpr qreal kDotGap = 12;
constexpr qreal kDotBorder = 1.5;

QLabel* plainLabel(const QString& text, const kit::TextStyle& style, const QColor& color, QWidget* parent)
{
    QLabel* label = kit::kioskLabel(text, style, color, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Six circles, the first `filled` of them filled.
class StationPinDots : public QWidget {
public:
    explicit StationPinDots(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("station_pin_dots"));
        // Six dots of 14 and five gaps of 12 make 144; the extra 2 is a margin of 1 on each side,
        // so the widget is 146 by 16.
        setFixedSize(int(kStationPinLength * kDot + (kStationPinLength - 1) * kDotGap + 2), int(kDot + 2));
    }
    void setFilled(int filled)
    {
        m_filled = filled;
        // One bullet per digit entered, so assistive tools learn how many there are but not which.
        setAccessibleName(QString(filled, QChar(0x2022)));
        update();
    }
    int filled() const { return m_filled; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const kit::ZelmorColors c = kit::zelmorColorsOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < kStationPinLength; ++i) {
            // Each circle starts 26 after the one before: the first at 1, the sixth at 131, ending
            // at 145 inside the width of 146.
            const QRectF r(1 + i * (kDot + kDotGap), 1, kDot, kDot);
            p.setPen(QPen(c.textSecondary, kDotBorder));
            p.setBrush(i < m_filled ? QBrush(c.text) : QBrush(Qt::NoBrush));
            // Inset by half the pen's width, so the outline stays within the dot's 14 by 14.
            p.drawEllipse(r.adjusted(kDotBorder / 2, kDotBorder / 2, -kDotBorder / 2, -kDotBorder / 2));
        }
    }

private:
    int m_filled = 0;
};

// The entry takes its callbacks from m_inputs, because the parameter has been moved from by then;
// m_inputs therefore has to be initialised before m_entry.
StationPinPad::StationPinPad(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_entry(new StationPinEntry(m_inputs.onSubmit, m_inputs.errorText, this))
{
    setObjectName(m_inputs.key);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_inputs.title);
    const kit::ZelmorColors c = kit::zelmorColorsOf(parent ? parent : this);
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto* title = plainLabel(m_inputs.title,
        kit::kioskTextStyle(this, kit::TextRole::titleLarge).withSize(18).withWeight(700), c.text, this);
    title->setObjectName(QStringLiteral("station_pin_title"));
    column->addWidget(title);
    if (m_inputs.subtitle) {
        column->addSpacing(4);
        auto* subtitle = plainLabel(*m_inputs.subtitle,
            kit::kioskTextStyle(this, kit::TextRole::bodyMedium).withSize(13), c.textSecondary, this);
        subtitle->setObjectName(QStringLiteral("station_pin_subtitle"));
        column->addWidget(subtitle);
    }
    column->addSpacing(16);
    m_dots = new StationPinDots(this);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);

    // Error and spinner share one place of fixed height, so the keys below do not move when a
    // check starts or fails. The order of the pages matters: rebuild() shows page 0 for the error
    // and page 1 while busy.
    m_status = new QStackedWidget(this);
    m_status->setFixedHeight(40);
    m_error = plainLabel(
        QString(), kit::kioskTextStyle(this, kit::TextRole::bodyMedium).withSize(14), c.danger, m_status);
    m_error->setObjectName(QStringLiteral("station_pin_error"));
    m_status->addWidget(m_error);
    auto* busyHolder = new QWidget(m_status);
    auto* busyLayout = new QHBoxLayout(busyHolder);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new kit::QuarnSpinner(busyHolder, 22, 2.5);
    spinner->setObjectName(QStringLiteral("station_pin_busy"));
    spinner->setAccessibleName(texts.checkingThePin());
    busyLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_status->addWidget(busyHolder);
    column->addWidget(m_status);

    // Each row opens with a stretch, and the caller adds the closing one after its keys; the pair
    // centres them. addKey() relies on the row's layout being a QHBoxLayout.
    auto addRow = [&] {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->setSpacing(0);
        layout->addStretch(1);
        column->addWidget(row);
        return row;
    };
    for (int r = 0; r < 3; ++r) {
        QWidget* row = addRow();
        for (int k = 1; k <= 3; ++k) {
            // The second row's middle key, r 1 and k 2, gives 5. Keys 1 to 9 land at indexes 0 to
            // 8 of m_digitKeys and the 0 key, added later, at index 9; rebuild() depends on that
            // order.
            const int digit = r * 3 + k;
            m_digitKeys.append(addKey(
                QString::number(digit), QStringLiteral("station_pin_%1").arg(digit),
                [this, digit] { m_entry->addDigit(digit); }, false, row));
        }
        static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
    }
    QWidget* last = addRow();
    // Cancel and back start without an action; the rebuild() at the end of the constructor gives
    // them theirs.
    m_cancel = addKey(texts.cancel(), QStringLiteral("station_pin_cancel"), {}, true, last);
    m_digitKeys.append(addKey(
        QStringLiteral("0"), QStringLiteral("station_pin_0"), [this] { m_entry->addDigit(0); }, false, last));
    m_back = addKey(texts.backPart(), QStringLiteral("station_pin_back"), {}, true, last);
    static_cast<QHBoxLayout*>(last->layout())->addStretch(1);
    column->addStretch(1);

    connect(m_entry, &StationPinEntry::changed, this, &StationPinPad::rebuild);
    connect(m_entry, &StationPinEntry::submitted, this, [this] {
        if (m_inputs.onDone)
            m_inputs.onDone();
    });
    rebuild();
}

// The entry is a child object and is deleted only later, by the base class. Closing it here wipes
// the digits at once and keeps a check still running from signalling to a pad half destroyed.
StationPinPad::~StationPinPad()
{
    m_entry->close();
}

kit::QuarnPinPadKey* StationPinPad::addKey(
    const QString& label, const QString& key, std::function<void()> action, bool secondary, QWidget* row)
{
    auto* button = new kit::QuarnPinPadKey(label, key, std::move(action), secondary, row);
    // The pad keeps the keyboard focus, so typed digits always land in it.
    button->setFocusPolicy(Qt::NoFocus);
    static_cast<QHBoxLayout*>(row->layout())->addWidget(button);
    return button;
}

void StationPinPad::rebuild()
{
    const bool busy = m_entry->busy();
    m_dots->setFilled(m_entry->digitCount());
    m_error->setText(m_entry->error().value_or(QString()));
    // The same call also clears an old error text, as the entry drops its error with the next
    // digit.
    m_status->setCurrentIndex(busy ? 1 : 0);
    for (int i = 0; i < m_digitKeys.size(); ++i) {
        const int digit = i == 9 ? 0 : i + 1;
        // During a check the keys hold an empty action. The entry refuses digits then as well,
        // which covers the keyboard.
        m_digitKeys[i]->setAction(
            busy ? std::function<void()>() : [this, digit] { m_entry->addDigit(digit); });
    }
    // Cancel is off during a check, the same rule keyPressEvent() applies to Escape, and also when
    // the owner gave no cancel callback.
    m_cancel->setAction(busy || !m_inputs.onCancel ? std::function<void()>() : m_inputs.onCancel);
    m_back->setAction(busy ? std::function<void()>() : [this] { m_entry->back(); });
}

void StationPinPad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Takes the focus as soon as the pad appears, so a PIN can be typed without a click first.
    setFocus(Qt::OtherFocusReason);
}

void StationPinPad::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Goes by the typed character, so the number row and the numeric keypad work alike. The range
    // test admits only ASCII digits; digitValue() alone would also accept those of other scripts.
    if (typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9')) {
        m_entry->addDigit(typed[0].digitValue());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        m_entry->back();
        event->accept();
        return;
    }
    // Escape during a check falls through to ignore() and goes on to the parent widget;
    // StationPinDialog swallows it there.
    if (event->key() == Qt::Key_Escape && m_inputs.onCancel && !m_entry->busy()) {
        // Accepted before the callback, which may close the dialog around this pad, so nothing is
        // left to do after it.
        event->accept();
        m_inputs.onCancel();
        return;
    }
    event->ignore();
}
