/*
 * Checks a rendered screen for clipped text, overlapping widgets and weak contrast, and measures
 * how visibly a control shows its focus. The layout checks walk the same list of shown widgets,
 * collect every fault as a line of text and turn the list into one GoogleTest result, so a single
 * run reports them together. screenshotLooksRight runs the three checks and saves the picture that
 * the contrast was measured on. Contrast is read from pixels, not from palettes, so it needs a
 * root that is really shown.
 */
#include "support/ScreenChecks.h"

#include "kit/kiosk/QuarnBrand.h"
#include "support/WaitUntil.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QProgressBar>
#include <QWidget>

#include <cmath>

namespace {

// Names a widget for a fault message by class, object name and place; the position is relative to
// the parent whose class ends the text.
QString describe(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    const QRect g = w->geometry();
    return QStringLiteral("%1 %2 (%3,%4 %5×%6 in %7)")
        .arg(QString::fromLatin1(w->metaObject()->className()), name)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(w->parentWidget() ? QString::fromLatin1(w->parentWidget()->metaObject()->className())
                               : QString());
}

// Climbs from the widget to just below root, so skipping a container skips all it holds. Root
// itself is not tested against the list.
bool isSkipped(const QWidget* w, const QWidget* root, const ScreenCheckOptions& options)
{
    for (const QWidget* p = w; p && p != root; p = p->parentWidget()) {
        if (options.skip.contains(p))
            return true;
        // Qt's own parts of a control (a scroll area's bars, a line edit's buttons) are the control's.
        if (p->objectName().startsWith(QLatin1String("qt_")))
            return true;
    }
    return false;
}

// Visible parts of the tree below root, windows and skipped widgets left out.
QList<const QWidget*> shownWidgets(const QWidget* root, const ScreenCheckOptions& options)
{
    QList<const QWidget*> shown;
    const auto all = root->findChildren<const QWidget*>();
    for (const QWidget* w : all) {
        // isVisibleTo asks whether the widget would show if root did, so the list does not depend
        // on root being on screen.
        if (w->isWindow() || !w->isVisibleTo(root) || isSkipped(w, root, options))
            continue;
        shown.append(w);
    }
    return shown;
}

// The viewport of a scroll area shows only part of what it holds, by design.
bool clipsByDesign(const QWidget* parent)
{
    auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

bool hasShownChildren(const QWidget* w)
{
    const auto children = w->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly);
    // isHidden is about the child's own setting, so the answer is the same while the window is not
    // shown.
    return std::any_of(children.begin(), children.end(), [](const QWidget* c) { return !c->isHidden(); });
}

void checkSticksOut(const QWidget* w, const QWidget* root, QStringList& faults)
{
    const QWidget* parent = w->parentWidget();
    if (!parent || w == root || clipsByDesign(parent))
        return;
    const QRect inParent = w->geometry();
    // Reports partial overhang: in a parent 100 px wide, a child at x 90 with width 20 is a fault.
    // One at x 120 lies wholly outside, does not intersect, and is not reported.
    if (inParent.intersects(parent->rect()) && !parent->rect().contains(inParent))
        faults << QStringLiteral("%1 sticks out of its parent").arg(describe(w));
}

QString shownText(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* bar = qobject_cast<const QProgressBar*>(w))
        return bar->isTextVisible() ? bar->text() : QString();
    // Other widgets, such as the program's own controls, are read through a "text" property if
    // they declare one; without it they count as showing no text.
    const int index = w->metaObject()->indexOfProperty("text");
    if (index >= 0)
        return w->metaObject()->property(index).read(w).toString();
    return {};
}

// An outline or hover layer drawn over its siblings, taking no input and showing no text.
bool isDecoration(const QWidget* w)
{
    return w->testAttribute(Qt::WA_TransparentForMouseEvents) && shownText(w).isEmpty()
        && !hasShownChildren(w);
}

