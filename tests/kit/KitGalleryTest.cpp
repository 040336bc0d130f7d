// Renders every kit control under every theme, enabled, hovered and disabled, compact and wide,
// into build/kit-gallery/*.png for a reviewer to look at.
#include "kit/kiosk/IconCache.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/ZelmorButton.h"
#include "kit/kiosk/ZelmorCheckRow.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/kiosk/ZelmorPill.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/paint/DashedRoundedOutline.h"
#include "kit/paint/HatchedBox.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ColorMath.h"
#include "kit/theme/LodanThemeScope.h"
#include "kit/theme/ThemeContext.h"
#include "support/ScreenChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace kit;

namespace {

// Draws with a routine of the kit into a fixed-size box.
class PaintBox : public QWidget {
public:
    // The fixed size keeps the grid from stretching the box, so the routine is handed the size it
    // was planned for.
    PaintBox(QSize size, std::function<void(QPainter&, const QSizeF&)> paint)
        : m_paint(std::move(paint))
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_paint(p, size());
    }

private:
    // Called on each paint, which comes after buildSheet() has returned. Whatever the function
    // uses from there must therefore be captured by value.
    std::function<void(QPainter&, const QSizeF&)> m_paint;
};

// Moves the pointer onto `w` the way the window system would, so the style sees a real hover.
void hover(QWidget* w)
{
    // The widget has to be shown and laid out already, because the centre is taken from its
    // present size. Processing events afterwards lets the hover take effect before the widget is
    // grabbed.
    QTest::mouseMove(w, w->rect().center());
    QApplication::processEvents();
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

// `state` is the column index: 0 enabled, 1 hovered, 2 disabled. Only 2 changes the button here; a
// hovered one starts out like an enabled one and gets its look later in render().
QPushButton* button(const char* kind, const QString& text, int state)
{
    auto* b = new QPushButton(text);
    // A null kind leaves the property unset, which is how the "Secondary" row gets the look of a
    // plain button.
    if (kind)
        b->setProperty(kKindProperty, QLatin1String(kind));
    b->setEnabled(state != 2);
    return b;
}

// One sheet of every control; `hovered` collects the widgets to hover once the sheet is laid out.
QWidget* buildSheet(const ThemeData& theme, QList<QWidget*>& hovered)
{
    auto* sheet = new QWidget;
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // The next free grid row. Each section adds its widgets at `row` and then moves it on, so a
    // new section can be put in without renumbering the others.
    int row = 0;
    grid->addWidget(heading(theme.name), row++, 0, 1, 4);

    const char* states[] = { "enabled", "hovered", "disabled" };
    // Column 0 holds the row labels, so state s sits in column s + 1.
    for (int s = 0; s < 3; ++s)
        grid->addWidget(new QLabel(QLatin1String(states[s])), row, s + 1);
    ++row;
    const struct {
        const char* kind;
        const char* label;
    } kinds[]
        = { { "primary", "Filled" }, { "success", "Success" }, { nullptr, "Secondary" }, { "flat", "Flat" } };
    for (const auto& k : kinds) {
        grid->addWidget(new QLabel(QLatin1String(k.label)), row, 0);
        for (int s = 0; s < 3; ++s) {
            QPushButton* b = button(k.kind, QStringLiteral("Pay 1 250,00 zł"), s);
            // Only remembered here: the sheet has no layout yet, so there is no place to move the
            // pointer to.
            if (s == 1)
                hovered.append(b);
            grid->addWidget(b, row, s + 1);
        }
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Icon / segment")), row, 0);
    {
        auto* icons = new QWidget;
        auto* h = new QHBoxLayout(icons);
        h->setContentsMargins(0, 0, 0, 0);
        for (int s = 0; s < 3; ++s) {
            QPushButton* b = button("icon", {}, s);
            // A theme without an icon colour of its own falls back to the colour for content on
            // its surfaces.
            const QColor c = theme.iconColor.value_or(theme.colorScheme.onSurface);
            b->setIcon(QPixmap::fromImage(renderIcon(LodanIconName::magnifyingGlass, 20, c, 2)));
            if (s == 1)
                hovered.append(b);
            h->addWidget(b);
        }
        h->addStretch();
        grid->addWidget(icons, row, 1);
        auto* segments = new QWidget;
        auto* sh = new QHBoxLayout(segments);
        sh->setContentsMargins(0, 0, 0, 0);
        sh->setSpacing(4);
        for (const char* text : { "Day", "Week", "Month" }) {
            QPushButton* b = button("segment", QLatin1String(text), 0);
            b->setCheckable(true);
            // Wrapped in QLatin1String so that the letters are compared; comparing the bare
            // pointers would not do that. Only "Week" starts checked, which shows both looks of a
            // segment side by side.
            b->setChecked(QLatin1String(text) == QLatin1String("Week"));
            sh->addWidget(b);
        }
        sh->addStretch();
        grid->addWidget(segments, row, 2, 1, 2);
    }
    ++row;

    grid->addWidget(new QLabel(QStringLiteral("Fields")), row, 0);
    {
        auto* idle = new QLineEdit;
        idle->setPlaceholderText(QStringLiteral("Surname"));
        auto* error = new QLineEdit(QStringLiteral("12,5x"));
        // The error look hangs on this property alone, as no validator is set. The text "12,5x" is
        // only there to look plausible.
        error->setProperty(kErrorProperty, true);
        auto* disabled = new QLineEdit(QStringLiteral("Locked"));
        disabled->setEnabled(false);
        grid->addWidget(idle, row, 1);
        grid->addWidget(error, row, 2);
        grid->addWidget(disabled, row, 3);
    }
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Toggles")), row, 0);
    {
        auto* on = new QCheckBox(QStringLiteral("Invoice"));
        on->setChecked(true);
        auto* off = new QCheckBox(QStringLiteral("Receipt"));
        auto* radio = new QRadioButton(QStringLiteral("Card"));
        radio->setChecked(true);
        auto* disabled = new QCheckBox(QStringLiteral("Disabled"));
        // Checked as well as disabled, so the tick mark is seen in its disabled colour too.
        disabled->setChecked(true);
        disabled->setEnabled(false);
        auto* box = new QWidget;
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(on);
        h->addWidget(off);
        h->addWidget(radio);
        h->addWidget(disabled);
        h->addStretch();
        grid->addWidget(box, row, 1, 1, 3);
    }
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Tabs, progress")), row, 0);
    {
        auto* tabs = new QTabBar;
        tabs->addTab(QStringLiteral("Visitors"));
        tabs->addTab(QStringLiteral("Schedule"));
        tabs->addTab(QStringLiteral("Reports"));
        grid->addWidget(tabs, row, 1, 1, 2);
        auto* progress = new QProgressBar;
        progress->setValue(60);
        progress->setTextVisible(false);
        grid->addWidget(progress, row, 3);
    }
    ++row;

    grid->addWidget(new QLabel(QStringLiteral("Card, painters")), row, 0);
    {
        auto* card = new QFrame;
        card->setProperty(kKindProperty, QStringLiteral("card"));
        // As high as the two painted boxes beside it, which are 70 as well.
        card->setMinimumHeight(70);
        auto* v = new QVBoxLayout(card);
        v->addWidget(new QLabel(QStringLiteral("Lane 4 · 18:00–19:00")));
        grid->addWidget(card, row, 1);
        // A copy of the colours, which both lambdas below capture by value, so painting does not
        // depend on `theme` still being there.
        const LodanColors lodan = lodanColorsOf(&theme);
        grid->addWidget(new PaintBox(QSize(160, 70),
                            [lodan](QPainter& p, const QSizeF& s) {
                                paintHatchedBox(p, s, withOpacity(lodan.textSecondary, 0.22),
                                    withOpacity(lodan.surfaceRaised, 0.75));
                            }),
            row, 2);
        grid->addWidget(new PaintBox(QSize(160, 70),
                            [lodan](QPainter& p, const QSizeF& s) {
                                paintDashedRoundedOutline(p, s, lodan.borderStrong, 14);
                            }),
            row, 3);
    }
    ++row;

    // The kiosk kit.
    grid->addWidget(heading(QStringLiteral("Kiosk kit")), row++, 0, 1, 4);
    {
        auto* column = new QWidget;
        auto* v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        auto* top = new QHBoxLayout;
        top->addWidget(new ZelmorPill(QStringLiteral("Sport section"), 13));
        // The same pill at 1.3 times the size: 13 * 1.3 is 16.9, so the pill has to cope with a
        // fractional value.
        top->addWidget(new ZelmorPill(QStringLiteral("1.3×"), 13 * 1.3));
        top->addStretch();
        for (LodanIconName icon :
            { LodanIconName::identificationCard, LodanIconName::slidersHorizontal,
                LodanIconName::magnifyingGlass, LodanIconName::caretDown, LodanIconName::fileText,
                LodanIconName::qrCode, LodanIconName::check, LodanIconName::checkCircle, LodanIconName::clock,
                LodanIconName::arrowSquareOut, LodanIconName::arrowCounterClockwise, LodanIconName::warning })
            top->addWidget(new ZelmorIcon(icon, 24, zelmorColorsOf(&theme).text));
        v->addLayout(top);
        // Does nothing, but its presence counts: a row with a callback is shown as usable, while
        // the one given nullptr below is shown as disabled. The select fields further down follow
        // the same rule.
        auto noop = [](bool) {};
        v->addWidget(new ZelmorCheckRow(
            QStringLiteral("I have read the range regulations and accept them"), true, noop));
        auto* hoverRow = new ZelmorCheckRow(
            QStringLiteral("Hovered: I agree to the processing of my data"), false, noop);
        // Joins the hovered buttons in the list, so render() treats it in the same way although it
        // comes from the kiosk kit.
        hovered.append(hoverRow);
        v->addWidget(hoverRow);
        v->addWidget(new ZelmorCheckRow(QStringLiteral("Disabled: no action given"), true, nullptr));
        v->addWidget(new ZelmorButton(QStringLiteral("Own firearms permit"), true, [] {}));
        v->addWidget(new ZelmorButton(QStringLiteral("Under supervision"), false, [] {}));
        v->addWidget(new ZelmorSelectField(
            QStringLiteral("Basis for shooting"), QStringLiteral("Club membership"), [] {}));
        v->addWidget(
            new ZelmorSelectField(QStringLiteral("Lane (disabled)"), QStringLiteral("Lane 3"), nullptr));
        v->addWidget(
            new ZelmorNotice(LodanBannerStyle::warning, QStringLiteral("The card could not be read."),
                { QStringLiteral("Hold it still on the reader for two seconds."),
                    QStringLiteral("If it keeps failing, enter the details by hand.") }));
        auto* brand = new QHBoxLayout;
        // The stretch of 1 gives the logo the spare width and leaves the spinner at its own size.
        brand->addWidget(buildQuarnLogo(), 1);
        brand->addWidget(buildQuarnSpinner());
        v->addLayout(brand);
        grid->addWidget(column, row++, 0, 1, 4);
    }

    // The type scale in the theme's own styles, tabular digits included.
    grid->addWidget(heading(QStringLiteral("Type scale")), row++, 0, 1, 4);
    // The box has a fixed size, so the height of all samples must be known before it is made. This
    // pass measures them at the width of 560 at which they are drawn later.
    qreal height = 0;
    // Each style is taken by value, so filling in the font families below leaves the theme as it
    // was.
    for (TextStyle s : theme.textTheme) {
        if (s.families.isEmpty())
            s.families = theme.fontFamilies;
        // The 4 is the gap after each sample and must match the step in the paint routine, or the
        // last samples would run out of the box or leave a blank strip.
        height += KitTextBlock(QStringLiteral("15 · 1 234 567,89 zł · Přihláška"), s).heightForWidth(560) + 4;
    }
    // Captured by value below, so the box can still paint when the caller's theme object has gone.
    const ThemeData copy = theme;
    // The added 1 makes up for the fraction cut off by int(): a height of 600.7 gives 601 and not
    // 600.
    auto* types = new PaintBox(QSize(560, int(height) + 1), [copy](QPainter& p, const QSizeF& size) {
        qreal y = 0;
        for (int i = 0; i < kTextRoleCount; ++i) {
            TextStyle s = copy.textTheme[size_t(i)];
            // The same fallback as in the measuring pass. With other fonts here the measured
            // height would no longer fit.
            if (s.families.isEmpty())
                s.families = copy.fontFamilies;
            const KitTextBlock block(QStringLiteral("%1 · 1 234 567,89 zł · Přihláška").arg(i + 1), s);
            block.draw(p, QPointF(0, y), size.width(), copy.colorScheme.onSurface);
            y += block.heightForWidth(size.width()) + 4;
        }
    });
    grid->addWidget(types, row++, 0, 1, 4);
    return sheet;
}

// Looks at each seventh pixel in both directions and compares it with the top left one, so an
// image 900 wide needs 129 checks per sampled row. Something smaller than that grid can be missed,
// which is enough for telling an empty sheet from a drawn one. The image must have at least one
// pixel.
bool isBlank(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// Lays the sheet out, grabs it, pastes the hovered widgets over it, saves it and then checks it.
// The list only points to widgets that `root` owns, so `root` must outlive the call.
QString render(QWidget* root, QList<QWidget*> hovered, int width, const QString& file)
{
    // heightForWidth() is negative for a widget whose height does not depend on its width, and
    // then the size hint gives the height.
    root->resize(
        width, root->heightForWidth(width) > 0 ? root->heightForWidth(width) : root->sizeHint().height());
    root->show();
    // The height is taken a second time because showing the widgets applies their style and fonts,
    // which can change the size hint.
    root->resize(width, root->sizeHint().height());
    const QString dir = QStringLiteral(QUARN_BINARY_DIR "/kit-gallery");
    // Succeeds as well when the directory is already there, so the themes can share it in any
    // order.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + file;
    // Taken before the pointer is moved onto any of the collected widgets, so this picture is the
    // base the hovered ones are laid over.
    QImage image = root->grab().toImage();
    // Only one widget is under the pointer at a time: each hovered one is grabbed on its own and
    // laid over the sheet where it sits.
    {
        QPainter p(&image);
        for (QWidget* w : hovered) {
            hover(w);
            // mapTo() turns the widget's own corner into its place on the sheet, however deeply it
            // is nested. The hovered look thus covers the plain one exactly.
            p.drawImage(QPointF(w->mapTo(root, QPoint(0, 0))), w->grab().toImage());
        }
    }
    // EXPECT lets all the checks run, so one faulty sheet reports everything at once, and the file
    // is still saved for a look. The last three checks take the widgets themselves and not the
    // saved image.
    EXPECT_FALSE(isBlank(image)) << file.toStdString();
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    EXPECT_TRUE(textNotClipped(root)) << file.toStdString();
    EXPECT_TRUE(noOverlap(root)) << file.toStdString();
    EXPECT_TRUE(textContrastAtLeast(root)) << file.toStdString();
    return path;
}

} // namespace

TEST(KitGallery, RendersEveryThemeAndControl)
{
    for (const auto& [theme, file] : { std::pair { buildQuarnDarkTheme(), QStringLiteral("quarn-dark.png") },
             std::pair { buildQuarnLightTheme(), QStringLiteral("quarn-light.png") } }) {
        // Filled by buildSheet() and used up by render() in the same round, so its pointers never
        // outlast the root they belong to.
        QList<QWidget*> hovered;
        QWidget root;
        root.setAutoFillBackground(true);
        // The theme is set on the root, above the sheet, and buildSheet() gets the same theme for
        // the colours it reads directly.
        setWidgetTheme(&root, theme);
        auto* v = new QVBoxLayout(&root);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(buildSheet(*theme, hovered));
        // render() hands back the path even if saving failed, so the file is looked for on disk as
        // well.
        EXPECT_TRUE(QFile::exists(render(&root, hovered, 900, file)));
    }
    // The venue theme picks its layout from the window: compact below 768, regular above.
    for (const auto& [compact, width, file] : { std::tuple { true, 720, QStringLiteral("lodan-compact.png") },
             std::tuple { false, 1100, QStringLiteral("lodan-regular.png") } }) {
        QList<QWidget*> hovered;
        // The sheet is built from the theme that is expected for this width. The scope then makes
        // its own choice, and the checks at the end compare the two.
        const ThemePtr theme = cachedLodanTheme(LodanThemeVariant::ciemny, compact);
        LodanThemeScope scope(buildSheet(*theme, hovered));
        // The width decides between compact and regular, here 720 and 1100 on either side of 768.
        // The height of 400 is only a start, as render() sets its own.
        scope.resize(width, 400);
        EXPECT_TRUE(QFile::exists(render(&scope, hovered, width, file)));
        EXPECT_EQ(scope.isCompact(), compact);
        // Checked after rendering, so it also shows that the resizing in render() has not switched
        // the scope to the other layout. The cache must return the same theme for the same variant
        // and layout for this comparison to hold.
        EXPECT_EQ(scope.theme(), theme);
    }
}
