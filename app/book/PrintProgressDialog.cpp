/*
 * Shows a print job's message, a progress bar and a cancel button in a window-modal dialog. The
 * owner feeds it through setProgress and takes it down itself: cancelling only calls the function
 * given at construction.
 */
#include "book/PrintProgressDialog.h"

#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/theme/ThemeContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PrintProgressDialog::PrintProgressDialog(
    QWidget* context, const QString& message, std::function<void()> onCancel)
    : QDialog(kit::dialogParentFor(context))
    , m_onCancel(std::move(onCancel))
    , m_bar(new QProgressBar(this))
{
    setObjectName(u"venue-print-progress"_s);
    kit::applyContextTheme(this, context);
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* text = new QLabel(message, this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    m_bar->setObjectName(u"venue-print-progress-bar"_s);
    // An empty range makes the bar show a busy indicator until the first setProgress with a known
    // total.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(320);
    column->addWidget(m_bar);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(kit::kitCancelText(context), this);
    cancel->setObjectName(u"venue-print-cancel"_s);
    cancel->setProperty(kit::kKindProperty, u"flat"_s);
    connect(cancel, &QPushButton::clicked, this, &PrintProgressDialog::reject);
    row->addWidget(cancel);
    column->addLayout(row);
}

void PrintProgressDialog::setProgress(qint64 done, qint64 total)
{
    if (total <= 0)
        return;
    // A thousand steps are smooth enough and fit the bar's int.
    m_bar->setRange(0, 1000);
    // Multiplied before dividing, in 64 bits: 250000 of 1000000 bytes gives step 250, where
    // dividing first would give 0.
    m_bar->setValue(int(done * 1000 / total));
}

// The cancel button, Escape and closing the window all end here. QDialog::reject is not called, so
// the dialog stays open, and a second cancel calls the function again.
void PrintProgressDialog::reject()
{
    // The job ends at its next step; the dialog goes when it has.
    if (m_onCancel)
        m_onCancel();
}
