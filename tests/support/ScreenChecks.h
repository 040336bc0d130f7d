#pragma once

// What a user would see on a rendered screen, checked on the live widget tree:
//   EXPECT_TRUE(textNotClipped(root));
//   EXPECT_TRUE(noOverlap(root));
//   EXPECT_TRUE(textContrastAtLeast(root, 4.5));
// or all three at once, with the picture written to <build>/screenshots/<screen>-<state>.png:
//   EXPECT_TRUE(screenshotLooksRight(root, "sign_in", "pl-narrow"));
// Each names the offending widgets by their object name and class.

#include <QImage>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

class QWidget;

struct ScreenCheckOptions {
    // Widgets (and everything inside them) left out of the checks, e.g. an overlay meant to lie on
    // top of others.
    QList<const QWidget*> skip;
    double minContrast = 4.5;
};

// No visible widget is smaller than the size its content needs (its minimum size hint, or its
// height for its width), and none sticks out of the parent that clips it.
::testing::AssertionResult textNotClipped(const QWidget* root, const ScreenCheckOptions& options = {});

// No two visible siblings cover a common area.
::testing::AssertionResult noOverlap(const QWidget* root, const ScreenCheckOptions& options = {});

// Every enabled text-bearing widget, measured in the rendered picture: its text against its own
// background reaches the minimum contrast ratio (WCAG relative luminance).
::testing::AssertionResult textContrastAtLeast(
    const QWidget* root, const QImage& rendered, const ScreenCheckOptions& options = {});
::testing::AssertionResult textContrastAtLeast(QWidget* root, const ScreenCheckOptions& options = {});

// A visible sign that something is still loading: a turning spinner or a busy progress bar
// (one without a range). A picture of a loaded screen waits until there is none.
bool showsBusyIndicator(const QWidget* root);

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(QRgb a, QRgb b);

// The focus cue as drawn: how many device pixels of `control` change by at least 3:1 when the
// keyboard focus moves from it to `other`. Fails when the focus does not move or the pictures differ
// in size.
::testing::AssertionResult focusCuePixels(QWidget* control, QWidget* other, int* pixels);

// Renders the widget, writes <build>/screenshots/<screen>-<state>.png and runs the three checks.
::testing::AssertionResult screenshotLooksRight(
    QWidget* root, const QString& screen, const QString& state, const ScreenCheckOptions& options = {});

// The folder the pictures go to, created on first use.
QString screenshotFolder();
