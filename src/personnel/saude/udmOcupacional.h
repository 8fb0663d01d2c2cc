#pragma once
// Occupational-health data module: the lookups of exams and clinics.
// Created by the main window after the login, owned by it; one instance reached through
// dmOcupacional. Its datasets and rules arrive with the personnel subsystem.
#include "platform/GlobalInstance.h"

#include <QObject>

class TdmOcupacional;
extern TdmOcupacional* dmOcupacional;

class TdmOcupacional : public QObject {
    Q_OBJECT
public:
    explicit TdmOcupacional(QObject* owner = nullptr);
    ~TdmOcupacional() override;
    // Re-reads the company's exam types (after the exam register closes).
    void AtualizaExames();

private:
    platform::GlobalInstance<TdmOcupacional> m_global{dmOcupacional, this};
};

