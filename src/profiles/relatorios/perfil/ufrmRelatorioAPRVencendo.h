#pragma once
// "Vencimento de Análise do Perfil Real": the employed people whose latest profile analysis
// has expired, expires (or expired) this month, or expires later this year, grouped by
// month with the days left or past, printed as the report rvpAPRVencimento. Opened
// modally by the ribbon's "Vencimento de A&PR dos Colaboradores".
#include "core/base/uDialogoRelatorio.h"
#include "uVencimentoAPR.h"
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioAPRVencendo;
}
class QPushButton;
class QRadioButton;
class QGroupBox;

class TfrmRelatorioAPRVencendo;
extern TfrmRelatorioAPRVencendo* frmRelatorioAPRVencendo;

class TfrmRelatorioAPRVencendo : public TDialogoRelatorio {
    Q_OBJECT
public:
    explicit TfrmRelatorioAPRVencendo(QWidget* owner = nullptr);
    ~TfrmRelatorioAPRVencendo() override;

    QGroupBox* rgOpcoes;
    QRadioButton* rbVencidas;
    QRadioButton* rbEsteMes;
    QRadioButton* rbEsteAno;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void btnGerarRelatorioClick();
    platform::report::PreviewWindow* previa() const { return m_previa; }

    // The report of the groups given, in their order.
    static std::unique_ptr<platform::report::Report> rvpAPRVencimento(const QList<vencimentoapr::Grupo>& Grupos,
                                                                      const QString& Titulo, const QImage& Logo);

private:
    platform::GlobalInstance<TfrmRelatorioAPRVencendo> m_global{frmRelatorioAPRVencendo, this};
    std::unique_ptr<Ui::TfrmRelatorioAPRVencendo> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
};
