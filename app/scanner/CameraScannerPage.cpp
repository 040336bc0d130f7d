/*
 * Shows the camera picture full screen and turns the first accepted code, scanned or typed, into
 * the result of a coroutine. openCameraScanner makes the source and the dialog; the page hands the
 * source to a CodeScanner, which feeds the preview and announces the code. Both ways of entry pass
 * the scanner's gate, so codeAccepted fires at most once a page. When the source fails, the page
 * stops it and switches its stack from the preview to a text field.
 */
#include "scanner/CameraScannerPage.h"

#include "kit/dialogs/KitFullScreenPage.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/kiosk/KioskStyles.h"
#include "kit/kiosk/QuarnMessageBox.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "scanner/CameraLibrary.h"
#include "scanner/CodeScanner.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

const Provider<ScanFrameSourceFactory> scanFrameSourceProvider("scanFrameSourceProvider",
    [](ProviderRef&) { return ScanFrameSourceFactory([] { return openCameraFrameSource(); }); });

const Provider<ScannerPage> scannerPageProvider(
    "scannerPageProvider", [](ProviderRef&) { return ScannerPage(openCameraScanner); });

namespace {

// Limits the typed code only; a scanned value is passed on at whatever length it was read.
constexpr int kCodeMaxLength = 300;

// The latest camera picture, scaled to cover the widget and centred.
class ScanPreview : public QWidget {
public:
    ScanPreview(CodeScanner* scanner, QWidget* parent)
        : QWidget(parent)
        , m_scanner(scanner)
    {
        setObjectName(QStringLiteral("quarn_scanner_preview"));
        // Qt no longer clears the background, so paintEvent must fill the whole widget itself,
        // also before the first frame.
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(scanner, &CodeScanner::frameShown, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        const QImage& frame = m_scanner->lastFrame();
        if (frame.isNull())
            return;
        // The larger of the two scales wins, so no black bars remain and the overhang is cut
        // evenly. A 640x480 frame in a 1000x600 widget grows to 1000x750 and is drawn from y =
        // (600 - 750) / 2 = -75, losing 75 pixels at the top and at the bottom.
        const QSizeF covered = QSizeF(frame.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(
            QPointF((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
        // The picture is scaled anew on each repaint, so the cheaper unsmoothed scaling is used;
        // decoding works on the source's images and not on this one.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(target, frame);
    }

private:
    CodeScanner* m_scanner;
};

} // namespace

// The scanner becomes the source's owner, and the empty decoder makes it open the camera
// library's. The scanner is started last: the signals must be connected and m_body must exist
// before a failure can reach showUnavailable.
CameraScannerPage::CameraScannerPage(ScanFrameSource* source, QWidget* parent)
    : QWidget(parent)
    , m_scanner(new CodeScanner(source, {}, this))
{
    setObjectName(QStringLiteral("CameraScannerPage"));
    const AppLocalizations& texts = appLocalizationsOf(parent ? parent : this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QFrame(this);
    bar->setProperty(kit::kKindProperty, QStringLiteral("topBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    auto* back = new QPushButton(texts.backPart(), bar);
    back->setObjectName(QStringLiteral("quarn_scanner_back"));
    back->setProperty(kit::kKindProperty, QStringLiteral("flat"));
    back->setMinimumHeight(48);
    connect(back, &QPushButton::clicked, this, &CameraScannerPage::backRequested);
    barRow->addWidget(back);
    auto* title = new QLabel(texts.scanCode(), bar);
    title->setObjectName(QStringLiteral("quarn_scanner_title"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(kit::kioskTextStyle(this, kit::TextRole::titleLarge).withWeight(700).font());
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    m_body = new QStackedWidget(this);
    m_body->addWidget(new ScanPreview(m_scanner, m_body));
    column->addWidget(m_body, 1);

    connect(m_scanner, &CodeScanner::accepted, this, &CameraScannerPage::codeAccepted);
    connect(m_scanner, &CodeScanner::cameraFailed, this, &CameraScannerPage::showUnavailable);
    m_scanner->start();
}

CameraScannerPage::~CameraScannerPage()
{
    // Releases the camera while the page is still whole; the scanner itself, a child, is deleted
    // later by the base class.
    m_scanner->stop();
}

bool CameraScannerPage::cameraUnavailable() const
{
    // Index 0 is the preview; index 1 exists only once showUnavailable has added its box.
    return m_body->currentIndex() == 1;
}

void CameraScannerPage::showUnavailable()
{
    // Stopped also on a repeated failure, whereas the box is built once. Typed codes still get
    // through afterwards, because offerTyped does not look at the stopped state.
    m_scanner->stop();
    if (cameraUnavailable())
        return;
    const AppLocalizations& texts = appLocalizationsOf(this);
    auto* box = new kit::QuarnMessageBox(texts.cameraUnavailableTypeTheCodeBelow(), m_body);
    // Without a camera a typed code is the only way on; it returns as a scanned one would.
    auto* entry = new QWidget(box);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_codeField = new QLineEdit(entry);
    m_codeField->setObjectName(QStringLiteral("quarn_scanner_code_field"));
    m_codeField->setMaxLength(kCodeMaxLength);
    m_codeField->setPlaceholderText(texts.orTypeTheCode());
    m_codeField->setAccessibleName(texts.orTypeTheCode());
    m_codeField->setMinimumSize(320, 48);
    kit::styleKioskLineEdit(m_codeField, 18);
    m_confirm = new QPushButton(texts.next(), entry);
    m_confirm->setObjectName(QStringLiteral("quarn_scanner_code_confirm"));
    m_confirm->setProperty(kit::kKindProperty, QStringLiteral("primary"));
    m_confirm->setMinimumHeight(48);
    m_confirm->setEnabled(false);
    // The same trimmed test as the gate's, so the button is enabled only for text the gate would
    // not refuse as blank. Return in the field bypasses the button; there the gate alone turns
    // blanks away.
    connect(m_codeField, &QLineEdit::textChanged, m_confirm,
        [this](const QString& text) { m_confirm->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_codeField, &QLineEdit::returnPressed, this, &CameraScannerPage::submitTyped);
    connect(m_confirm, &QPushButton::clicked, this, &CameraScannerPage::submitTyped);
    row->addWidget(m_codeField, 1);
    row->addWidget(m_confirm);
    box->addContent(entry);
    // The second widget of the stack, hence index 1, which cameraUnavailable relies on.
    m_body->addWidget(box);
    m_body->setCurrentIndex(1);
    m_codeField->setFocus(Qt::OtherFocusReason);
}

void CameraScannerPage::submitTyped()
{
    // The field is null until showUnavailable has built it.
    if (!m_codeField)
        return;
    // The same gate as the camera's detections: the first non-blank value, once.
    m_scanner->offerTyped(m_codeField->text());
}

QCoro::Task<std::optional<QString>> openCameraScanner(QWidget* context)
{
    ScanFrameSourceFactory makeSource;
    try {
        makeSource = AppScope::of(context).read(scanFrameSourceProvider);
    } catch (...) {
        // Whatever the lookup throws, the page still opens, with the camera as its source.
        makeSource = [] { return openCameraFrameSource(); };
    }
    auto* dialog = new kit::KitFullScreenPage(context);
    // The dialog is the page's parent, the page the scanner's and the scanner the source's, so
    // deleting the dialog releases them all.
    auto* page = new CameraScannerPage(makeSource(), dialog);
    dialog->setContent(page);
    dialog->setObjectName(QStringLiteral("quarn_scanner_page"));
    // Shared with the connection, which may outlive this task until the page is deleted.
    auto result = std::make_shared<std::optional<QString>>();
    // A value counts only while the dialog is visible and no other is stored, so a late one cannot
    // turn a closed page into an accepted one.
    QObject::connect(page, &CameraScannerPage::codeAccepted, dialog, [dialog, result](const QString& value) {
        if (*result || !dialog->isVisible())
            return;
        *result = value;
        dialog->done(QDialog::Accepted);
    });
    // The result stays empty on this path, so the caller gets none.
    QObject::connect(page, &CameraScannerPage::backRequested, dialog, [dialog] { dialog->reject(); });
    // The camera goes as soon as the page closes, by whatever way it closes.
    QObject::connect(dialog, &QDialog::finished, page, [page] { page->scanner()->stop(); });
    co_await kit::runModalDialog(dialog);
    co_return std::optional<QString>(*result);
}
