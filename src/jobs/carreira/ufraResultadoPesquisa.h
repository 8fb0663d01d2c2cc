#pragma once
// The salary-survey result of a job title on the career-plan page: "Resultado da pesquisa
// salarial", "(Pesquisa realizada em …)", the levels (Ordem, Título, monthly start and end
// pay), the hourly line of the selected level and "Esconder". Without a result it shows
// "Nenhum resultado encontrado para este cargo.". What it shows comes averaged from
// hosted/PesquisaSalarial.h; the commands' visibility rules are here too.
#include "hosted/PesquisaSalarial.h"

#include <QFrame>

#include <memory>

namespace Ui {
class TfraResultadoPesquisa;
}
class QLabel;
class QTableWidget;

// "Consultar a pesquisa salarial": the company shows the survey and the family was copied
// from catalogue family 404, 405 or 406.
bool MostraConsultaPesquisaSalarial(bool ExibirPesquisaSalario, qint64 FamiliaIDPai);
// "Imprimir resultado da pesquisa salarial": a copy of 405, or of 406 when the company shows
// the survey.
bool MostraImpressaoPesquisaSalarial(bool ExibirPesquisaSalario, qint64 FamiliaIDPai);

class TfraResultadoPesquisa : public QFrame {
    Q_OBJECT
public:
    explicit TfraResultadoPesquisa(QWidget* parent = nullptr);
    ~TfraResultadoPesquisa() override;

    // Shows the panel with the result (or the "no result" notice).
    void Mostra(const hosted::ResultadoPesquisaSalarial& resultado);
    // The hourly line of the selected level.
    QString LinhaHora() const;

    QLabel* lblAnoPesquisa;
    QTableWidget* dbgPesquisa;
    QLabel* lblSalarioHora;
    QLabel* pnlNenhumResultado;
    QAction* actEsconder;

private:
    void atualizaHora();

    std::unique_ptr<Ui::TfraResultadoPesquisa> ui;
    QList<hosted::NivelPesquisaSalarial> m_niveis;
};
