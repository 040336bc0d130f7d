#pragma once

#include "cashier/BillPanelController.h"
#include "core/records/VenueCatalog.h"

#include <QWidget>

#include <memory>

class QKeyEvent;
class QVBoxLayout;
class VenueBillDetail;

// The bill panel of one selected visit: header, body and footer in full mode, or the header, note
// and labels in the labels-only mode. Its object name is "venue-bill-" and the visit's id, so another
// visit makes another panel.
class VenueBillPanel : public QWidget {
    Q_OBJECT
public:
    // `inputs.dialogs` left empty get the panel's own dialogs.
    VenueBillPanel(BillPanelController::Inputs inputs, VenueCatalog catalog, QWidget* parent = nullptr);
    ~VenueBillPanel() override;

    const std::shared_ptr<BillPanelController>& controller() const { return m_controller; }
    // A new catalogue (the owner's periodic reload) keeps the panel and what is typed in it.
    void setCatalog(VenueCatalog catalog);
    // The pool's newer row of the shown visit: the header follows its name and section.
    void setVisit(const VenuePoolVisit& visit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void rebuildParts();
    // The control that had the keyboard before a rebuild gets it back in its new form; while that
    // one is disabled (a write under way) the panel holds the keyboard for it.
    void keepFocus(bool hadFocus);

    std::shared_ptr<BillPanelController> m_controller;
    VenueCatalog m_catalog;
    QVBoxLayout* m_column;
    QWidget* m_header = nullptr;
    QWidget* m_body = nullptr;
    VenueBillDetail* m_detail = nullptr;
    QWidget* m_footer = nullptr;
    QWidget* m_labelsOnly = nullptr;
    QString m_focusKey;
};
