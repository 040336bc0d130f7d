#pragma once

#include "account/AccountContext.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AccountOrganisationsController;
class SelectedOrganisation;

// The venue shell of one club for a signed-in cashier, with every tab the user's rank allows.
QWidget* buildQuarnCashierVenue(const AccountOrganisation& club, QWidget* parent);

// What the cashier root shows for the club list and the chosen club.
enum class CashierRootState { loading, failed, noAccess, clubPicker, club };

// The cashier's root: loading, the load's failure with a retry, no access, the club picker, or the
// chosen club's venue shell, every one inside the cashier frame. Holds nothing of its own: the list
// and the choice are app-wide.
class QuarnCashierRoot : public QWidget {
    Q_OBJECT

public:
    explicit QuarnCashierRoot(QWidget* parent = nullptr);

    CashierRootState state() const { return m_state; }
    QWidget* current() const { return m_current; }

private:
    void bind();
    void rebuild();

    std::shared_ptr<AccountOrganisationsController> m_organisations;
    std::shared_ptr<SelectedOrganisation> m_selected;
    std::unique_ptr<QObject> m_bindings;
    CashierRootState m_state = CashierRootState::loading;
    QString m_identity;
    QPointer<QWidget> m_current;
};

// The signed-in cashier's screen: the venue theme around the cashier root.
class QuarnCashierScreen : public QWidget {
    Q_OBJECT

public:
    explicit QuarnCashierScreen(QWidget* parent = nullptr);

    QuarnCashierRoot* root() const { return m_root; }

private:
    QuarnCashierRoot* m_root;
};
