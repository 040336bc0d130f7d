#pragma once

#include "kit/theme/KitEnums.h"
#include "kit/venue/LodanGlyph.h"

#include <QColor>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class QLayout;
class QPushButton;
class QWidget;

namespace kit {
class LodanText;
}

// Small pieces the administration screens share.
namespace adminview {

// kind: "" outlined, "primary" filled, "flat" text, "danger" outlined in the destructive style.
QPushButton* button(const QString& label, const QString& key, const QString& kind,
    std::function<void()> onClick, QWidget* parent = nullptr);
// A flat square button showing only an icon of `iconSize` in `color`; the label is its tooltip and its
// name for accessibility.
QPushButton* iconButton(const kit::LodanIcon& icon, int iconSize, const QColor& color, const QString& label,
    const QString& key, std::function<void()> onClick, QWidget* parent = nullptr);
// A dialog's content of `width` in a vertical scroll area that is as tall as the content while the
// window has room for it; `refit` places the dialog again once the content changed its size.
QWidget* dialogScroll(QWidget* page, int width, const QString& key, std::function<void()> refit);
// A thin running bar while something loads.
QWidget* progress(const QString& key = {}, QWidget* parent = nullptr);
// A wrapping text of the venue font: size, weight and colour; muted by default.
kit::LodanText* text(const QString& content, qreal size, int weight, const QColor& color, QWidget* parent,
    bool tabular = false);
kit::LodanText* mutedText(const QString& content, qreal size, QWidget* parent);
// An error box with the failure's text and a retry action.
QWidget* errorBox(
    const std::exception_ptr& failure, const QString& key, std::function<void()> retry, QWidget* parent);
// Removes every item of the layout; its widgets are discarded (out of sight and of searches at
// once, deleted later: one of them may be the control whose press started this).
void clearLayout(QLayout* layout);
// Empties a dialog's error slot and, with a message, fills it with one error box keyed `key`,
// scrolled into view; answers the box.
QWidget* showErrorIn(QLayout* slot, const std::optional<QString>& message, const QString& key);

} // namespace adminview