// Turns an sRGB component into linear light, with a straight segment near black and a power curve
// above it: 0 gives 0 and 255 gives 1.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c)
{
    // The weights add up to 1, so black has luminance 0 and white 1.
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

::testing::AssertionResult verdict(const QStringList& faults, const char* what)
{
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << what << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace

double contrastRatio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, the highest
    // value; equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

::testing::AssertionResult textNotClipped(const QWidget* root, const ScreenCheckOptions& options)
{
    QStringList faults;
    for (const QWidget* w : shownWidgets(root, options)) {
        // Done before the leaf test below, so containers are checked for sticking out as well.
        checkSticksOut(w, root, faults);
        // Text sits in the leaves: a container squeezed below its layout's minimum squeezes them too.
        // A header's sections are sized by its view, not by the header's hint.
        // A progress bar without its text is a line as thin as the theme draws it.
        if (hasShownChildren(w) || qobject_cast<const QHeaderView*>(w)
            || (qobject_cast<const QProgressBar*>(w) && shownText(w).isEmpty()))
            continue;
        const QSize size = w->size();
        const QSize need = w->minimumSizeHint();
        const QSizePolicy policy = w->sizePolicy();
        // With the Ignored policy a widget takes whatever size it gets, so its hint is no demand
        // in that direction.
        const bool ignoreWidth = policy.horizontalPolicy() == QSizePolicy::Ignored;
        const bool ignoreHeight = policy.verticalPolicy() == QSizePolicy::Ignored;
        // A wrapped label needs more lines the narrower it is, so its height is asked for the
        // width it really has.
        const int needHeight = w->hasHeightForWidth() ? w->heightForWidth(size.width()) : need.height();
        // One pixel of rounding is allowed: at a width of 100 a need of 101 passes and 102 is a
        // fault.
        if (!ignoreWidth && need.width() > size.width() + 1)
            faults << QStringLiteral("%1 is %2 px wide, needs %3")
                          .arg(describe(w))
                          .arg(size.width())
                          .arg(need.width());
        if (!ignoreHeight && needHeight > size.height() + 1)
            faults << QStringLiteral("%1 is %2 px high, needs %3")
                          .arg(describe(w))
                          .arg(size.height())
                          .arg(needHeight);
    }
    return verdict(faults, "clipped");
}

::testing::AssertionResult noOverlap(const QWidget* root, const ScreenCheckOptions& options)
{
    QStringList faults;
    QHash<const QWidget*, QList<const QWidget*>> siblings;
    for (const QWidget* w : shownWidgets(root, options)) {
        if (isDecoration(w))
            continue;
        // Grouped by parent because geometry() is in the parent's coordinates; rectangles of
        // different parents cannot be compared.
        siblings[w->parentWidget()].append(w);
    }
    for (const auto& group : std::as_const(siblings)) {
        for (qsizetype i = 0; i < group.size(); ++i) {
            for (qsizetype j = i + 1; j < group.size(); ++j) {
                // Widgets that only touch share nothing: one covering x 0 to 99 and the next
                // starting at 100 give an empty rectangle.
                const QRect common = group[i]->geometry() & group[j]->geometry();
                if (!common.isEmpty())
                    faults << QStringLiteral("%1 and %2 share %3×%4 px")
                                  .arg(describe(group[i]), describe(group[j]))
                                  .arg(common.width())
                                  .arg(common.height());
            }
        }
    }
    return verdict(faults, "overlapping");
}

::testing::AssertionResult textContrastAtLeast(
    const QWidget* root, const QImage& rendered, const ScreenCheckOptions& options)
{
    // One fixed format without transparency, so equal colours count under the same key.
    const QImage image = rendered.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    QStringList faults;
    for (const QWidget* w : shownWidgets(root, options)) {
        // Disabled controls are left out, as are widgets whose text is blank.
        if (!w->isEnabled() || shownText(w).trimmed().isEmpty())
            continue;
        // The region is cut by the parents, so a label scrolled half out of view is judged by the
        // half that shows. It is empty for a widget that is not on screen.
        const QRect visible = w->visibleRegion().boundingRect();
        if (visible.isEmpty())
            continue;
        // Widget coordinates are logical and the image's are device pixels: at ratio 2, a 30×10
        // area at (10,20) becomes 60×20 at (20,40). The cut with the image keeps rounding from
        // reading past its edge.
        const QRect area = QRect(QPointF(QPointF(w->mapTo(root, visible.topLeft())) * ratio).toPoint(),
            QSizeF(QSizeF(visible.size()) * ratio).toSize())
                               .intersected(image.rect());
        // The most frequent colour is the background; the one that stands out most from it is the text.
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[image.pixel(x, y)];
        // An area cut down to nothing has no colours, and the first key below would not exist.
        if (counts.isEmpty())
            continue;
        QRgb background = counts.constBegin().key();
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            if (it.value() > counts.value(background))
                background = it.key();
        // 1.0 is the contrast of the background with itself, so text drawn in the background's
        // colour ends at 1.00. Blended edge pixels lie between both colours and do not raise the
        // best value.
        double best = 1.0;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            best = qMax(best, contrastRatio(background, it.key()));
        if (best < options.minContrast)
            faults << QStringLiteral("%1 \"%2\": %3:1")
                          .arg(describe(w), shownText(w).left(40))
                          .arg(best, 0, 'f', 2);
    }
    return verdict(faults, "low contrast");
}

::testing::AssertionResult textContrastAtLeast(QWidget* root, const ScreenCheckOptions& options)
{
    return textContrastAtLeast(root, root->grab().toImage(), options);
}

bool showsBusyIndicator(const QWidget* root)
{
    for (const QWidget* w : shownWidgets(root, {})) {
        if (qobject_cast<const kit::QuarnSpinner*>(w))
            return true;
        // Qt shows a bar whose minimum and maximum are both 0 as busy, with no progress to tell.
        if (const auto* bar = qobject_cast<const QProgressBar*>(w); bar && bar->minimum() == bar->maximum())
            return true;
    }
    return false;
}

QString screenshotFolder()
{
    const QString folder = QStringLiteral(QUARN_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder;
}

::testing::AssertionResult screenshotLooksRight(
    QWidget* root, const QString& screen, const QString& state, const ScreenCheckOptions& options)
{
    // Grabbed once, for both the file and the contrast check, so the saved picture is the one that
    // was judged.
    const QImage image = root->grab().toImage();
    const QString path = screenshotFolder() + QStringLiteral("/%1-%2.png").arg(screen, state);
    QStringList faults;
    if (!image.save(path))
        faults << QStringLiteral("cannot write ") + path;
    // The braces run all three checks before the loop looks at a result, so one failure does not
    // hide the others.
    for (const auto& check : { textNotClipped(root, options), noOverlap(root, options),
             textContrastAtLeast(root, image, options) }) {
        if (!check)
            faults << QString::fromStdString(check.message());
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << "\n" << faults.join(u'\n').toStdString();
}

::testing::AssertionResult focusCuePixels(QWidget* control, QWidget* other, int* pixels)
{
    // Focus is given with the Tab reason, as by keyboard, since a style may draw its cue for that
    // alone. The window must be active for hasFocus to become true.
    control->setFocus(Qt::TabFocusReason);
    if (!waitUntil([&] { return control->hasFocus(); }))
        return ::testing::AssertionFailure() << "the control does not take the focus";
    const QImage focused = control->grab().toImage();
    other->setFocus(Qt::TabFocusReason);
    if (!waitUntil([&] { return !control->hasFocus(); }))
        return ::testing::AssertionFailure() << "the control keeps the focus";
    const QImage unfocused = control->grab().toImage();
    // The pictures are compared pixel by pixel at the same place, which needs equal sizes.
    if (focused.size() != unfocused.size())
        return ::testing::AssertionFailure() << "the control changed its size with the focus";
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (contrastRatio(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3)
                ++changed;
    *pixels = changed;
    return ::testing::AssertionSuccess();
}
