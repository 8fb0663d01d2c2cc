#pragma once
// Payroll data module: tax tables and payslip lines.
// Created by the main window after the login, owned by it; one instance reached through
// dmFolhaPagamento. Its datasets and rules arrive with the personnel subsystem.
#include "platform/GlobalInstance.h"

#include <QObject>

class TdmFolhaPagamento;
extern TdmFolhaPagamento* dmFolhaPagamento;

class TdmFolhaPagamento : public QObject {
    Q_OBJECT
public:
    explicit TdmFolhaPagamento(QObject* owner = nullptr);
    ~TdmFolhaPagamento() override;

private:
    platform::GlobalInstance<TdmFolhaPagamento> m_global{dmFolhaPagamento, this};
};

