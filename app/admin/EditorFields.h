#pragma once

#include "kit/venue/LodanSelect.h"

#include <QString>

class QPushButton;
class QWidget;

// Pieces of the catalogue editors' forms.
namespace editorfields {

// The small secondary label over a group of controls.
QWidget* sectionLabel(const QString& text, QWidget* parent = nullptr);
// The control under its section label, 4 apart.
QWidget* labelled(const QString& label, QWidget* control, QWidget* parent = nullptr);
// A select of texts; "" stands for the none option where there is one.
kit::LodanSelect<QString>* textSelect(const QString& key, const QString& label, const QString& value,
    QList<kit::LodanSelectOption<QString>> options, std::function<void(const QString&)> onPick,
    bool expand = true, std::optional<QString> placeholder = std::nullopt, bool compact = false);
// A round flat button showing the close glyph.
QPushButton* removeButton(const QString& key, const QString& accessibleName, std::function<void()> onClick);
// The add glyph, for buttons that add an entry.
QIcon addIcon(const QWidget* context, int size);

} // namespace editorfields
