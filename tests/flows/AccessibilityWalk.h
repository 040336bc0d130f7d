#pragma once

// The walk a screen reader makes over a screen or dialog, shared by the flows that read the
// program's screens: each walk is recorded by its name, and a fault fails the test with the
// control's path.

#include "support/AccessibilityAudit.h"
#include "support/WaitUntil.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

struct AccessibilityWalk {
    AccessibilityOn accessibility;
    QStringList walked;

    // Reads the window or dialog on top, and records what it read.
    void walk(const QString& screen, QWidget* top)
    {
        ASSERT_TRUE(top) << screen.toStdString();
        drainEvents();
        walked << screen;
        const QStringList faults = accessibilityFaults(top);
        EXPECT_TRUE(faults.isEmpty())
            << screen.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
};
