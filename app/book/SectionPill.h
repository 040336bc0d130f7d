#pragma once

#include <QString>
#include <QWidget>

// A section's pill: its name, or the section text that says whether the section was verified.
class VenueSectionPill : public QWidget {
    Q_OBJECT
public:
    VenueSectionPill(const QString& sectionName, bool verified, bool raw, QWidget* parent = nullptr);
};
