#pragma once
// Vacation data module: the acquisition periods, portions and balances of the company's people.
// Created by the main window after the login, owned by it; one instance reached through
// dmFerias. Its datasets and rules arrive with the personnel subsystem.
#include "platform/GlobalInstance.h"

#include <QObject>

class TdmFerias;
extern TdmFerias* dmFerias;

class TdmFerias : public QObject {
    Q_OBJECT
public:
    explicit TdmFerias(QObject* owner = nullptr);
    ~TdmFerias() override;
    // Re-reads the vacation periods, portions and totals of the session company.
    void refreshFerias();

private:
    platform::GlobalInstance<TdmFerias> m_global{dmFerias, this};
};

