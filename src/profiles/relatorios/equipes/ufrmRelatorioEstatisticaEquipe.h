#pragma once
// "Estatística de Equipes": the company's teams as a tick list with a name search; "&Gerar
// Relatório" prints the landscape statistics report "Estatísticas da Equipe" of the ticked
// teams (profiles/relatorios/equipes/uEstatisticaEquipe.h): every analysed member's readings, the
// note on locked profiles and the seven pies. Opened modally by the ribbon's "Estatística de
// Equipes".
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"
#include "platform/report/Preview.h"
#include "uEstatisticaEquipe.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmRelatorioEstatisticaEquipe;
}
class QLineEdit;
class QPushButton;
class QShowEvent;
class QToolButton;
namespace platform::ui {
class Grid;
}

class TfrmRelatorioEstatisticaEquipe;
extern TfrmRelatorioEstatisticaEquipe* frmRelatorioEstatisticaEquipe;

class TfrmRelatorioEstatisticaEquipe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelatorioEstatisticaEquipe(QWidget* owner = nullptr);
    ~TfrmRelatorioEstatisticaEquipe() override;

private:
    platform::GlobalInstance<TfrmRelatorioEstatisticaEquipe> m_global{frmRelatorioEstatisticaEquipe, this};

public:
    platform::db::DataSet cdsEquipe;   // the company's teams by name, with their tick
    platform::ui::Grid* dbgEquipe;
    QLineEdit* edtBuscar;
    QToolButton* btnLimpar;
    QPushButton* btnMarcarTodos;
    QPushButton* btnDesmarcarTodos;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

    void FormShow();
    void btnGerarRelatorioClick();
    // The preview of the last report, while it is open.
    platform::report::PreviewWindow* previa() const { return m_previa; }

    static std::unique_ptr<platform::report::Report> rvpEstatisticaEquipe(const EstatisticaEquipes& Dados,
                                                                          const QString& NomesEquipes, const QImage& Logo,
                                                                          const QList<QImage>& Graficos);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void marca(bool Marcado);

    std::unique_ptr<Ui::TfrmRelatorioEstatisticaEquipe> ui;
    QPointer<platform::report::PreviewWindow> m_previa;
    QImage m_logo;
};
