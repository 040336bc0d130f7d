#pragma once

#include "core/venue/VenueListStore.h"
#include "shell/venue/VenueShellModel.h"
#include "shell/venue/VenueShellRequest.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

// The venue side of one organisation: loads the venues the user may open and the user's rank,
// chooses the venue and the tab, and hands the chosen page with a description of the tabs and
// venues to the owner's page frame. The chosen tab and venue stay across reloads of the list; a
// page stays the same widget while its tab, venue and rank do, so its own state survives.
class VenueShell : public QWidget {
    Q_OBJECT

public:
    VenueShell(VenueShellRequest spec, std::shared_ptr<VenueListStore> store, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    const std::optional<QString>& selectedVenueId() const { return m_selectedVenueId; }
    // What is shown inside the frame (the page, a notice, the spinner …).
    QWidget* content() const { return m_content; }
    const std::optional<VenueShellModel>& model() const { return m_model; }

    void selectTab(int index);
    void selectVenue(const QString& venueId);
    // Chooses the settings tab; -1 when it is not offered (the next build shows the first tab).
    void openSettings();

private:
    void rebuild();
    void show(QWidget* top, QWidget* content, QString identity, std::optional<VenueShellModel> model);
    QWidget* framedError(QWidget* child);

    VenueShellRequest m_spec;
    std::shared_ptr<VenueListStore> m_store;
    int m_selectedIndex = 0;
    std::optional<QString> m_selectedVenueId;
    QList<VenueShellTab> m_tabs;

    QPointer<QWidget> m_top;
    QPointer<QWidget> m_content;
    QString m_identity;
    std::optional<VenueShellModel> m_model;
};

// The builder that screens of the features receive: a venue shell on the app's venue lists.
QWidget* buildVenueShell(VenueShellRequest spec, QWidget* parent);
