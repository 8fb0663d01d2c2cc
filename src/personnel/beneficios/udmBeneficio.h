#pragma once
// Benefit data module: the benefit money rules that the employee record reads.
// Created by the main window after the login, owned by it; one instance reached through
// dmBeneficio. Its datasets and rules arrive with the personnel subsystem.
#include "platform/GlobalInstance.h"

#include <QObject>

class TdmBeneficio;
extern TdmBeneficio* dmBeneficio;

class TdmBeneficio : public QObject {
    Q_OBJECT
public:
    explicit TdmBeneficio(QObject* owner = nullptr);
    ~TdmBeneficio() override;
    // Re-reads the employment periods, the benefit rows and the variable benefit values.
    void Refresh();

private:
    platform::GlobalInstance<TdmBeneficio> m_global{dmBeneficio, this};
};

