#pragma once
// "Relatório de vencimento do plano de carreira": per person, the latest career-plan change
// falling due within the chosen period (both days included), with "Expirado" in red from
// the due date on and "OK" in green before it. The changes and the people are read when the
// form opens (hosted::vw_VencimentoPlanoCarreira); the two dates keep "Dê:" on or before
// "Até:". Opened modally by the ribbon's "Vencimento Plano de Carreira".
#include "jobs/carreira/RelatoriosPlanoCarreira.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioVencimentoPlanoCarreira;
}
class QDateEdit;
class QPushButton;

class TfrmRelatorioVencimentoPlanoCarreira : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelatorioVencimentoPlanoCarreira(QWidget* owner = nullptr);
    ~TfrmRelatorioVencimentoPlanoCarreira() override;

    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

    static std::unique_ptr<platform::report::Report> Relatorio(const QList<carreira::LinhaVencimento>& Linhas, const QImage& Logo);

private:
    std::unique_ptr<Ui::TfrmRelatorioVencimentoPlanoCarreira> ui;
    QList<hosted::VencimentoPlanoCarreira> m_linhas;
    QList<carreira::PessoaVencimento> m_pessoas;
    QPointer<platform::report::PreviewWindow> m_previa;
};
