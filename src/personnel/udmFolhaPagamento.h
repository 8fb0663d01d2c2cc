#pragma once
// Payroll data module: tax tables and payslip lines.
// Created by the main window after the login, owned by it; one instance reached through
// dmFolhaPagamento. Its datasets and rules arrive with the personnel subsystem.
#include <QObject>

class TdmFolhaPagamento : public QObject {
    Q_OBJECT
public:
    explicit TdmFolhaPagamento(QObject* owner = nullptr);
    ~TdmFolhaPagamento() override;
};

extern TdmFolhaPagamento* dmFolhaPagamento;
