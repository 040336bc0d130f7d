/*
 * Builds a column with the name and the optional actions held in the middle by equal stretches
 * above and below.
 */
#include "shell/rootapp/PlaceholderScreen.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& name, QWidget* actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(name);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* label = new QLabel(name, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    // Adding the row to the layout makes this screen the parent of the actions, so they are
    // deleted with it.
    if (actions) {
        // Centred by stretches rather than alignment, so wrapped texts get their full height.
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(actions);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
}
